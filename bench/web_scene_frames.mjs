// Every scene the player reaches by touch, in headless Chromium at a phone's size: the time
// the game's frame takes (update and drawing, measured in the page) and the frames a second
// the browser shows. The desktop's numbers are bench_scene_frames'.
// Usage: scripts/bench-web
import path from 'node:path';
import { noAudio, phone, serveAndLaunch } from './web_bench_browser.mjs';

const buildDir = path.resolve(process.argv[2]);
const { port, browser, close } = await serveAndLaunch(buildDir, 'popstack-web-frames-');
const page = await browser.newPage();
await page.setViewport(phone);
await page.evaluateOnNewDocument(noAudio);

const s = Math.min(phone.width / 540, phone.height / 960);
const tap = async (x, y) => {
  await page.touchscreen.tap((phone.width - 540 * s) / 2 + x * s, (phone.height - 960 * s) / 2 + y * s);
  await new Promise((r) => setTimeout(r, 100));
};
const scene = (name) => page.waitForFunction((n) => document.body.dataset.scene === n,
  { timeout: 60000 }, name);

async function measure(name, settleMs = 1000, on = page) {
  await new Promise((r) => setTimeout(r, settleMs));  // entrance animations settle
  const r = await on.evaluate(async () => {
    Module.popstackFrameMs = [];  // (the bare page keeps no times)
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
  const times = r.median === undefined ? 'no game frame' :
    `frame median ${r.median.toFixed(2)} ms, p95 ${r.p95.toFixed(2)} ms`;
  console.log(`${name.padEnd(16)} ${times}, ${r.fps.toFixed(1)} frames/s shown`);
}

// The floor: a bare SDL2 page that clears and presents a frame of the same size at every
// display frame. What it shows is what the browser shows a page this size at all.
{
  const bareContext = await browser.createBrowserContext();
  const bare = await bareContext.newPage();
  await bare.setViewport(phone);
  await bare.goto(`http://127.0.0.1:${port}/bench_bare_page.html?loop`, { waitUntil: 'load' });
  await bare.waitForFunction(() => window.Module && Module.calledRun, { timeout: 60000 });
  await measure('bare page', 1000, bare);
  await bareContext.close();
}

await page.goto(`http://127.0.0.1:${port}/popstack.html${process.env.RENDERER ? '?renderer=' + process.env.RENDERER : ''}`, { waitUntil: 'load' });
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

// The runner, from a scripted start in a fresh context of its own (a first visit): the level
// runs while it is measured.
const runnerContext = await browser.createBrowserContext();
const runner = await runnerContext.newPage();
await runner.setViewport(phone);
await runner.evaluateOnNewDocument(noAudio);
await runner.goto(`http://127.0.0.1:${port}/popstack.html?script=web_runner.script&seed=4${process.env.RENDERER ? '&renderer=' + process.env.RENDERER : ''}`,
  { waitUntil: 'load' });
await runner.waitForFunction(() => (document.body.dataset.script || 'running') !== 'running',
  { timeout: 120000 });
const state = await runner.evaluate(() => document.body.dataset.script);
if (state !== 'passed') throw new Error(`the runner's script: ${state}`);
await measure('Game (runner)', 0, runner);
await runnerContext.close();
await close();
