// Measures the browser build against its budgets, in Debian's headless
// Chromium with WebGL on the CPU (SwiftShader), on a phone-sized landscape
// screen: the time from navigation to the first frame the game draws (a
// fresh visit each time, nothing cached), the download (gzip -9 of every
// file the page fetches to start, and of all the offline copy keeps), the
// frame rate and the wasm time of a frame in the splash, the menu and a run
// with a finger on the accelerator. Prints one line per figure and, last, all
// of them as JSON. A benchmark: it fails only when the page does not run.
//
// Usage: node bench.mjs URL SITE_DIR [RUNS]   (scripts/web/bench.sh)

import { chromium } from 'playwright-core';
import { accessSync, constants, readFileSync } from 'node:fs';
import { delimiter, join } from 'node:path';
import { gzipSync } from 'node:zlib';

const [url, siteDir, runsArg] = process.argv.slice(2);
if (!url || !siteDir) {
  console.error('usage: node bench.mjs URL SITE_DIR [RUNS]');
  process.exit(2);
}
const runs = Number(runsArg || 5);
// Device pixels per CSS pixel (RIDGELINE_BENCH_RATIO, default 2): the
// software renderer's cost grows with the canvas's pixels.
const ratio = Number(process.env.RIDGELINE_BENCH_RATIO || 2);

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    try {
      accessSync(join(dir, 'chromium'), constants.X_OK);
      return join(dir, 'chromium');
    } catch {}
  }
  console.error('bench.mjs: no chromium on PATH (apt-get install chromium)');
  process.exit(2);
}
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
              '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
};
const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(s.length * q))] : NaN;
};
const round = (x, d = 2) => Math.round(x * 10 ** d) / 10 ** d;

// --- download: what the page fetches to start, and what the offline worker keeps
const kb = (file) => gzipSync(readFileSync(join(siteDir, file)), { level: 9 }).length;
const worker = readFileSync(join(siteDir, 'sw.js'), 'utf8');
const kept = JSON.parse(/const kFiles = (\[[^\]]*\])/.exec(worker)[1].replace(/'/g, '"')).filter((f) => f !== './');
const atStart = ['index.html', 'ridgeline.js', 'ridgeline.wasm', 'ridgeline.data', 'icon-192.png'];
const sum = (files) => files.reduce((n, f) => n + kb(f), 0);
const result = {
  ratio,
  downloadStartMB: round(sum(atStart) / 1e6, 3),
  downloadAllMB: round(sum([...new Set([...kept, 'sw.js', 'icon-512.png'])]) / 1e6, 3),
  files: Object.fromEntries([...new Set([...kept, 'sw.js', 'icon-512.png'])].map((f) => [f, kb(f)])),
};

// Every return of the game's frame callback: when, and how long the wasm took.
const instrument = () => {
  window.__frames = { first: 0, times: [], wasmMs: [] };
  let started = 0;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    set(m) {
      m.preMainLoop = () => { started = performance.now(); };
      m.postMainLoop = () => {
        const now = performance.now();
        if (!window.__frames.first) window.__frames.first = now;
        window.__frames.times.push(now);
        window.__frames.wasmMs.push(now - started);
      };
      Object.defineProperty(window, 'Module', { value: m, writable: true, configurable: true });
    },
  });
};

const browser = await chromium.launch({ executablePath: findChromium(), args, headless: true });
const viewport = { width: 844, height: 390 };
try {
  // --- first frame, a fresh visit each time
  const firsts = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext({ viewport, deviceScaleFactor: ratio, hasTouch: true, isMobile: true,
                                               serviceWorkers: 'block' });
    const page = await context.newPage();
    await page.addInitScript(instrument);
    await page.goto(url, { waitUntil: 'commit' });
    await page.waitForFunction(() => window.__frames && window.__frames.first > 0, null, { timeout: 60000 });
    // performance.now() counts from the navigation's start.
    firsts.push(await page.evaluate(() => window.__frames.first));
    await context.close();
  }
  result.firstFrameMsMedian = Math.round(median(firsts));
  result.firstFrameMsAll = firsts.map(Math.round);

  // --- frame rate and wasm time: splash, menu, a run
  const context = await browser.newContext({ viewport, deviceScaleFactor: ratio, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.addInitScript(instrument);
  await page.goto(url);
  const cdp = await context.newCDPSession(page);
  const status = () => page.evaluate(() => (window.ridgelineStatus ? window.ridgelineStatus() : null));
  const until = async (test) => (await page.waitForFunction(`(() => { const s = window.ridgelineStatus && window.ridgelineStatus();
    return s && (${test})(s) ? s : null; })()`, null, { timeout: 60000, polling: 50 })).jsonValue();
  const touch = async (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const tapAt = async (r) => {
    const p = { x: r.x + r.w / 2, y: r.y + r.h / 2, id: 7 };
    await touch('touchStart', [p]);
    await touch('touchEnd', [p]);
  };
  const measure = async (name, ms) => {
    const [c0, w0] = await page.evaluate(() => [window.__frames.times.length, window.__frames.wasmMs.length]);
    await page.waitForTimeout(ms);
    const f = await page.evaluate(([c0, w0]) => ({ times: window.__frames.times.slice(c0), wasm: window.__frames.wasmMs.slice(w0) }), [c0, w0]);
    const span = (f.times[f.times.length - 1] - f.times[0]) / 1000;
    result[name] = { fps: round((f.times.length - 1) / span, 1), wasmMsMedian: round(median(f.wasm), 3),
                     wasmMsP95: round(quantile(f.wasm, 0.95), 3), frames: f.times.length };
  };
  let s = await until((s) => s.showing.some((e) => e.path.endsWith('/ContinueButton') && e.reachable));
  await measure('splash', 3000);
  await tapAt(s.showing.find((e) => e.path.endsWith('/ContinueButton')).rect);
  s = await until((s) => s.scene === 'MainMenu' && s.showing.some((e) => e.path.endsWith('/Start') && e.reachable));
  await measure('menu', 3000);
  await tapAt(s.showing.find((e) => e.path.endsWith('/Start')).rect);
  s = await until((s) => s.scene === 'Gameplay' && s.showing.some((e) => e.path.endsWith('/AcceleratorPedal') && e.reachable));
  const gas = s.showing.find((e) => e.path.endsWith('/AcceleratorPedal')).rect;
  await touch('touchStart', [{ x: gas.x + gas.w / 2, y: gas.y + gas.h / 2, id: 1 }]);
  await measure('gameplay', 5000);
  result.gameplayDistance = round((await status()).run.distance, 1);
} finally {
  await browser.close();
}

console.log(`${viewport.width}x${viewport.height} at ${ratio} pixels a point`);
console.log(`first frame after navigation: ${result.firstFrameMsMedian} ms median of ${runs} (${result.firstFrameMsAll.join(', ')}); budget 1000 ms`);
console.log(`download to start: ${result.downloadStartMB} MB gzipped; all the offline copy keeps, with the large icon: ${result.downloadAllMB} MB; budget 1.5 MB`);
for (const name of ['splash', 'menu', 'gameplay']) {
  const r = result[name];
  console.log(`${name}: ${r.fps} fps, wasm ${r.wasmMsMedian} ms a frame (median; p95 ${r.wasmMsP95} ms) over ${r.frames} frames`);
}
console.log(JSON.stringify(result));
