// The operator's console in a real browser (Debian's chromium): a wrong token
// is refused and shows nothing; the right one signs in, a player is found by
// name and banned, their next call is refused, and a statistic is reset now.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import puppeteer from 'puppeteer-core';

const serverBin = process.env.VALDRUNE_SERVER;
const output = process.env.VALDRUNE_ADMIN_OUTPUT;
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const token = crypto.randomBytes(24).toString('hex');
let server, base, browser, dataDir;

// Starts valdrune-server on a free port; resolves once it says where it serves.
function startServer() {
  dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'valdrune-admin-'));
  const child = spawn(serverBin, ['--data-dir', dataDir, '--listen', '127.0.0.1:0', '--admin-token', token],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  child.log = '';
  child.stdout.on('data', (d) => { child.log += d; });
  return new Promise((resolve, reject) => {
    let err = '';
    child.stderr.on('data', (d) => {
      err += d;
      const m = /on http:\/\/127\.0\.0\.1:(\d+)/.exec(err);
      if (m) resolve({ child, url: `http://127.0.0.1:${m[1]}` });
    });
    child.on('exit', (code) => reject(new Error(`valdrune-server exited (${code}): ${err}`)));
  });
}

async function clientCall(name, body, ticket) {
  const headers = { 'Content-Type': 'application/json' };
  if (ticket) headers['X-Authorization'] = ticket;
  const r = await fetch(`${base}/Client/${name}`, { method: 'POST', headers, body: JSON.stringify(body) });
  return { status: r.status, body: await r.json() };
}

async function newPlayer(customId, name, level) {
  const login = await clientCall('LoginWithCustomID', { TitleId: 'VLDRN', CustomId: customId, CreateAccount: true });
  assert.equal(login.status, 200);
  const ticket = login.body.data.SessionTicket;
  assert.equal((await clientCall('UpdateUserTitleDisplayName', { DisplayName: name }, ticket)).status, 200);
  const stats = { Statistics: [{ StatisticName: 'VALDRUNE', Value: level }] };
  assert.equal((await clientCall('UpdatePlayerStatistics', stats, ticket)).status, 200);
  return { ticket, id: login.body.data.PlayFabId };
}

before(async () => {
  assert.ok(serverBin, 'VALDRUNE_SERVER names the valdrune-server binary');
  ({ child: server, url: base } = await startServer());
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: ['--no-sandbox', '--no-first-run'] });
});
after(async () => {
  await browser?.close();
  server?.kill('SIGTERM');
  if (dataDir) fs.rmSync(dataDir, { recursive: true, force: true });
});

test('a wrong token is refused, shows no admin data and is logged without the token', async () => {
  const page = await browser.newPage();
  const first = await page.goto(`${base}/admin`);
  assert.equal(first.status(), 401);
  await page.type('#token', 'not-the-operators-token');
  const [refused] = await Promise.all([page.waitForNavigation(), page.click('#sign-in')]);
  assert.equal(refused.status(), 401);
  assert.match(await page.$eval('#message', (e) => e.textContent), /not accepted/);
  assert.equal(await page.$('#players'), null, 'no console on the page');
  const api = await page.evaluate(async () => (await fetch('/admin/api/players?q=a')).status);
  assert.equal(api, 401);
  await new Promise((r) => setTimeout(r, 100));
  assert.match(server.log, /"admin":"refused"/);
  assert.ok(!server.log.includes(token) && !server.log.includes('not-the-operators-token'));
  await page.close();
});

test('the operator signs in, finds a player, bans them and resets a statistic', async () => {
  const ann = await newPlayer('browser-ann', 'Annika|US', 3);
  const bob = await newPlayer('browser-bob', 'Bob|FR', 2);
  const page = await browser.newPage();
  await page.setViewport({ width: 1200, height: 900 });
  page.on('dialog', (d) => d.accept());
  await page.goto(`${base}/admin`);
  await page.type('#token', token);
  const [signedIn] = await Promise.all([page.waitForNavigation(), page.click('#sign-in')]);
  assert.equal(signedIn.status(), 200);
  const cookie = (await page.cookies()).find((c) => c.name === 'valdrune_admin');
  assert.ok(cookie.httpOnly);
  assert.equal(cookie.sameSite, 'Strict');
  assert.notEqual(cookie.value, token, 'the cookie is not the token itself');

  await page.type('#query', 'anni');
  await page.click('#find');
  await page.waitForSelector('#players button.open');
  await page.click('#players button.open');
  await page.waitForFunction(() => document.getElementById('player-title').textContent.includes('Annika'));
  assert.match(await page.$eval('#player-stats', (e) => e.textContent), /VALDRUNE.*3/);

  await page.click('#ban');
  await page.waitForFunction(() => document.getElementById('player-state').textContent.startsWith('Banned'));
  const refused = await clientCall('GetPlayerProfile', {}, ann.ticket);
  assert.equal(refused.status, 403);
  assert.equal(refused.body.error, 'AccountBanned');
  const again = await clientCall('LoginWithCustomID', { TitleId: 'VLDRN', CustomId: 'browser-ann' });
  assert.equal(again.body.error, 'AccountBanned');
  assert.equal((await clientCall('GetPlayerProfile', {}, bob.ticket)).status, 200, 'others play on');

  await page.select('#statistic', 'VALDRUNE');
  await page.click('#reset');
  await page.waitForFunction(() => /version 1 started/.test(document.getElementById('reset-result').textContent));
  const board = await clientCall('GetLeaderboard', { StatisticName: 'VALDRUNE', StartPosition: 0 }, bob.ticket);
  assert.equal(board.body.data.Version, 1);
  assert.equal(board.body.data.Leaderboard.length, 0, 'the new season starts empty');

  await page.waitForFunction(() => /players/.test(document.getElementById('totals').textContent));
  if (output) {
    fs.mkdirSync(output, { recursive: true });
    await page.screenshot({ path: path.join(output, 'console.png'), fullPage: true });
  }
  await page.close();
});
