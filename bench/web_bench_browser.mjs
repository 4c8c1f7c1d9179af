// What the browser build's benchmarks share: the build served on a free loopback port and a
// headless Chromium at a phone's size with a profile of its own, both in a fresh scratch
// directory that close() removes.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// As in tests/web: no Web Audio in headless Chromium here.
export const noAudio = () => { window.AudioContext = undefined; window.webkitAudioContext = undefined; };

export async function serveAndLaunch(buildDir, scratchPrefix) {
  const root = path.resolve(process.env.POPSTACK_ROOT);
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), scratchPrefix));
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
  const close = async () => {
    await browser.close();
    server.kill();
    fs.rmSync(scratch, { recursive: true, force: true });
  };
  return { port, browser, close };
}
