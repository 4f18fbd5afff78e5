// The page as a phone's browser meets it, served by valdrune-server: the
// loading screen, the files' types, codings and cache lifetimes, the manifest
// that lets the game be added to the home screen, and the service worker that
// lets it start again with the server gone.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchBrowser, phone, siteDir, phonePage, recentLog, screenshot, startServer, waitReady } from './phone.mjs';

let server, browser, page;
const responses = [];

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  page = await phonePage(browser);
  page.on('response', (r) => responses.push(r));
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

test('the first visit shows the loading screen, then the game, from correctly served files', async () => {
  // A stale cache of an older build, which the worker is to drop when it takes over.
  await page.goto(`${server.url}/manifest.webmanifest`);
  await page.evaluate(() => caches.open('valdrune-0123456789ab').then((c) => c.put('old.js', new Response('old'))));

  await page.goto(`${server.url}/`, { waitUntil: 'domcontentloaded' });
  assert.equal(await page.$eval('#loading', (e) => getComputedStyle(e).opacity), '1');
  await screenshot(page, '01-loading.png');
  await waitReady(page);
  await page.waitForFunction(() => getComputedStyle(document.getElementById('loading')).opacity === '0');
  await screenshot(page, '02-first-frame.png');

  const byName = (re) => responses.find((r) => re.test(new URL(r.url()).pathname));
  const pageResponse = byName(/^\/$/);
  assert.equal(pageResponse.headers()['cache-control'], 'no-cache');
  const wasm = byName(/\.[0-9a-f]{12}\.wasm$/);
  assert.ok(wasm, 'the game\'s code was fetched');
  assert.equal(wasm.status(), 200);
  assert.equal(wasm.headers()['content-type'], 'application/wasm');
  assert.equal(wasm.headers()['cache-control'], 'public, max-age=31536000, immutable');
  // Chromium takes brotli: every file the package compressed came compressed.
  for (const r of responses.filter((r) => /\.[0-9a-f]{12}\./.test(r.url()))) {
    const name = new URL(r.url()).pathname.slice(1);
    const coding = fs.existsSync(path.join(siteDir, name + '.br')) ? 'br' : undefined;
    assert.equal(r.headers()['content-encoding'], coding, name);
  }
  const code = byName(/^\/valdrune\.[0-9a-f]{12}\.js$/);
  assert.equal(code.headers()['content-type'], 'text/javascript; charset=utf-8');
  assert.deepEqual(page.log.filter((l) => l.startsWith('pageerror')), [], recentLog(page));
});

test('the canvas keeps the screen\'s own pixels as the phone turns and the pixel density changes', async () => {
  const atDevicePixels = () => page.waitForFunction(() => {
    const c = document.getElementById('canvas');
    return c.width === Math.floor(c.clientWidth * devicePixelRatio) &&
      c.height === Math.floor(c.clientHeight * devicePixelRatio);
  }, { timeout: 5000 }).then(() => true, () => false);
  const size = () => page.$eval('#canvas', (c) => `${c.width}x${c.height} for ${c.clientWidth}x${c.clientHeight} at ${devicePixelRatio}`);
  assert.ok(await atDevicePixels(), `started at device pixels: ${await size()}`);
  try {
    for (const turned of [{ width: 844, height: 390, deviceScaleFactor: 3 }, { width: 390, height: 844, deviceScaleFactor: 2 }]) {
      await page.setViewport({ ...turned, isMobile: true, hasTouch: true });
      assert.ok(await atDevicePixels(), `followed ${JSON.stringify(turned)}: ${await size()}`);
    }
  } finally {
    await page.setViewport(phone.viewport);
  }
  assert.ok(await atDevicePixels(), `back on the phone: ${await size()}`);
});

test('the manifest makes the game installable: name, portrait, full screen and its icons', async () => {
  const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
  assert.equal(manifest.name, 'Valdrune');
  assert.equal(manifest.orientation, 'portrait');
  assert.equal(manifest.display, 'fullscreen');
  for (const icon of manifest.icons) {
    const [w, h] = icon.sizes.split('x').map(Number);
    const drawn = await page.evaluate(
      (src) => fetch(src).then((r) => r.blob()).then(createImageBitmap).then((b) => [b.width, b.height]), icon.src);
    assert.deepEqual(drawn, [w, h], `${icon.src} is ${icon.sizes}`);
  }
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
});

test('with the server gone, the game starts again from the worker\'s copy', async () => {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
  await page.waitForFunction(
    () => caches.keys().then((k) => k.length === 1 && k[0] !== 'valdrune-0123456789ab'), { timeout: 30000 });
  await server.stop();
  responses.length = 0;
  await page.reload({ waitUntil: 'domcontentloaded' });
  await waitReady(page);
  await screenshot(page, '03-offline-start.png');
  const fetched = responses.filter((r) => !r.url().startsWith('data:'));
  assert.ok(fetched.length >= 4, 'the page, the loader and the module were loaded');
  for (const r of fetched) assert.ok(r.fromServiceWorker(), `${r.url()} came from the worker`);
});
