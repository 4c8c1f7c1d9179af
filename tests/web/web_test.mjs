// The browser build in headless Chromium at a phone's size, with touch: the first visit agreed
// by a tap reaches the hub, a bubble board played by touch, a reload that keeps the consent
// and the board's record, the hub in full colour, the browser's reduced-motion preference, a
// browser that keeps no saves, a reminder that came due while the tab was closed, pages that
// open in a new tab, `scripts/play --web --https`, sound after the first tap, no page error,
// and a second visit with the server gone that starts from the service worker's copy.
// Usage: POPSTACK_ROOT=CHECKOUT node web_test.mjs BUILD_WEB_DIR (scripts/test --web runs it
// from a copy in build-web, beside the npm modules it needs).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import https from 'node:https';
import net from 'node:net';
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
// POPSTACK_WEB_ONLY=TEXT runs only the checks whose names hold TEXT (and what they need).
async function check(name, fn) {
  if (process.env.POPSTACK_WEB_ONLY && !name.includes(process.env.POPSTACK_WEB_ONLY)) return;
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
const pageErrors = [];
function watchPage(page) {
  page.on('pageerror', (e) => pageErrors.push(e.message));
  page.on('console', (m) => {
    if (process.env.POPSTACK_WEB_VERBOSE) console.log(`  page: ${m.text()}`);
  });
  return page;
}
const page = watchPage(await browser.newPage());
const base = () => `http://127.0.0.1:${port}/popstack.html`;

// A browser context of its own (its own IndexedDB, service worker and tabs) for one check.
async function ownContext(inBrowser = browser) {
  const context = await inBrowser.createBrowserContext();
  return { context, newPage: async () => watchPage(await context.newPage()) };
}
// A file beside the page for this check (a script or a settings file).
function sitePut(name, text) {
  fs.writeFileSync(path.join(site, name), text);
  return name;
}
async function playScript(p, query) {
  await p.goto(`${base()}?${query}`, { waitUntil: 'load' });
  const outcome = await scriptResult(p);
  expect(outcome === 'passed', `the script: ${outcome}`);
}
// Waits until what the game wrote so far is in IndexedDB.
async function savesKept(p) {
  const kept = await p.evaluate(() => new Promise((r) => Module.popstackSyncSaves(r)));
  expect(kept, 'the saves did not reach IndexedDB');
}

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

await check('without WebGL the software renderer draws the hub sharp and in full colour', async () => {
  // The canvas's drawing buffer has the device's pixels (not one per CSS pixel in a corner).
  const { context, newPage } = await ownContext();
  try {
    const p = await newPage();
    await p.goto(`${base()}?renderer=software`, { waitUntil: 'load' });
    await sceneIs(p, 'CCPAScene');
    await tap(p, 270, 630);
    await sceneIs(p, 'MainMenu');
    await new Promise((r) => setTimeout(r, 1500));
    const size = await p.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    expect(size[0] === phone.width * phone.deviceScaleFactor &&
      size[1] === phone.height * phone.deviceScaleFactor, `the canvas draws at ${size.join(' x ')}`);
    await p.screenshot({ path: path.join(buildDir, 'test-shots', 'hub-software.png') });
    const c = await colourfulness(p);
    expect(c.saturatedShare > 0.2 && c.hues >= 4,
      `hub: ${(100 * c.saturatedShare).toFixed(1)}% coloured pixels in ${c.hues} hues`);
  } finally {
    await context.close();
  }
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

await check('a scripted runner level in the page (an interstitial closed, the plate held)', async () => {
  const { context, newPage } = await ownContext();
  try {
    await playScript(await newPage(), 'script=web_runner.script&seed=4');
  } finally {
    await context.close();
  }
});

// From the splash straight to the settings and their comfort card.
const toComfortCard = 'wait 0.2\nload SettingsScene\nwait 0.6\nexpect scene SettingsScene\n' +
  'click @PlayerData_Settings.OnComfortOpenClick\n';
const motionSwitch = 'Canvas/ComfortCard/Card/ReducedMotion/Switch';

await check("reduced motion follows the browser's preference until the player chooses", async () => {
  // The browser's answer is the default and is not stored; the player's tap wins over it.
  const cases = [
    { media: 'reduce', shows: 'On', tapped: 'Off', stored: 0 },
    { media: 'no-preference', shows: 'Off', tapped: 'On', stored: 1 },
  ];
  await Promise.all(cases.map(async (c) => {
    const { context, newPage } = await ownContext();
    const p = await newPage();
    await p.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: c.media }]);
    const script = sitePut(`web_motion_${c.media}.script`, toComfortCard +
      `expect active ${motionSwitch}/${c.shows} true\nexpect pref ReducedMotion (unset)\n` +
      `click ${motionSwitch}\nexpect active ${motionSwitch}/${c.tapped} true\n` +
      `expect pref ReducedMotion ${c.stored}\n`);
    try {
      await playScript(p, `script=${script}`);
    } catch (e) {
      throw new Error(`prefers-reduced-motion: ${c.media}: ${e.message}`);
    } finally {
      await context.close();
    }
  }));
});

// The notice the page shows over the game, and every time it was shown.
function countNotices() {
  window.popstackNotices = [];
  document.addEventListener('DOMContentLoaded', () => {
    const n = document.getElementById('notice');
    new MutationObserver(() => {
      if (n.style.display !== 'block') return;
      const box = n.getBoundingClientRect();
      window.popstackNotices.push({ text: n.textContent, visible: getComputedStyle(n).display === 'block' &&
        box.top >= 0 && box.bottom <= innerHeight && box.height > 0 && box.width > 0 });
    }).observe(n, { attributes: true, attributeFilter: ['style'] });
  });
}
const notKept = 'Progress will not be kept: this browser does not let the game save here.';

await check('a browser that keeps no saves: the game plays on and says so once', async () => {
  const refusals = [
    { name: 'IndexedDB refused (open throws)', init: () => {
      IDBFactory.prototype.open = function () { throw new DOMException('refused', 'SecurityError'); };
    } },
    { name: 'IndexedDB refused (open fails)', init: () => {
      IDBFactory.prototype.open = function () {
        const req = { error: new DOMException('refused', 'InvalidStateError') };
        setTimeout(() => req.onerror && req.onerror({ target: req, preventDefault() {} }), 0);
        return req;
      };
    } },
    { name: 'quota full (the write throws)', init: () => {
      IDBObjectStore.prototype.put = function () { throw new DOMException('full', 'QuotaExceededError'); };
    } },
    { name: 'quota full (the browser aborts the write)', init: () => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        const req = put.apply(this, args);
        const t = this.transaction;
        if (!t.popstackAborting) {
          t.popstackAborting = true;
          queueMicrotask(() => t.abort());
        }
        return req;
      };
    } },
  ];
  const script = sitePut('web_no_saves.script', 'wait 0.2\nload CCPAScene\nwait 0.2\n' +
    'click @CCPA.OnAgreeButtonClick\nwait 0.3\nexpect scene MainMenu\nexpect pref CCPA 1\n' +
    'click @MainMenu.PlayButtonClick\nwait 0.5\nexpect scene LevelSelection\n');
  await Promise.all(refusals.map(async (r) => {
    const { context, newPage } = await ownContext();
    const p = await newPage();
    await p.evaluateOnNewDocument(countNotices);
    await p.evaluateOnNewDocument(r.init);
    try {
      await playScript(p, `script=${script}`);
      await waitFor(p, 'the notice', () => window.popstackNotices.length > 0, undefined, 10000);
      const shown = (await p.evaluate(() => window.popstackNotices))[0];
      expect(shown.text === notKept && shown.visible, `the notice: ${JSON.stringify(shown)}`);
      // Later saves (a hidden page, the next write) do not say it again.
      await p.evaluate(() => new Promise((done) => { dispatchEvent(new Event('pagehide')); Module.popstackSyncSaves(done); }));
      const notices = await p.evaluate(() => window.popstackNotices);
      expect(notices.length === 1, `shown ${notices.length} times: ${JSON.stringify(notices)}`);
      // Nothing was kept: the next visit is a first visit.
      await p.goto(base(), { waitUntil: 'load' });
      await sceneIs(p, 'CCPAScene');
    } catch (e) {
      throw new Error(`${r.name}: ${e.message}`);
    } finally {
      await context.close();
    }
  }));
});

await check('a reminder that came due while the tab was closed shows at the next visit', async () => {
  const { context, newPage } = await ownContext();
  const first = await newPage();
  // The daily gift, claimed, places its reminders: the first in four hours.
  await playScript(first, `script=${sitePut('web_gift.script', 'wait 0.2\nload DailyReward\nwait 1.1\n' +
    'click Canvas/Claim\nwait 0.5\nexpect notification 5 DailyReward_4H\nexpect toast none\n')}`);
  await savesKept(first);
  await first.close();
  // Five hours later by the wall clock the page reads (Date), with no real waiting.
  const later = await newPage();
  await later.evaluateOnNewDocument((shift) => {
    const RealDate = Date;
    const now = () => RealDate.now() + shift;
    window.Date = class extends RealDate {
      constructor(...a) { if (a.length) super(...a); else super(now()); }
      static now() { return now(); }
    };
  }, 5 * 3600 * 1000);
  await playScript(later, `script=${sitePut('web_gift_due.script', 'wait 0.2\nexpect toast 5\n')}`);
  await context.close();
});

await check('pages the game opens open in a new tab; a refused address opens nothing', async () => {
  const cases = [
    { url: 'https://terms.example/privacy?app=popstack', opens: 'https://terms.example/privacy?app=popstack' },
    { url: 'javascript:alert(1)', opens: null },
  ];
  await Promise.all(cases.map(async (c, i) => {
    const { context, newPage } = await ownContext();
    const p = await newPage();
    await p.evaluateOnNewDocument(() => {
      window.popstackOpened = [];
      window.open = (...args) => { window.popstackOpened.push(args); return null; };
    });
    const config = sitePut(`web_terms_${i}.json`, JSON.stringify({ termsUrl: c.url }));
    const script = sitePut('web_terms.script', 'wait 0.2\nload CCPAScene\nwait 0.2\nclick @CCPA.openTerms\nwait 0.2\n');
    await playScript(p, `script=${script}&config=${config}`);
    const opened = await p.evaluate(() => window.popstackOpened);
    await context.close();
    const want = c.opens ? [[c.opens, '_blank', 'noopener,noreferrer']] : [];
    expect(JSON.stringify(opened) === JSON.stringify(want),
      `${c.url}: window.open got ${JSON.stringify(opened)}, wanted ${JSON.stringify(want)}`);
  }));
});

// A port that is free now (the server under test takes it a moment later).
function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => { const { port: p } = s.address(); s.close(() => resolve(p)); });
  });
}
function httpsGet(url, ca) {
  return new Promise((resolve, reject) => {
    const req = https.get(url, { ca, checkServerIdentity: () => undefined, timeout: 5000 }, (res) => {
      let body = '';
      res.on('data', (d) => { body += d; });
      res.on('end', () => resolve({ status: res.statusCode, body }));
    });
    req.on('error', reject);
    req.on('timeout', () => req.destroy(new Error('timed out')));
  });
}
// True when something listens on `port` on every IPv4 interface (0.0.0.0).
function listensOnAll(port) {
  const hex = port.toString(16).toUpperCase().padStart(4, '0');
  return fs.readFileSync('/proc/net/tcp', 'utf8').split('\n').some((line) => {
    const f = line.trim().split(/\s+/);
    return f[1] === `00000000:${hex}` && f[3] === '0A';
  });
}

await check('scripts/play --web --https serves the page on every interface with its own certificate', async () => {
  const certDir = path.join(scratch, 'web-cert');
  const httpsPort = await freePort();
  const play = spawn('bash', [path.join(root, 'scripts/play'), '--web', '--https', '--port', String(httpsPort)],
    { env: { ...process.env, POPSTACK_WEB_CERT_DIR: certDir }, stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  play.stdout.on('data', (d) => { out += d; });
  play.stderr.on('data', (d) => { out += d; });
  const exited = new Promise((r) => play.once('exit', (code, signal) => r({ code, signal })));
  try {
    const t0 = Date.now();
    let address = null;
    while (!address) {
      const m = /PopStack: (https:\/\/\S+\/popstack\.html)/.exec(out);
      if (m) address = m[1];
      else if (play.exitCode !== null || Date.now() - t0 > 120000) throw new Error(`no address printed: ${out}`);
      else await new Promise((r) => setTimeout(r, 100));
    }
    expect(address.endsWith(`:${httpsPort}/popstack.html`), `printed ${address}`);
    const ca = fs.readFileSync(path.join(certDir, 'cert.pem'));
    let answer = null;
    while (!answer) {
      try {
        answer = await httpsGet(address, ca);
      } catch (e) {
        if (play.exitCode !== null || Date.now() - t0 > 120000) throw new Error(`${address}: ${e.message}: ${out}`);
        await new Promise((r) => setTimeout(r, 100));
      }
    }
    expect(answer.status === 200 && answer.body.includes('<title>PopStack</title>'),
      `${address}: ${answer.status}`);
    expect(listensOnAll(httpsPort), `port ${httpsPort} is not open on every interface`);
  } finally {
    play.kill('SIGTERM');
  }
  const end = await exited;
  expect(end.code === 0, `the server ended with ${JSON.stringify(end)}: ${out}`);
});

// Every block the page's mixer hands to the sound card: how many, and how many were not silent.
function meterAudio() {
  window.popstackAudio = { blocks: 0, loud: 0 };
  const make = AudioContext.prototype.createScriptProcessor;
  const setter = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess').set;
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = make.apply(this, args);
    let handler = null;
    Object.defineProperty(node, 'onaudioprocess', {
      get: () => handler,
      set: (fn) => {
        handler = fn;
        setter.call(node, fn && ((e) => {
          fn(e);
          let peak = 0;
          for (let c = 0; c < e.outputBuffer.numberOfChannels; c++) {
            for (const v of e.outputBuffer.getChannelData(c)) peak = Math.max(peak, Math.abs(v));
          }
          const m = window.popstackAudio;
          m.blocks++;
          if (peak > 1e-4) m.loud++;
        }));
      },
    });
    return node;
  };
}

await check('sound starts with the first tap and follows the settings', async () => {
  // (Headless Chromium lets any page start sound, and every call of the test into the page
  // counts as a gesture: that the browser holds sound back until the tap is not seen here.)
  const { context, newPage } = await ownContext();
  try {
    const p = await newPage();
    await p.evaluateOnNewDocument(meterAudio);
    await p.goto(base(), { waitUntil: 'load' });
    await sceneIs(p, 'CCPAScene');
    // The mixer opens after the first frame; "I Agree" clicks, then the hub's music plays.
    await waitFor(p, 'the mixer', () => Module.SDL2 && Module.SDL2.audioContext, undefined, 20000);
    await tap(p, 270, 630);
    await sceneIs(p, 'MainMenu');
    await waitFor(p, 'sound after the first tap',
      () => Module.SDL2.audioContext.state === 'running' && window.popstackAudio.loud > 0, undefined, 10000);
    // Sound held back again (another app took it) comes back at the next tap, as it lifts.
    await p.evaluate(() => Module.SDL2.audioContext.suspend());
    await waitFor(p, 'the sound held back', () => Module.SDL2.audioContext.state === 'suspended');
    await tap(p, 270, 40);
    await waitFor(p, 'sound after the next tap', () => Module.SDL2.audioContext.state === 'running',
      undefined, 10000);
    // The music, then the sound, slid to nothing in the settings (stored): on the next visit
    // the switches' clicks sound while the sound is on and not once it is off.
    const slid = (slider, y) => `press Canvas/Panel/${slider}/Slider\nslide 20 ${y}\nrelease\n`;
    const settle = 'wait 0.2\nload SettingsScene\nwait 0.6\n';
    const clicks = sitePut('web_clicks.script', settle + 'click Canvas/Panel/Vibration/Switch\nwait 0.3\n'.repeat(4));
    const cases = [
      { script: sitePut('web_music_off.script', settle + slid('Music', 382) + 'expect pref musicVolume 0\n'), sounds: true },
      { script: sitePut('web_sound_off.script', settle + slid('Sound', 294) + 'expect pref soundVolume 0\n'), sounds: false },
    ];
    for (const c of cases) {
      await playScript(p, `script=${c.script}`);
      await savesKept(p);
      await playScript(p, `script=${clicks}`);
      await waitFor(p, 'a second of sound', () => window.popstackAudio.blocks >= 44, undefined, 10000);
      const m = await p.evaluate(() => window.popstackAudio);
      expect((m.loud > 0) === c.sounds, `after ${c.script} the clicks are ${m.loud > 0 ? 'heard' : 'silent'}`);
    }
  } finally {
    await context.close();
  }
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
