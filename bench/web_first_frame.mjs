// Time from navigation to the first presented frame of the browser build in headless
// Chromium, beside a bare SDL2 page built the same way (bench_bare_page) that presents one
// frame, each in a fresh browser context (no cache, no service worker). Prints both medians
// and their ratio (the budget is 1.5), then the page's total download.
// Usage: scripts/bench-web (builds, serves build-web and runs this and web_scene_frames.mjs)
import path from 'node:path';
import { noAudio, phone, serveAndLaunch } from './web_bench_browser.mjs';

const buildDir = path.resolve(process.argv[2]);
const runs = Number(process.env.RUNS || 7);

// Notes when the canvas is first drawn on (2D or WebGL), and the frame after it: presented.
// The game's first frame is the launch screen; the first screen drawn whole (the splash with
// its pictures) is presented at the animation frame after the game's first own frame ends.
const probe = () => {
  window.__firstDraw = 0;
  const screen = () => {
    const f = window.Module && window.Module.popstackFrameMs;
    if (f && f.length) window.__screen = performance.now();
    else requestAnimationFrame(screen);
  };
  requestAnimationFrame(screen);
  const mark = () => {
    if (window.__firstDraw) return;
    window.__firstDraw = performance.now();
    requestAnimationFrame(() => { window.__presented = performance.now(); });
  };
  const wrap = (proto, names) => {
    for (const n of names) {
      const f = proto[n];
      if (!f) continue;
      proto[n] = function (...a) { mark(); return f.apply(this, a); };
    }
  };
  wrap(CanvasRenderingContext2D.prototype, ['putImageData', 'drawImage', 'fillRect']);
  wrap(WebGLRenderingContext.prototype, ['drawArrays', 'drawElements', 'clear']);
  if (window.WebGL2RenderingContext)
    wrap(WebGL2RenderingContext.prototype, ['drawArrays', 'drawElements', 'clear']);
};

const { port, browser, close } = await serveAndLaunch(buildDir, 'popstack-web-bench-');

async function firstFrame(page) {
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  await tab.setViewport(phone);
  await tab.evaluateOnNewDocument(probe);
  await tab.evaluateOnNewDocument(noAudio);
  let bytes = 0;
  tab.on('response', async (r) => {
    const len = Number(r.headers()['content-length'] || 0);
    bytes += len;
  });
  await tab.goto(`http://127.0.0.1:${port}/${page}`, { waitUntil: 'load' });
  await tab.waitForFunction(() => window.__presented, { timeout: 120000, polling: 10 });
  const ms = await tab.evaluate(() => window.__presented);
  let screenMs = 0;
  if (page.startsWith('popstack')) {
    await tab.waitForFunction(() => window.__screen, { timeout: 120000, polling: 10 });
    screenMs = await tab.evaluate(() => window.__screen);
  }
  await context.close();
  return { ms, bytes, screenMs };
}

const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const bare = [], game = [], screen = [];
let gameBytes = 0;
await firstFrame('bench_bare_page.html');  // warm the server and the browser
for (let i = 0; i < runs; i++) {
  bare.push((await firstFrame('bench_bare_page.html')).ms);
  const g = await firstFrame('popstack.html');
  game.push(g.ms);
  screen.push(g.screenMs);
  gameBytes = g.bytes;
  console.log(`run ${i + 1}: bare page ${bare[i].toFixed(0)} ms, game ${game[i].toFixed(0)} ms, ` +
    `first screen ${screen[i].toFixed(0)} ms`);
}
const ratio = median(game) / median(bare);
console.log(`first presented frame: bare SDL2 page ${median(bare).toFixed(0)} ms, PopStack ` +
  `${median(game).toFixed(0)} ms, ratio ${ratio.toFixed(2)} (budget 1.5)`);
console.log(`first screen drawn whole (the splash with its pictures): ` +
  `${median(screen).toFixed(0)} ms, ${(median(screen) / median(bare)).toFixed(2)} times the bare page`);
console.log(`page download: ${(gameBytes / 1048576).toFixed(2)} MiB (budget 12 MiB)`);
await close();
