// A first look at the browser build in Debian's headless Chromium, on a
// phone-sized landscape screen with touch: the page loads, the splash draws,
// a tap goes through to the main menu, the save reaches the browser's
// storage and is still there after a reload, and the console shows no error.
// Also measures the first frame after navigation, the frame rate and the
// wasm time a frame takes.
//
// Usage: node smoke.mjs URL [OUT_DIR]   (scripts/web/smoke-test.sh serves the
// build and runs this). Exits 0 when every check passed, 1 otherwise.
// Only what the page itself could read is read: the screen, the console and
// its own IndexedDB.

import { chromium } from 'playwright-core';
import { accessSync, constants, mkdirSync, writeFileSync } from 'node:fs';
import { delimiter, join } from 'node:path';

const url = process.argv[2];
const outDir = process.argv[3] || '.';
if (!url) {
  console.error('usage: node smoke.mjs URL [OUT_DIR]');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const args = [
  '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  // WebGL on the CPU: without it headless Chromium offers no WebGL at all.
  '--enable-unsafe-swiftshader',
];
// Chromium's sandbox refuses to start as root.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');

// Debian's chromium from PATH (or $CHROMIUM): no browser is downloaded.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    const candidate = join(dir, 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {}
  }
  console.error('smoke.mjs: no chromium on PATH (apt-get install chromium)');
  process.exit(2);
}

// The save file as the browser stored it: emscripten's IDBFS keeps each file
// of the folder mounted at /data in the IndexedDB database named "/data".
function storedSave(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/data');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve(null);
        return;
      }
      const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get('/data/prefs.sqlite3');
      get.onerror = () => { db.close(); resolve(null); };
      get.onsuccess = () => {
        db.close();
        const e = get.result;
        resolve(e && e.contents ? Array.from(e.contents) : null);
      };
    };
  }));
}

// The share of pixels that differ between two PNG screenshots, decoded by
// the browser itself in a page of its own.
async function changedShare(helper, a, b) {
  return helper.evaluate(async ([a64, b64]) => {
    const pixels = async (b64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const ctx = c.getContext('2d');
      ctx.drawImage(img, 0, 0);
      return ctx.getImageData(0, 0, img.width, img.height).data;
    };
    const [p, q] = await Promise.all([pixels(a64), pixels(b64)]);
    if (p.length !== q.length) return 1;
    let changed = 0;
    for (let i = 0; i < p.length; i += 4) {
      const d = Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]);
      if (d > 48) changed++;
    }
    return changed / (p.length / 4);
  }, [a.toString('base64'), b.toString('base64')]);
}

// Frames drawn per second and the median wasm time of one, over `ms`.
function frameRate(page, ms) {
  return page.evaluate(async (ms) => {
    const f = window.__frames;
    const c0 = f.count, t0 = performance.now(), w0 = f.wasmMs.length;
    await new Promise((r) => setTimeout(r, ms));
    const wasm = f.wasmMs.slice(w0).sort((a, b) => a - b);
    return {
      fps: Math.round((f.count - c0) / ((performance.now() - t0) / 1000) * 10) / 10,
      wasmMsMedian: Math.round(wasm[Math.floor(wasm.length / 2)] * 1000) / 1000,
    };
  }, ms);
}

function isSqlite(bytes) {
  return !!bytes && Buffer.from(bytes.slice(0, 16)).toString('latin1') === 'SQLite format 3\0';
}

const failures = [];
let passed = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) passed++;
  else failures.push(what);
}

// Phone-sized landscape, with touch.
const viewport = { width: 844, height: 390 };
const browser = await chromium.launch({ executablePath: findChromium(), args, headless: true });
const report = {};
const consoleLines = [];
try {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  page.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));

  // The time from navigation to the first frame the game drew: the first
  // return of emscripten's main loop callback.
  await page.addInitScript(() => {
    window.__frames = { first: 0, count: 0, wasmMs: [] };
    let started = 0;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      set(m) {
        m.preMainLoop = () => { started = performance.now(); };
        m.postMainLoop = () => {
          const now = performance.now();
          if (!window.__frames.first) window.__frames.first = now;
          window.__frames.count++;
          window.__frames.wasmMs.push(now - started);
        };
        Object.defineProperty(window, 'Module', { value: m, writable: true, configurable: true });
      },
    });
  });

  const firstFrame = async () => {
    await page.waitForFunction(() => window.__frames.first > 0, null, { timeout: 30000 });
    return page.evaluate(() => Math.round(window.__frames.first));
  };
  await page.goto(url, { waitUntil: 'load' });
  report.firstFrameMs = await firstFrame();

  const canvas = page.locator('#canvas');
  const box = await canvas.boundingBox();
  check(box && Math.round(box.width) === viewport.width && Math.round(box.height) === viewport.height,
        `the canvas fills the ${viewport.width}x${viewport.height} screen`);

  // The splash shows its continue control after 3 s.
  await page.waitForTimeout(3500);
  await page.screenshot({ path: join(outDir, 'splash.png') });
  const splash = await canvas.screenshot();
  report.splash = await frameRate(page, 2000);
  const splashLater = await canvas.screenshot();

  // A tap in the middle of the screen leaves the splash for the main menu:
  // most of the picture changes, unlike the splash's own movement.
  await page.touchscreen.tap(viewport.width / 2, viewport.height / 2);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: join(outDir, 'menu.png') });
  const menu = await canvas.screenshot();
  const helper = await context.newPage();
  const byItself = await changedShare(helper, splash, splashLater);
  const byTap = await changedShare(helper, splashLater, menu);
  await helper.close();
  report.splashChangedByItself = Math.round(byItself * 1000) / 1000;
  report.changedByTap = Math.round(byTap * 1000) / 1000;
  check(byItself < 0.2 && byTap > 0.5, 'a tap on the splash brings up the main menu (most of the picture changes)');
  report.menu = await frameRate(page, 2000);

  // The menu's store has been filled with its first-run values; a quarter
  // of a second later they are in the browser's storage.
  const saved = await storedSave(page);
  check(isSqlite(saved), 'the save reached the browser\'s storage as an SQLite file');
  if (saved) writeFileSync(join(outDir, 'prefs-from-browser.sqlite3'), Buffer.from(saved));

  // A reload reads it back and starts again without a word of complaint.
  // (That the progress in it is what the game then shows needs a purchase
  // or a run, which a later test makes.)
  await page.reload({ waitUntil: 'load' });
  report.reloadFirstFrameMs = await firstFrame();
  await page.waitForTimeout(1000);
  const again = await storedSave(page);
  check(isSqlite(again) && again.length === saved.length, 'after a reload the game runs on and its stored save is intact');
  await page.screenshot({ path: join(outDir, 'after-reload.png') });

  const bad = consoleLines.filter((l) => /^(error|pageerror)/.test(l));
  check(bad.length === 0, 'the console shows no error' + (bad.length ? `:\n  ${bad.join('\n  ')}` : ''));
} catch (e) {
  check(false, `the page runs (${e.message.split('\n')[0]})`);
} finally {
  console.log('console:\n  ' + (consoleLines.join('\n  ') || '(nothing)'));
  console.log('measured: ' + JSON.stringify(report));
  await browser.close();
}
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
