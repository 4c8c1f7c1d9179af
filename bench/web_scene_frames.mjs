// Every scene the player reaches by touch, in headless Chromium at a phone's size: the time
// the game's frame takes (update and drawing, measured in the page) and the frames a second
// the browser shows. The desktop's numbers are bench_scene_frames'.
// Usage: scripts/bench-web
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const buildDir = path.resolve(process.argv[2]);
const root = path.resolve(process.env.POPSTACK_ROOT);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'popstack-web-frames-'));
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const portFile = path.join(scratch, 'port');
const server = spawn('python3', [path.join(root, 'scripts/web_server.py'), buildDir, '--port', '0',
  '--port-file', portFile, '--quiet'], { stdio: 'inherit' });
while (!fs.existsSync(portFile) || !fs.readFileSync(portFile, 'utf8'))
  await new Promise((r) => setTimeout(r, 50));
const port = Number(fs.readFileSync(portFile, 'utf8'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args,
  userDataDir: path.join(scratch, 'profile'), defaultViewport: phone,
});
const page = await browser.newPage();
// As in tests/web: no Web Audio in headless Chromium here.
await page.evaluateOnNewDocument(() => { window.AudioContext = undefined; window.webkitAudioContext = undefined; });

const s = Math.min(phone.width / 540, phone.height / 960);
const tap = async (x, y) => {
  await page.touchscreen.tap((phone.width - 540 * s) / 2 + x * s, (phone.height - 960 * s) / 2 + y * s);
  await new Promise((r) => setTimeout(r, 100));
};
const scene = (name) => page.waitForFunction((n) => document.body.dataset.scene === n,
  { timeout: 60000 }, name);

async function measure(name) {
  await new Promise((r) => setTimeout(r, 1000));  // entrance animations settle
  const r = await page.evaluate(async () => {
    Module.popstackFrameMs = [];
    const t0 = performance.now();
    let frames = 0;
    await new Promise((done) => {
      const step = () => { frames++; if (performance.now() - t0 < 3000) requestAnimationFrame(step); else done(); };
      requestAnimationFrame(step);
    });
    const f = [...Module.popstackFrameMs].sort((a, b) => a - b);
    return { fps: frames / ((performance.now() - t0) / 1000), median: f[Math.floor(f.length / 2)],
      p95: f[Math.floor(f.length * 0.95)] };
  });
  console.log(`${name.padEnd(16)} frame median ${r.median.toFixed(2)} ms, p95 ${r.p95.toFixed(2)} ms, ` +
    `${r.fps.toFixed(1)} frames/s shown`);
}

await page.goto(`http://127.0.0.1:${port}/popstack.html`, { waitUntil: 'load' });
await scene('CCPAScene');
await measure('CCPAScene');
await tap(270, 630);
await scene('MainMenu');
await measure('MainMenu');
await tap(300, 584);
await scene('LevelSelection');
await measure('LevelSelection');
await tap(144, 341);
await scene('BubbleBoard');
await measure('BubbleBoard');
await browser.close();
server.kill();
fs.rmSync(scratch, { recursive: true, force: true });
