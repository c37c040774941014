// The web build in headless Chromium, as a phone held sideways: the page loads and draws the
// main menu, taps walk main menu -> shop -> map -> level 1, a two-finger hold (stick and fire)
// moves and fires, the level's HUD is drawn, and the save survives a reload of the page.
//
//   node tests/web/browser_test.mjs WWW_FOLDER OUTPUT_FOLDER
//
// Screenshots of each step go to OUTPUT_FOLDER. Prints "N passed, N failed" last; exits 1 on a
// failure. The page is served on 127.0.0.1 only, on a port the system picks.
import { mkdirSync, writeFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';
import { join, resolve } from 'node:path';
import puppeteer, { KnownDevices } from 'puppeteer-core';
import { startServer } from '../../scripts/web-serve.mjs';

const [www = 'build-web/www', out = 'build-web/browser-test'] = process.argv.slice(2);
mkdirSync(out, { recursive: true });
const chromium = process.env.VH_CHROMIUM || '/usr/bin/chromium';
const device = KnownDevices['Pixel 5 landscape'];
// The screen in CSS pixels; taps are given as fractions of it, as the canvases scale with it.
const W = device.viewport.width, H = device.viewport.height;

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  return ok;
}
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
// Waits up to `seconds` for test() to hold, trying every `every` milliseconds.

// The game's log, as the page prints it.
const log = [];
function seen(pattern, from = 0) {
  return log.slice(from).some((line) => pattern.test(line));
}
async function waitFor(what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (await test()) return true;
    await sleep(250);
  }
  return false;
}

// A screenshot's pixels: PNG decoded here (8-bit RGB or RGBA, not interlaced, as Chromium writes).
function decodePng(png) {
  let at = 8, width = 0, height = 0, channels = 4;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at), type = png.toString('ascii', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data)), stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, pixels };
}

// Probes a screenshot: the share of pixels in a box (fractions of the screen) that are not near
// black, and their mean colour.
function probe(picture, box = [0, 0, 1, 1]) {
  const { width, height, channels, pixels } = picture;
  let lit = 0, n = 0;
  const mean = [0, 0, 0];
  for (let y = Math.floor(box[1] * height); y < Math.floor(box[3] * height); y += 3)
    for (let x = Math.floor(box[0] * width); x < Math.floor(box[2] * width); x += 3) {
      const i = (y * width + x) * channels;
      mean[0] += pixels[i]; mean[1] += pixels[i + 1]; mean[2] += pixels[i + 2];
      if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 60) lit++;
      n++;
    }
  return { lit: lit / Math.max(n, 1), mean: mean.map((v) => v / Math.max(n, 1)) };
}
// How much two screenshots differ in a box: the share of sampled pixels that changed.
function changed(a, b, box = [0, 0, 1, 1]) {
  let moved = 0, n = 0;
  for (let y = Math.floor(box[1] * a.height); y < Math.floor(box[3] * a.height); y += 4)
    for (let x = Math.floor(box[0] * a.width); x < Math.floor(box[2] * a.width); x += 4) {
      const i = (y * a.width + x) * a.channels;
      const d = Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) +
                Math.abs(a.pixels[i + 2] - b.pixels[i + 2]);
      if (d > 30) moved++;
      n++;
    }
  return moved / Math.max(n, 1);
}

// A box of the screen alone, probed: a small screenshot, quick to take while the game runs.
async function probeArea(page, box) {
  const clip = { x: box[0] * W, y: box[1] * H, width: (box[2] - box[0]) * W, height: (box[3] - box[1]) * H };
  return probe(decodePng(Buffer.from(await page.screenshot({ clip }))));
}

// The files the page keeps in the browser's IndexedDB (the saves folder), by path: their bytes
// as text (null for a folder).
async function savedFiles(page) {
  return page.evaluate(() => new Promise((done) => {
    const request = indexedDB.open('/saves');
    request.onerror = () => done({});
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return done({});
      const files = {};
      const cursor = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = (event) => {
        const at = event.target.result;
        if (!at) return done(files);
        files[at.key] = at.value.contents ? Array.from(at.value.contents).join(',') : null;
        at.continue();
      };
    };
  }));
}

async function look(page, name) {
  const png = await page.screenshot({ path: join(out, `${name}.png`) });
  return decodePng(Buffer.from(png));
}

async function tap(page, fx, fy) {
  await page.touchscreen.tap(Math.round(fx * W), Math.round(fy * H));
}

// Touches through the DevTools protocol: several fingers at once.
async function touch(client, type, points) {
  await client.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map(([fx, fy], id) => ({ x: Math.round(fx * W), y: Math.round(fy * H), id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

const server = await startServer('127.0.0.1', 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--autoplay-policy=no-user-gesture-required', '--mute-audio'],
});
try {
  const page = await browser.newPage();
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  await page.emulate(device);

  // The page and its main menu: its title's yellow at the top, its panels below. The page's own
  // clock says when the game first drew each scene (Module.vhShown, ms since the page opened);
  // the wait reads it rather than taking screenshots, which would slow the start it measures.
  const opened = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  const shownScenes = () => page.evaluate(() => (window.Module && Module.vhShown) || {});
  await waitFor('the main menu', async () => 'MainMenu' in (await shownScenes()), 60);
  const shown = await shownScenes();
  let picture = null;
  const title = [0.33, 0.15, 0.67, 0.24];
  const menuUp = await waitFor('the main menu', async () => {
    picture = decodePng(Buffer.from(await page.screenshot()));
    const t = probe(picture, title);
    return t.mean[0] > 60 && t.mean[0] > t.mean[2] * 1.4;
  }, 30);
  const menuSeconds = (Date.now() - opened) / 1000;
  await look(page, '1-main-menu');
  const drawnAt = (name) => (name in shown ? `${(shown[name] / 1000).toFixed(2)} s` : 'never');
  check(menuUp && probe(picture).lit > 0.3 && 'MainMenu' in shown,
        `the main menu is drawn ${drawnAt('MainMenu')} after the page opened (the logo ${drawnAt('Logo')}, ` +
        `the splash screen ${drawnAt('SplashScreen')}; seen in a screenshot after ${menuSeconds.toFixed(1)} s)`);

  // A first start asks whether the player likes the game (its YES is green): "NO" closes it.
  const yes = [0.36, 0.56, 0.47, 0.63];
  const asked = probe(picture, yes);
  check(asked.mean[1] > asked.mean[0] * 1.3, 'a first start asks whether the player likes the game');
  await tap(page, 0.583, 0.597);
  await sleep(1500);
  picture = await look(page, '2-main-menu-open');

  // PLAY: the weapon shop.
  await tap(page, 0.5, 0.402);
  await sleep(2500);
  picture = await look(page, '3-shop');

  // The shop's PLAY: the map of the episode's levels.
  await tap(page, 0.5, 0.847);
  await sleep(2500);
  picture = await look(page, '4-map');

  // The first base: its levels.
  await tap(page, 0.346, 0.499);
  await sleep(2500);
  picture = await look(page, '5-levels');

  // Level 1: the 3-D view under its HUD (the stick's pad, the fire button, the ammunition).
  await tap(page, 0.192, 0.347);
  const stickPad = [0.04, 0.63, 0.18, 0.93], fireButton = [0.875, 0.56, 0.96, 0.75];
  const ammo = [0.925, 0.455, 1.0, 0.52], view = [0.25, 0.3, 0.75, 0.6];
  const hudUp = await waitFor('the level', async () => {
    const fire = await probeArea(page, fireButton);
    return fire.mean[0] > 120 && fire.mean[0] > fire.mean[2] * 1.5; // the fire button's red
  }, 60);
  const before = await look(page, '6-level');
  check(hudUp && probe(before, stickPad).lit > 0.5 && probe(before, ammo).lit > 0.05,
        'the level is drawn with its HUD (stick, fire button, ammunition)');

  // The level's frame rate, by the game's own count of frames over the page's clock (reported,
  // not judged: the test browser draws in software).
  const frames = () => page.evaluate(() => [Module._vh_web_frames(), performance.now()]);
  const [frames0, at0] = await frames();
  await sleep(3000);
  const [frames1, at1] = await frames();
  const perSecond = ((frames1 - frames0) * 1000) / (at1 - at0);
  console.log(`level 1 runs at ${perSecond.toFixed(1)} frames a second (${(1000 / perSecond).toFixed(1)} ms a frame)`);

  // Two fingers at once: the left one pushes the stick forward, the right one holds fire.
  const client = await page.createCDPSession();
  const stick = [0.108, 0.776], fire = [0.917, 0.652];
  await touch(client, 'touchStart', [stick, fire]);
  for (let i = 1; i <= 10; i++) {
    await touch(client, 'touchMove', [[stick[0], stick[1] - 0.012 * i], fire]);
    await sleep(50);
  }
  await sleep(2000);
  const during = await look(page, '7-stick-and-fire');
  await touch(client, 'touchEnd', []);
  await sleep(500);
  check(changed(before, during, ammo) > 0.02, 'holding fire with the second finger fired (the ammunition count changed)');
  check(changed(before, during, view) > 0.1, 'the stick under the first finger moved the player (the view changed)');
  // The menu's music, the taps' clicks and the shots: every clip the page's data file holds as
  // it was packed (scripts/web-content.py) was read.
  check(!seen(/sound clip "/), 'the clips played so far were read (no "sound clip" error in the log)');

  // The saves outlive the page: what IndexedDB holds now is there after a reload, and the game
  // starts from it.
  await sleep(1000);
  const saved = await savedFiles(page);
  check(saved['/saves/a.bin'] && saved['/saves/settings.json'] !== undefined,
        `the game's files are in the browser's storage (${Object.keys(saved).join(', ')})`);
  await page.reload({ waitUntil: 'load' });
  const again = await waitFor('the main menu again', async () => {
    const t = await probeArea(page, title);
    return t.mean[0] > 60 && t.mean[0] > t.mean[2] * 1.4;
  }, 60);
  await sleep(1000);
  await look(page, '8-main-menu-after-reload');
  const reloaded = await savedFiles(page);
  const askedAgain = await probeArea(page, yes);
  check(again && reloaded['/saves/a.bin'] && !(askedAgain.mean[1] > askedAgain.mean[0] * 1.3),
        'after a reload the game starts from its save: the first start\'s question is not asked again');

  // Held upright, the page asks for the phone to be turned: its cover hides the game.
  await page.emulate(KnownDevices['Pixel 5']);
  await sleep(800);
  const upright = decodePng(Buffer.from(await page.screenshot({ path: join(out, '9-portrait.png') })));
  const cover = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  check(cover === 'flex' && probe(upright, [0, 0, 1, 0.3]).lit < 0.05,
        'held upright, the page shows only "turn your phone"');
} finally {
  await browser.close();
  server.close();
  writeFileSync(join(out, 'log.txt'), log.join('\n') + '\n');
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}
