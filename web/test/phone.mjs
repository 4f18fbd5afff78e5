// What the browser tests and the benchmark share: valdrune-server serving the
// packaged game on a free loopback port, Debian's chromium as a touch phone
// (390 x 844 at device scale 3, touch events only), the game's probe read from
// its file system, and the finger: taps, drags and flicks at the places the
// probe gives, turned from game-view pixels into page pixels.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const siteDir = process.env.VALDRUNE_WEB_SITE || path.resolve('../build-web/site');
export const serverBinary = process.env.VALDRUNE_SERVER || path.resolve('../build/valdrune-server');
export const outputDir = process.env.VALDRUNE_WEB_OUTPUT || path.resolve('../build/test-output/web');
export const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
export const probePath = '/tmp/valdrune-probe.json';

export function tempDir(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `valdrune-${name}-`));
}

// valdrune-server --web on 127.0.0.1 with a fresh data folder; resolves once it listens.
export async function startServer(extra = []) {
  const dataDir = tempDir('server');
  const child = spawn(serverBinary, ['--web', siteDir, '--listen', '127.0.0.1:0', '--data-dir', dataDir, '--quiet', ...extra], {
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let said = '';
  const url = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`valdrune-server did not start: ${said}`)), 15000);
    child.stderr.on('data', (chunk) => {
      said += chunk;
      const m = /on (https?:\/\/[^ ]+:\d+)/.exec(said);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`valdrune-server exited (${code}): ${said}`));
    });
  });
  return {
    url,
    async stop() {
      if (child.exitCode !== null) return;
      const gone = new Promise((resolve) => child.on('exit', resolve));
      child.kill('SIGTERM');
      await gone;
      fs.rmSync(dataDir, { recursive: true, force: true });
    },
  };
}

// Chromium with its own profile (kept across reloads, so storage and the service worker persist).
export async function launchBrowser() {
  const profile = tempDir('chromium');
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
  });
  // Closing the browser also removes its profile.
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

export const phone = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
};

// A new tab emulating the phone; the console's errors are kept for the failure messages.
export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.emulate(phone);
  page.log = [];
  page.on('console', (m) => page.log.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => page.log.push(`pageerror: ${e.message}`));
  return page;
}

export function recentLog(page, lines = 30) {
  return page.log.slice(-lines).join('\n');
}

// The game's probe now, or null before the game has written one.
export async function probe(page) {
  const text = await page.evaluate((file) => {
    try {
      return window.valdrune && window.valdrune.FS ? window.valdrune.FS.readFile(file, { encoding: 'utf8' }) : null;
    } catch (err) {
      return null;
    }
  }, probePath).catch(() => null);
  if (!text) return null;
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until `test(probe)` holds; the last probe, or an error naming `what` and what was seen.
export async function waitProbe(page, test, what, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await probe(page);
    if (last && test(last)) return last;
    await sleep(100);
  }
  const seen = last ? JSON.stringify({ ...last, buttons: (last.buttons || []).map((b) => b.name) }) : 'no probe';
  throw new Error(`${what}: not within ${seconds} s; the game showed ${seen}\n${recentLog(page)}`);
}

export async function waitReady(page, seconds = 60) {
  await page.waitForFunction(() => performance.getEntriesByName('valdrune-first-frame').length > 0, {
    timeout: seconds * 1000,
  }).catch(async (err) => {
    const status = await page.$eval('#status', (e) => e.textContent).catch(() => '?');
    throw new Error(`the game never drew its first frame (loading screen: "${status}"): ${err.message}\n${recentLog(page)}`);
  });
}

// Game-view pixels (from the bottom-left) to page pixels: the game's view sits
// in the canvas at one scale, centred, with bars on the longer side.
export async function toPage(page, p, point) {
  const box = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  const [sw, sh] = p.screen;
  const scale = Math.min(box.w / sw, box.h / sh);
  const ox = box.x + (box.w - sw * scale) / 2, oy = box.y + (box.h - sh * scale) / 2;
  return { x: ox + point[0] * scale, y: oy + (sh - point[1]) * scale };
}

export function button(p, name) {
  return (p.buttons || []).find((b) => b.name === name) || null;
}

export async function tap(page, at) {
  await page.touchscreen.touchStart(at.x, at.y);
  await sleep(60);
  await page.touchscreen.touchEnd();
}

// A finger's drag: pressed a moment, moved in steps at a hand's pace, held over the target, let go.
export async function drag(page, from, to, { steps = 14, stepMs = 25, holdMs = 200 } = {}) {
  await page.touchscreen.touchStart(from.x, from.y);
  await sleep(120);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await sleep(stepMs);
  }
  await sleep(holdMs);
  await page.touchscreen.touchEnd();
}

// A flick: down, two quick moves, up, all within a few frames.
export async function flick(page, from, to) {
  await page.touchscreen.touchStart(from.x, from.y);
  await page.touchscreen.touchMove((from.x + to.x) / 2, (from.y + to.y) / 2);
  await page.touchscreen.touchMove(to.x, to.y);
  await page.touchscreen.touchEnd();
}

export async function screenshot(page, name) {
  fs.mkdirSync(outputDir, { recursive: true });
  await page.screenshot({ path: path.join(outputDir, name) });
}

// Closes whatever window or ad stands over the level (the win screen excepted).
export async function closeWhatIsInTheWay(page, p) {
  if (!p.ad && (!p.popup || p.popup === 'WinPopup')) return;
  for (const name of ['Close', 'Ok']) {
    if (button(p, name)) {
      await tap(page, await toPage(page, p, button(p, name).at));
      await sleep(500);
      return;
    }
  }
}

// Waits for the home screen with nothing over it, closing what comes up (the language choice
// of a first visit, a daily window).
export async function waitForHome(page) {
  const ready = (q) => q.scene === 'HomeScene' && !q.popup && !q.ad && button(q, 'BtnStart');
  for (let i = 0; i < 60; ++i) {
    const p = await probe(page);
    if (p && ready(p)) return p;
    if (p && p.scene === 'HomeScene') await closeWhatIsInTheWay(page, p);
    await sleep(500);
  }
  return waitProbe(page, ready, 'the home screen with nothing over it', 1);
}
