// Packages the browser build for serving: node web/tools/package.mjs DIST OUT
//
// DIST is what `make web` links (valdrune.js, valdrune.wasm, valdrune.data); OUT is
// made anew with the page of web/ around it:
//   - the game's module and the page's loader under hashed names (name.<hash>.ext),
//     which the server lets browsers keep for a year, and the page told those names;
//   - the service worker given the build's version and the list of files to keep;
//   - beside every file that compresses, a brotli (.br) and a gzip (.gz) copy, which
//     the server sends to browsers that take them.
// It prints each file's sizes and the download a first visit needs before level 1.
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const page = path.resolve(here, '..');
const [dist, out] = process.argv.slice(2);
if (!dist || !out) {
  console.error('usage: node web/tools/package.mjs DIST OUT');
  process.exit(2);
}

function hashOf(bytes) {
  return createHash('sha256').update(bytes).digest('hex').slice(0, 12);
}
function hashedName(name, bytes) {
  const dot = name.indexOf('.');
  return dot < 0 ? `${name}.${hashOf(bytes)}` : `${name.slice(0, dot)}.${hashOf(bytes)}${name.slice(dot)}`;
}

const required = ['valdrune.js', 'valdrune.wasm'];
for (const name of required) {
  if (!fs.existsSync(path.join(dist, name))) {
    console.error(`package.mjs: ${path.join(dist, name)} is missing: build the game for the browser first (make web)`);
    process.exit(1);
  }
}
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(path.join(out, 'icons'), { recursive: true });

// The module: the files valdrune.js asks for by their plain names, found again through locateFile.
const files = {};
let code = '';
for (const name of ['valdrune.js', 'valdrune.wasm', 'valdrune.data']) {
  const from = path.join(dist, name);
  if (!fs.existsSync(from)) continue;
  const bytes = fs.readFileSync(from);
  const hashed = hashedName(name, bytes);
  fs.writeFileSync(path.join(out, hashed), bytes);
  if (name === 'valdrune.js') code = hashed;
  else files[name] = hashed;
}
const loaderBytes = fs.readFileSync(path.join(page, 'loader.js'));
const loader = hashedName('loader.js', loaderBytes);
fs.writeFileSync(path.join(out, loader), loaderBytes);

const icons = fs.readdirSync(path.join(page, 'icons')).filter((f) => f.endsWith('.png')).sort();
for (const icon of icons) fs.copyFileSync(path.join(page, 'icons', icon), path.join(out, 'icons', icon));
fs.copyFileSync(path.join(page, 'manifest.webmanifest'), path.join(out, 'manifest.webmanifest'));

// The build's version covers everything the worker keeps, so any change makes a new cache.
const kept = [code, ...Object.values(files), loader, 'manifest.webmanifest', ...icons.map((i) => `icons/${i}`)];
const versionHash = createHash('sha256');
for (const f of kept) versionHash.update(f).update(fs.readFileSync(path.join(out, f)));
versionHash.update(fs.readFileSync(path.join(page, 'index.html'))).update(fs.readFileSync(path.join(page, 'sw.js')));
const version = versionHash.digest('hex').slice(0, 12);

const build = { version, code, files };
let html = fs.readFileSync(path.join(page, 'index.html'), 'utf8');
if (!html.includes('/*VALDRUNE_BUILD*/') || !html.includes('src="loader.js"')) {
  console.error('package.mjs: web/index.html lost its /*VALDRUNE_BUILD*/ marker or its loader.js script');
  process.exit(1);
}
html = html.replace('/*VALDRUNE_BUILD*/', `window.VALDRUNE_BUILD = ${JSON.stringify(build)};`)
  .replace('src="loader.js"', `src="${loader}"`);
fs.writeFileSync(path.join(out, 'index.html'), html);
const worker = fs.readFileSync(path.join(page, 'sw.js'), 'utf8')
  .replace('/*VALDRUNE_VERSION*/', version)
  .replace('/*VALDRUNE_FILES*/', ['./', ...kept].map((f) => JSON.stringify(f)).join(', '));
fs.writeFileSync(path.join(out, 'sw.js'), worker);

// Compressed copies, kept only where they save something.
const compressible = /\.(js|wasm|data|html|webmanifest|json|svg|txt)$/;
const sizes = {};
for (const name of fs.readdirSync(out, { recursive: true })) {
  const file = path.join(out, name);
  if (!fs.statSync(file).isFile()) continue;
  const bytes = fs.readFileSync(file);
  const row = { raw: bytes.length, gz: bytes.length, br: bytes.length };
  if (compressible.test(name)) {
    const gz = zlib.gzipSync(bytes, { level: 9 });
    const br = zlib.brotliCompressSync(bytes, {
      params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: bytes.length > 4 << 20 ? 9 : 11,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    });
    if (gz.length < bytes.length * 0.95) {
      fs.writeFileSync(file + '.gz', gz);
      row.gz = gz.length;
    }
    if (br.length < bytes.length * 0.95) {
      fs.writeFileSync(file + '.br', br);
      row.br = br.length;
    }
  }
  sizes[name] = row;
}

const mb = (n) => (n >= 1048576 ? (n / 1048576).toFixed(2) + ' MB' : (n / 1024).toFixed(1) + ' kB').padStart(10);
console.log(`package.mjs: ${out} (build ${version})`);
for (const [name, s] of Object.entries(sizes).sort()) console.log(`  ${name.padEnd(34)} ${mb(s.raw)}  gzip ${mb(s.gz)}  brotli ${mb(s.br)}`);
const first = ['index.html', loader, code, ...Object.values(files)];
const total = first.reduce((sum, f) => sum + sizes[f].br, 0);
console.log(`  first visit to level 1: ${mb(total).trim()} with brotli`);
fs.writeFileSync(path.join(path.dirname(path.resolve(out)), 'web-sizes.json'), JSON.stringify({ version, firstVisitBrotli: total, first, sizes }, null, 1));
