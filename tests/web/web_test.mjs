// The browser build in headless Chromium at a phone's size, with touch: the first visit agreed
// by a tap reaches the hub, a bubble board played by touch, a reload that keeps the consent
// and the board's record, the hub in full colour, no page error, and a second visit with the
// server gone that starts from the service worker's copy.
// Usage: POPSTACK_ROOT=CHECKOUT node web_test.mjs BUILD_WEB_DIR (scripts/test --web runs it
// from a copy in build-web, beside the npm modules it needs).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(process.env.POPSTACK_ROOT ||
  path.join(path.dirname(fileURLToPath(import.meta.url)), '../..'));
const here = path.join(root, 'tests/web');
const buildDir = path.resolve(process.argv[2] || path.join(root, 'build-web'));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'popstack-web-test-'));
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// The canvas is 540 x 960 design units (top-left origin, as the scene dumps give them).
const kDesign = { w: 540, h: 960 };

// The page's files plus the scripts of this test, served from a copy of their own.
const site = path.join(scratch, 'site');
fs.mkdirSync(site);
for (const f of ['popstack.html', 'popstack.js', 'popstack.wasm', 'popstack.data',
  'manifest.webmanifest', 'icon.svg', 'sw.js']) fs.copyFileSync(path.join(buildDir, f), path.join(site, f));
for (const f of fs.readdirSync(here)) {
  if (f.endsWith('.script')) fs.copyFileSync(path.join(here, f), path.join(site, f));
}

function startServer() {
  const portFile = path.join(scratch, `port-${Date.now()}`);
  const server = spawn('python3', [path.join(root, 'scripts/web_server.py'), site,
    '--port', '0', '--port-file', portFile, '--quiet'], { stdio: 'inherit' });
  return new Promise((resolve, reject) => {
    const t0 = Date.now();
    const poll = () => {
      if (fs.existsSync(portFile) && fs.readFileSync(portFile, 'utf8')) {
        resolve({ server, port: Number(fs.readFileSync(portFile, 'utf8')) });
      } else if (Date.now() - t0 > 10000) reject(new Error('the server did not start'));
      else setTimeout(poll, 50);
    };
    poll();
  });
}

function chromiumArgs() {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required', `--window-size=${phone.width},${phone.height}`];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
  return args;
}

function toPage(x, y) {
  const s = Math.min(phone.width / kDesign.w, phone.height / kDesign.h);
  return { x: (phone.width - kDesign.w * s) / 2 + x * s, y: (phone.height - kDesign.h * s) / 2 + y * s };
}

async function tap(page, x, y) {
  const p = toPage(x, y);
  await page.touchscreen.tap(p.x, p.y);
  // A tap is a press and a release; the game reads one change of the button a frame.
  await new Promise((r) => setTimeout(r, 80));
}

async function waitFor(page, what, fn, arg, timeout = 60000) {
  try {
    await page.waitForFunction(fn, { timeout, polling: 100 }, arg);
  } catch (e) {
    const state = await page.evaluate(() => JSON.stringify(document.body.dataset));
    throw new Error(`${what}: not reached in ${timeout / 1000} s (page: ${state})`);
  }
}
const sceneIs = (page, name) => waitFor(page, `scene ${name}`,
  (n) => document.body.dataset.scene === n, name);

async function scriptResult(page) {
  await waitFor(page, 'the script to end', () => {
    const s = document.body.dataset.script;
    return s && s !== 'running';
  }, undefined, 120000);
  return page.evaluate(() => document.body.dataset.script);
}

// Share of the screenshot's pixels that are strongly coloured, and how many hues they span.
async function colourfulness(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (b64) => {
    const blob = await (await fetch(`data:image/png;base64,${b64}`)).blob();
    const bmp = await createImageBitmap(blob);
    const c = new OffscreenCanvas(bmp.width, bmp.height);
    const g = c.getContext('2d');
    g.drawImage(bmp, 0, 0);
    const d = g.getImageData(0, 0, bmp.width, bmp.height).data;
    let saturated = 0;
    const hues = new Set();
    for (let i = 0; i < d.length; i += 4) {
      const r = d[i], gr = d[i + 1], b = d[i + 2];
      const max = Math.max(r, gr, b), min = Math.min(r, gr, b);
      if (max - min < 60) continue;
      saturated++;
      let h;
      if (max === r) h = ((gr - b) / (max - min) + 6) % 6;
      else if (max === gr) h = (b - r) / (max - min) + 2;
      else h = (r - gr) / (max - min) + 4;
      hues.add(Math.floor(h * 2));  // twelve hue buckets
    }
    return { saturatedShare: saturated / (d.length / 4), hues: hues.size };
  }, png);
}

const results = [];
async function check(name, fn) {
  const t0 = Date.now();
  try {
    await fn();
    results.push(true);
    console.log(`[ ok ] ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push(false);
    console.log(`[FAIL] ${name}: ${e.message}`);
  }
}
function expect(cond, what) {
  if (!cond) throw new Error(what);
}

let { server, port } = await startServer();
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: chromiumArgs(),
  userDataDir: path.join(scratch, 'profile'),
  defaultViewport: phone,
});
const page = await browser.newPage();
// Headless Chromium on a machine without a sound device loses the tab once the page's Web
// Audio starts; the game plays on without sound when there is no audio context.
await page.evaluateOnNewDocument(() => { window.AudioContext = undefined; window.webkitAudioContext = undefined; });
const pageErrors = [];
page.on('pageerror', (e) => pageErrors.push(e.message));
page.on('console', (m) => {
  if (process.env.POPSTACK_WEB_VERBOSE) console.log(`  page: ${m.text()}`);
});
const base = () => `http://127.0.0.1:${port}/popstack.html`;

await check('a first visit agreed by a tap reaches the hub', async () => {
  await page.goto(base(), { waitUntil: 'load' });
  await sceneIs(page, 'CCPAScene');
  await tap(page, 270, 630);  // "I Agree"
  await sceneIs(page, 'MainMenu');
});

await check('the hub is drawn in full colour', async () => {
  await new Promise((r) => setTimeout(r, 1500));
  fs.mkdirSync(path.join(buildDir, 'test-shots'), { recursive: true });
  await page.screenshot({ path: path.join(buildDir, 'test-shots', 'hub.png') });
  const c = await colourfulness(page);
  expect(c.saturatedShare > 0.2 && c.hues >= 4,
    `hub: ${(100 * c.saturatedShare).toFixed(1)}% coloured pixels in ${c.hues} hues`);
});

await check('a bubble board played by touch pops every bubble', async () => {
  // Design points of the hub, the toy list and the board with the banner ad at the top (as
  // `dump` gives them in scripted play).
  await tap(page, 300, 584);  // Play
  await sceneIs(page, 'LevelSelection');
  await tap(page, 144, 341);  // the bubble board
  await sceneIs(page, 'BubbleBoard');
  await new Promise((r) => setTimeout(r, 500));
  for (let j = 0; j < 8; j++)
    for (let i = 0; i < 6; i++) await tap(page, 85 + 74 * i, 313 + 74 * j);
  // The record of the board is saved within a second.
  const before = await page.evaluate(() => document.body.dataset.saved || '');
  await waitFor(page, 'the saves to reach IndexedDB',
    (b) => (document.body.dataset.saved || '') !== b, before, 5000);
});

await check('a reload keeps the consent, the board and the coins', async () => {
  await new Promise((r) => setTimeout(r, 1200));
  await page.goto(`${base()}?script=web_reload.script`, { waitUntil: 'load' });
  const outcome = await scriptResult(page);
  expect(outcome === 'passed', `the script: ${outcome}`);
});

await check('a scripted play in the page (?script=, ?seed=)', async () => {
  await page.goto(`${base()}?script=web_board.script&seed=7`, { waitUntil: 'load' });
  const outcome = await scriptResult(page);
  expect(outcome === 'passed', `the script: ${outcome}`);
});

await check('the service worker keeps the page: a visit with the server gone still starts', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  server.kill();
  await new Promise((r) => server.once('exit', r));
  await page.goto(base(), { waitUntil: 'load' });
  await sceneIs(page, 'MainMenu');
});

await check('no page error', async () => {
  const error = await page.evaluate(() => document.body.dataset.error || '');
  expect(pageErrors.length === 0 && !error, `errors: ${JSON.stringify([...pageErrors, error])}`);
});

await browser.close();
if (server.exitCode === null) server.kill();
fs.rmSync(scratch, { recursive: true, force: true });
const passed = results.filter(Boolean).length;
console.log(`web: ${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length ? 0 : 1);
