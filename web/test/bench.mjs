// The browser game's figures, each beside its goal, on localhost in headless
// chromium as a phone (make bench-web):
// - the download a new player's phone makes until level 1 can be played
//   (compressed, as it came over the wire): goal at most 8 MB;
// - page load to the game's first drawn frame on that first visit: goal 3 s;
// - on a later visit (the files kept by the service worker), page load to
//   level 1 playable, Play tapped as soon as it shows: goal 1.5 s (with the
//   first drawn frame and home on the way);
// - frame time p99 on the busiest shipped level (most rooms and units), the
//   hero sent through its winning order: goal 20 ms;
// - the game's own time per frame in the browser (its animation-frame work)
//   while level 1 is fought, beside the desktop's (bench_window's frame of the
//   same scene).
// A missed goal makes the run fail. The browser talks to the server through a loopback
// proxy that counts what the server sends (the page's own downloads and its service
// worker's alike), and the game's moments are timed inside the page, at every animation
// frame, from the probe (which the game rewrites in the frame its scene or control changes).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import {
  button, drag, launchBrowser, phonePage, probe, sleep, startServer, tap, tempDir, toPage, waitForHome, waitProbe,
  waitReady,
} from './phone.mjs';

const desktop = process.env.VALDRUNE_DESKTOP || path.resolve('../build/valdrune');
const benchWindow = process.env.VALDRUNE_BENCH_WINDOW || path.join(path.dirname(desktop), 'bench_window');
const results = [];
let missed = 0;

function report(what, value, unit, goal) {
  const shown = unit === 'MB' ? (value / 1048576).toFixed(2) : value.toFixed(unit === 'ms' && value < 100 ? 2 : 0);
  let verdict = '';
  if (goal !== undefined) {
    const met = value <= goal;
    if (!met) missed += 1;
    const goalShown = unit === 'MB' ? (goal / 1048576).toFixed(0) : goal;
    verdict = `  (goal <= ${goalShown} ${unit}: ${met ? 'met' : 'MISSED'})`;
  }
  const line = `${what.padEnd(62)} ${shown.padStart(8)} ${unit}${verdict}`;
  results.push(line);
  console.log(line);
}

// A loopback proxy in front of `target` (http://host:port): every byte the server sends back
// is counted in `bytes`, as it went over the wire (compressed, with its headers).
async function countingProxy(target) {
  const { hostname, port } = new URL(target);
  const proxy = { bytes: 0 };
  const server = net.createServer((client) => {
    const upstream = net.connect(Number(port), hostname);
    upstream.on('data', (chunk) => { proxy.bytes += chunk.length; });
    client.pipe(upstream);
    upstream.pipe(client);
    const end = () => { client.destroy(); upstream.destroy(); };
    client.on('error', end);
    upstream.on('error', end);
    client.on('close', end);
    upstream.on('close', end);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  proxy.url = `http://127.0.0.1:${server.address().port}`;
  proxy.close = () => new Promise((resolve) => server.close(resolve));
  return proxy;
}

// Watches the probe at every animation frame of the page, from its first script on, and keeps
// the page's clock at the first frame each of these moments showed: 'home' (Play offered with
// nothing over it) and 'level1' (level 1 waiting for the player's drag).
const momentWatcher = () => {
  window.__moments = {};
  const seen = (name, test, q) => {
    if (!(name in window.__moments) && test(q)) window.__moments[name] = performance.now();
  };
  const watch = () => {
    const fs = window.valdrune && window.valdrune.FS;
    let q = null;
    try {
      if (fs) q = JSON.parse(fs.readFile('/tmp/valdrune-probe.json', { encoding: 'utf8' }));
    } catch {
      q = null;
    }
    if (q) {
      seen('home', (p) => p.scene === 'HomeScene' && !p.popup && !p.ad &&
        (p.buttons || []).some((b) => b.name === 'BtnStart'), q);
      seen('level1', (p) => p.scene === 'GameScene' && p.level === 0 && p.control && !p.popup && !p.ad, q);
    }
    if (!('level1' in window.__moments)) requestAnimationFrame(watch);
  };
  requestAnimationFrame(watch);
};
const moment = (page, name, seconds) => page.waitForFunction((n) => window.__moments && window.__moments[n],
  { polling: 'raf', timeout: seconds * 1000 }, name).then((h) => h.jsonValue());

function percentile(values, p) {
  if (!values.length) return NaN;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

// Times every animation-frame callback (the game's frame: its update and its drawing calls)
// and the gaps between frames, from the page's first script on.
const frameTimer = () => {
  const raf = window.requestAnimationFrame.bind(window);
  window.__frames = { work: [], gaps: [], last: 0, on: false };
  window.requestAnimationFrame = (callback) => raf((t) => {
    const f = window.__frames;
    const start = performance.now();
    callback(t);
    if (f.on) {
      f.work.push(performance.now() - start);
      if (f.last) f.gaps.push(t - f.last);
    }
    f.last = t;
  });
};
const startFrames = (page) => page.evaluate(() => Object.assign(window.__frames, { work: [], gaps: [], on: true }));
const takeFrames = (page) => page.evaluate(() => {
  window.__frames.on = false;
  return { work: window.__frames.work, gaps: window.__frames.gaps };
});

// Drags the hero into room `room` of `level` once it waits, until the hero has gone in;
// false when the level ended first.
async function sendHero(page, level, room) {
  for (let attempt = 0; attempt < 3; ++attempt) {
    const p = await waitProbe(page, (q) => q.outcome !== 'none' || (q.level === level && q.control && !q.popup &&
      !q.ad && q.open && q.open[room]), `level ${level + 1} waiting for the player`, 40);
    if (p.outcome !== 'none') return false;
    await drag(page, await toPage(page, p, p.hero), await toPage(page, p, p.rooms[room]));
    const taken = await waitProbe(page, (q) => q.moves > p.moves || q.outcome !== 'none', 'the hero going in', 5)
      .then(() => true, () => false);
    if (taken) return true;
  }
  throw new Error(`level ${level + 1}: three drags into room ${room} did nothing`);
}

// The shipped level with the most rooms and units, and its winning order, from `levels check`.
function busiestLevel() {
  const out = execFileSync(desktop, ['levels', 'check'], { encoding: 'utf8' });
  let best = null;
  for (const line of out.split('\n')) {
    // level, condition, rooms, towers, enemies, winning order, ...
    const m = /^\s*(\d+)\s+\S+\s+(\d+)\s+\d+\s+(\d+)\s+(\d+(?:,\d+)*)\s/.exec(line);
    if (!m) continue;
    const level = { number: Number(m[1]), size: Number(m[2]) + Number(m[3]), order: m[4].split(',').map(Number) };
    if (!best || level.size > best.size) best = level;
  }
  if (!best) throw new Error(`no level in the output of valdrune levels check:\n${out}`);
  return best;
}

// A player's store standing at `level` (from 1), past the intro, as the game's own SQLite file.
function storeAt(level) {
  const dir = tempDir('bench-store');
  const file = path.join(dir, 'prefs.db');
  execFileSync('python3', ['-c', `
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT) WITHOUT ROWID")
db.executemany("INSERT INTO prefs VALUES (?, 0, ?, NULL)", [("CURRENT_LEVEL", int(sys.argv[2]) - 1), ("IS_INTRO", 0)])
db.commit()
`, file, String(level)]);
  const bytes = fs.readFileSync(file);
  fs.rmSync(dir, { recursive: true, force: true });
  return bytes;
}

const backend = await startServer();
const server = await countingProxy(backend.url);
const browser = await launchBrowser();
try {
  // --- the first visit of a new player -------------------------------------------------
  const page = await phonePage(browser);
  await page.evaluateOnNewDocument(frameTimer);
  await page.goto(`${server.url}/?probe`, { waitUntil: 'domcontentloaded' });
  await waitReady(page, 90);
  report('first visit: page load to the first drawn frame', await page.evaluate(
    () => performance.getEntriesByName('valdrune-first-frame')[0].startTime), 'ms', 3000);
  // The intro is skipped as soon as it offers to be; level 1 is then playable.
  for (;;) {
    const p = await waitProbe(page, (q) => q.scene === 'GameScene' || button(q, 'SkipButton'), 'the intro', 60);
    if (p.scene === 'GameScene') break;
    await tap(page, await toPage(page, p, button(p, 'SkipButton').at));
    await sleep(300);
  }
  await waitProbe(page, (q) => q.level === 0 && q.control, 'level 1 playable', 60);
  report('first visit: downloaded until level 1 is playable (compressed)', server.bytes, 'MB', 8 * 1048576);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
  // The player leaves for home, where the first visit's windows (the language) are closed.
  const inLevel = await probe(page);
  await tap(page, await toPage(page, inLevel, button(inLevel, 'BtnHome').at));
  await waitProbe(page, (q) => q.scene === 'HomeScene', 'home after the level', 20);
  await waitForHome(page);
  await page.close();

  // --- a later visit: the files come from the service worker ----------------------------
  const downloaded = server.bytes;
  const again = await phonePage(browser);
  await again.evaluateOnNewDocument(frameTimer);
  await again.evaluateOnNewDocument(momentWatcher);
  await again.goto(`${server.url}/?probe`, { waitUntil: 'domcontentloaded' });
  await waitReady(again, 60);
  report('later visit: page load to the first drawn frame (service worker)', await again.evaluate(
    () => performance.getEntriesByName('valdrune-first-frame')[0].startTime), 'ms');
  // Play is tapped in the frame it is offered, as a player who knows the game would.
  report('later visit: page load to home, Play offered', await moment(again, 'home', 60), 'ms');
  let p = await probe(again);
  await tap(again, await toPage(again, p, button(p, 'BtnStart').at));
  report('later visit: page load to level 1 playable (service worker)', await moment(again, 'level1', 30), 'ms', 1500);
  report('later visit: downloaded (compressed)', server.bytes - downloaded, 'MB');
  // Level 1 fought: the game's own work per frame in the browser.
  await startFrames(again);
  for (const room of [1, 0]) if (!(await sendHero(again, 0, room))) break;
  await sleep(3000);
  const fight = await takeFrames(again);
  report('level 1 fought: the game\'s own time per frame in the browser, p50', percentile(fight.work, 0.5), 'ms');
  report('level 1 fought: the game\'s own time per frame in the browser, p99', percentile(fight.work, 0.99), 'ms');
  await again.close();

  // --- the busiest shipped level --------------------------------------------------------
  const busiest = busiestLevel();
  const store = storeAt(busiest.number);
  const busy = await phonePage(browser);
  await busy.evaluateOnNewDocument(frameTimer);
  // The game gets a player's folder of its own in memory, holding a store at that level.
  await busy.evaluateOnNewDocument((bytes) => {
    let factory;
    Object.defineProperty(window, 'Valdrune', {
      configurable: true,
      get: () => factory && ((settings) => factory({
        ...settings,
        arguments: [...(settings.arguments || []), '--data-dir', '/tmp/bench-player'],
        preRun: [(module) => {
          const fs = module.FS;
          fs.mkdirTree('/tmp/bench-player');
          fs.writeFile('/tmp/bench-player/prefs.db', new Uint8Array(bytes));
        }],
      })),
      set: (f) => { factory = f; },
    });
  }, [...store]);
  await busy.goto(`${server.url}/?probe`, { waitUntil: 'domcontentloaded' });
  await waitReady(busy, 90);
  await waitProbe(busy, (q) => q.scene === 'HomeScene', 'home', 60);
  p = await waitForHome(busy);
  await tap(busy, await toPage(busy, p, button(p, 'BtnStart').at));
  await waitProbe(busy, (q) => q.scene === 'GameScene' && q.level === busiest.number - 1, `level ${busiest.number}`, 30);
  await startFrames(busy);
  for (const room of busiest.order) if (!(await sendHero(busy, busiest.number - 1, room))) break;
  await sleep(2000);
  const frames = await takeFrames(busy);
  report(`level ${busiest.number} (the busiest) played: frame time p50`, percentile(frames.gaps, 0.5), 'ms');
  report(`level ${busiest.number} (the busiest) played: frame time p99`, percentile(frames.gaps, 0.99), 'ms', 20);
  report(`level ${busiest.number} (the busiest) played: the game's own time per frame, p99`,
    percentile(frames.work, 0.99), 'ms');
  await busy.close();
} finally {
  await browser.close();
  await server.close();
  await backend.stop();
}

// --- the desktop's frame of the same level-1 fight (bench_window) ------------------------
if (fs.existsSync(benchWindow)) {
  const out = execFileSync(benchWindow, ['--benchmark_filter=BM_GameSceneFrame', '--benchmark_format=json'], {
    encoding: 'utf8',
    env: { ...process.env, SDL_VIDEODRIVER: 'offscreen' },
  });
  const run = JSON.parse(out).benchmarks.find((b) => b.name.startsWith('BM_GameSceneFrame'));
  report('level 1 fought: the game\'s own time per frame on the desktop, p50', run.p50_ms, 'ms');
  report('level 1 fought: the game\'s own time per frame on the desktop, p99', run.p99_ms, 'ms');
} else {
  console.log(`(no ${benchWindow}: build it with make bench for the desktop's figures)`);
}
console.log(missed ? `bench-web: ${missed} goal(s) missed` : 'bench-web: every goal met');
process.exit(missed ? 1 : 0);
