// Draws the web app's icons (web/icons/*.png) from the game's own art: the hero
// and the princess in a room of the hero's tower. Run it again after the art
// changes: node web/tools/make-icons.mjs (it uses Debian's chromium).
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const art = path.resolve(here, '../../assets/art');
const icons = path.resolve(here, '../icons');
const dataUrl = (name) => 'data:image/svg+xml;base64,' + fs.readFileSync(path.join(art, name)).toString('base64');

// `inset` is the share of the square kept clear around the figures (maskable icons are cut to a circle).
function scene(size, inset, rounded) {
  const pad = size * inset;
  const figure = (size - 2 * pad) * 0.78;
  return `<body style="margin:0;background:transparent">
  <div style="position:relative;width:${size}px;height:${size}px;overflow:hidden;border-radius:${rounded ? size * 0.18 : 0}px;
    background:url('${dataUrl('RoomHome.svg')}') center/cover, #8c7046">
    <div style="position:absolute;inset:0;background:radial-gradient(circle at 50% 40%,rgba(255,236,179,0.35),rgba(27,42,74,0.55) 75%)"></div>
    <img src="${dataUrl('Princess.svg')}" style="position:absolute;height:${figure * 0.9}px;left:${size / 2 + figure * 0.02}px;bottom:${pad + figure * 0.06}px">
    <img src="${dataUrl('Hero.svg')}" style="position:absolute;height:${figure}px;left:${size / 2 - figure * 0.62}px;bottom:${pad}px">
  </div></body>`;
}

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox'],
});
const page = await browser.newPage();
fs.mkdirSync(icons, { recursive: true });
for (const [name, size, inset, rounded] of [
  ['icon-192.png', 192, 0.06, true],
  ['icon-512.png', 512, 0.06, true],
  ['icon-maskable-512.png', 512, 0.16, false],
]) {
  await page.setViewport({ width: size, height: size });
  await page.setContent(scene(size, inset, rounded), { waitUntil: 'load' });
  await page.screenshot({ path: path.join(icons, name), omitBackground: true, clip: { x: 0, y: 0, width: size, height: size } });
  console.log('make-icons: ' + path.join('web/icons', name));
}
await browser.close();
