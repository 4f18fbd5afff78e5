// A new player on a phone, by touch only: the loading screen, the intro, level 1
// won with two drags, the win screen, home; the page reloaded and the progress
// still there; level 2 started with a tap and entered with a flick, each taken
// the first time; then the network gone: the game starts from the worker's copy
// and the backup window asks the player to check the connection.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  button, closeWhatIsInTheWay, drag, flick, launchBrowser, phonePage, probe, screenshot, sleep, startServer, tap, toPage, waitProbe,
  waitForHome, waitReady,
} from './phone.mjs';

let server, browser, page;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  page = await phonePage(browser);
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

// Taps the named button where the probe shows it, once; true when `acted` holds after it.
async function tapButton(name, acted, seconds = 5) {
  const p = await waitProbe(page, (q) => button(q, name), `the button ${name}`);
  await tap(page, await toPage(page, p, button(p, name).at));
  return waitProbe(page, acted, `${name} acting on one tap`, seconds).then(() => true, () => false);
}

// The colour of the screen at page point `at`, as the player sees it.
async function colourAt(at) {
  const shot = await page.screenshot({ clip: { x: at.x, y: at.y, width: 1, height: 1 }, encoding: 'base64' });
  const reader = await browser.newPage();
  try {
    return await reader.evaluate((png) => new Promise((resolve) => {
      const img = new Image();
      img.onload = () => {
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        resolve([...g.getImageData(0, 0, 1, 1).data.slice(0, 3)]);
      };
      img.src = 'data:image/png;base64,' + png;
    }), shot);
  } finally {
    await reader.close();
  }
}

// The screen's pixels down the page's column `x` (page pixels) from the top to `height`, as the
// player sees them: one [r, g, b] per device pixel.
async function columnAt(x, height) {
  const shot = await page.screenshot({ clip: { x, y: 0, width: 1, height }, encoding: 'base64' });
  const reader = await browser.newPage();
  try {
    return await reader.evaluate((png) => new Promise((resolve) => {
      const img = new Image();
      img.onload = () => {
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        const d = g.getImageData(0, 0, 1, img.height).data;
        const column = [];
        for (let i = 0; i < d.length; i += 4) column.push([d[i], d[i + 1], d[i + 2]]);
        resolve(column);
      };
      img.src = 'data:image/png;base64,' + png;
    }), shot);
  } finally {
    await reader.close();
  }
}

// Waits until the hero waits for the player in `level` with room `room` open, closing what comes up.
async function waitForControl(level, room) {
  const ready = (q) => q.scene === 'GameScene' && q.level === level && q.control && !q.ad && !q.popup &&
    Array.isArray(q.open) && q.open[room] === true;
  for (let i = 0; i < 60; ++i) {
    const p = await probe(page);
    if (p && ready(p)) return p;
    if (p) await closeWhatIsInTheWay(page, p);
    await sleep(500);
  }
  return waitProbe(page, ready, `level ${level + 1} waiting for the player`, 1);
}

test('level 1 is won by touch and the win, its coins and level 2 survive a reload', async () => {
  await page.goto(`${server.url}/?probe`, { waitUntil: 'domcontentloaded' });
  await screenshot(page, 'game-01-loading.png');
  await waitReady(page, 90);

  // A fresh player starts with the intro, which ends in level 1 (or its Skip button ends it).
  const intro = await waitProbe(page, (q) => q.scene === 'IntroScene' || q.scene === 'GameScene', 'the intro', 60);
  if (intro.scene === 'IntroScene') {
    await sleep(1500);
    await screenshot(page, 'game-02-intro.png');
  }
  const skipped = await waitProbe(page, (q) => q.scene === 'GameScene' || button(q, 'SkipButton'), 'the intro', 60);
  if (skipped.scene !== 'GameScene') {
    assert.ok(await tapButton('SkipButton', (q) => q.scene === 'GameScene', 15), 'Skip ended the intro on one tap');
  }

  // Level 1: the hero into room 1, then room 0, each by one drag.
  let moves = 0;
  for (const [i, room] of [1, 0].entries()) {
    const p = await waitForControl(0, room);
    if (i === 0) {
      await screenshot(page, 'game-03-level1.png');
      // The level fills the phone's width: its right edge, half-way down, is the level's art,
      // not the page's background or black.
      const edge = await colourAt(await toPage(page, p, [p.screen[0] - 4, p.screen[1] / 2]));
      const background = [[0x1b, 0x2a, 0x4a], [0, 0, 0]];
      assert.ok(!background.some((b) => b.every((v, k) => Math.abs(v - edge[k]) < 8)),
        `the game's view is drawn over the whole canvas (its right edge shows ${edge})`);
      // Drawn at the phone's own pixels: the canvas holds three pixels a page pixel each way, and
      // the edges of the level's title letters go from light to dark within a pixel or two,
      // where a canvas of page pixels stretched three times would ramp over three (its largest
      // step between neighbours a third of its largest over three pixels).
      const size = await page.$eval('#canvas', (c) => [c.width, c.height, c.clientWidth, c.clientHeight, devicePixelRatio]);
      assert.deepEqual(size.slice(0, 2), [Math.floor(size[2] * size[4]), Math.floor(size[3] * size[4])],
        `the canvas's pixels (${size}) are its page size times the pixel density`);
      const column = await columnAt(Math.round(size[2] / 2), Math.round(size[3] / 4));
      const step = (k) => Math.max(...column.slice(k).map((c, i) => Math.max(...c.map((v, j) => Math.abs(v - column[i][j])))));
      const [one, three] = [step(1), step(3)];
      assert.ok(three > 100 && one >= 0.5 * three,
        `sharp edges at the top of the level: the largest step ${one} between neighbours, ${three} over three pixels`);
    }
    await drag(page, await toPage(page, p, p.hero), await toPage(page, p, p.rooms[room]));
    await waitProbe(page, (q) => q.moves > moves, `level 1: the drag into room ${room} taken the first time`, 6);
    moves += 1;
  }
  await sleep(1200);
  await screenshot(page, 'game-04-fight.png');
  const won = await waitProbe(page, (q) => q.outcome === 'win' || q.outcome === 'lose', 'level 1 ending', 40);
  assert.equal(won.outcome, 'win');

  // The win screen pays, then Home.
  const winScreen = await waitProbe(page, (q) => q.popup === 'WinPopup' && button(q, 'Home'), 'the win screen', 20);
  assert.equal(winScreen.storedLevel, 1, 'the win is stored');
  await sleep(2500);
  await screenshot(page, 'game-05-win.png');
  assert.ok(await tapButton('Home', (q) => q.scene === 'HomeScene', 15), 'Home on the win screen acted on one tap');
  const home = await waitForHome(page);
  assert.ok(home.coins > 0, `the level paid coins (${home.coins})`);
  await screenshot(page, 'game-06-home.png');

  // Reloaded: the same player, level 2 waiting, the coins kept.
  await page.reload({ waitUntil: 'domcontentloaded' });
  await waitReady(page, 90);
  const again = await waitProbe(page, (q) => q.scene === 'HomeScene' && button(q, 'BtnStart'), 'home after the reload', 60);
  assert.equal(again.storedLevel, 1, 'level 2 waits after the reload');
  assert.equal(again.coins, home.coins, 'the coins are kept across the reload');
  await screenshot(page, 'game-07-home-reloaded.png');

  // One tap on Play, one flick into an open room: each taken the first time.
  const closed = await waitForHome(page);
  await tap(page, await toPage(page, closed, button(closed, 'BtnStart').at));
  await waitProbe(page, (q) => q.scene === 'GameScene', 'Play taken on the first tap', 8);
  const level2 = await waitForControl(1, 0);
  await screenshot(page, 'game-08-level2.png');
  const room = level2.open.findIndex((o) => o);
  await flick(page, await toPage(page, level2, level2.hero), await toPage(page, level2, level2.rooms[room]));
  await waitProbe(page, (q) => q.moves > 0, 'level 2: the flick taken the first time', 6);
});

test('hidden, the game stands still and does no work, and goes on from where it stood when shown again', async () => {
  const cdp = await page.createCDPSession();
  const { windowId } = await cdp.send('Browser.getWindowForTarget');
  const shown = await waitProbe(page, (q) => q.scene === 'GameScene', 'the level on screen');
  // Minimising the browser's window hides the page, as a phone does with an app sent away.
  await cdp.send('Browser.setWindowBounds', { windowId, bounds: { windowState: 'minimized' } });
  await page.waitForFunction(() => document.hidden, { timeout: 5000 });
  // The game writes its probe as it is paused, with its clock as it stood.
  const hidden = await waitProbe(page, (q) => q.paused, 'the game paused', 5);
  const frames = await page.evaluate(() => new Promise((resolve) => {
    let n = 0;
    const count = () => { n += 1; requestAnimationFrame(count); };
    requestAnimationFrame(count);
    setTimeout(() => resolve(n), 1500);
  }));
  const later = await probe(page);
  assert.equal(later.time, hidden.time, `the game's clock stood still while hidden (${frames} frames came)`);
  await cdp.send('Browser.setWindowBounds', { windowId, bounds: { windowState: 'normal' } });
  await page.waitForFunction(() => !document.hidden, { timeout: 5000 });
  const back = await page.evaluate(() => performance.now());
  const resumed = await waitProbe(page, (q) => !q.paused && q.time > later.time, 'the game going on once shown', 5);
  const since = (await page.evaluate(() => performance.now()) - back) / 1000;
  // Only the time on screen counts: no leap over the 1.5 s away (a frame's step of slack).
  assert.ok(resumed.time - later.time <= since + 0.02,
    `the game went on ${(resumed.time - later.time).toFixed(3)} s in ${since.toFixed(3)} s back on screen`);
  assert.equal(resumed.scene, shown.scene);
  assert.equal(resumed.level, shown.level);
  await cdp.detach();
});

test('with no network the game starts from the worker\'s copy and the backup asks the player to check the connection', async () => {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
  await server.stop();
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'domcontentloaded' });
  await waitReady(page, 90);
  // The level in play when the page went is left for home.
  let p = await waitProbe(page, (q) => q.scene === 'HomeScene' || q.scene === 'GameScene', 'the game after the reload', 60);
  if (p.scene === 'GameScene') {
    assert.ok(await tapButton('BtnHome', (q) => q.scene === 'HomeScene' || q.popup, 10), 'the level\'s home button');
    p = await waitProbe(page, (q) => q.scene === 'HomeScene' || button(q, 'Home'), 'leaving the level', 20);
    if (p.scene !== 'HomeScene') assert.ok(await tapButton('Home', (q) => q.scene === 'HomeScene', 15));
  }
  await waitForHome(page);
  assert.ok(await tapButton('BtnSetting', (q) => q.popup && button(q, 'Backup')), 'the settings opened');
  assert.ok(await tapButton('Backup', (q) => q.popup !== 'SettingPopup'), 'Backup acted');
  p = await probe(page);
  if (button(p, 'Ok') && p.popup === 'BackupPopup') await tapButton('Ok', (q) => q.popup !== 'BackupPopup', 10);
  await waitProbe(page, (q) => (q.popupTexts || []).some((t) => /check your connection/.test(t)),
    'the offline notice', 20);
  await screenshot(page, 'game-10-offline-backup.png');
});
