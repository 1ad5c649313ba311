// Plays the browser build in Debian's headless Chromium, on a phone-sized
// screen with touch, the way a player would: the splash, a tap into the main
// menu, PLAY, a finger holding the accelerator, a second finger on the brake,
// a reload that keeps the coins earned and the run it cut short, the browser's back, a second tab, the
// turn screen when the phone is upright, and the page starting with no network after one
// visit, also after an update.
//
// Usage: node play.mjs SITE_DIR [OUT_DIR]   (scripts/web/browser-test.sh
// builds the site and runs this). It serves a copy of SITE_DIR on a free
// loopback port, so that it can stop the server and change the copy.
// Screenshots go to OUT_DIR. Exits 0 when every check passed, 1 otherwise.
//
// Only what a page itself can read is read: the canvas, the console, the
// page's storage and window.ridgelineStatus() (the game's --report, read
// only). Every press is a touch at a point of the screen; every wait is on
// what the game reports, never on a fixed time.

import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
import { accessSync, constants, cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const siteDir = process.argv[2];
const outDir = process.argv[3] || '.';
if (!siteDir) {
  console.error('usage: node play.mjs SITE_DIR [OUT_DIR]');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const serveScript = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'scripts', 'web', 'serve.py');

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
  console.error('play.mjs: no chromium on PATH (apt-get install chromium)');
  process.exit(2);
}

const args = [
  '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  // WebGL on the CPU: without it headless Chromium offers no WebGL at all.
  '--enable-unsafe-swiftshader',
  // A loaded machine must not make the browser throttle the page's timers.
  '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
];
// Chromium's sandbox refuses to start as root.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');

// --- the server, on a copy of the site

const site = mkdtempSync(join(tmpdir(), 'ridgeline-site-'));
cpSync(siteDir, site, { recursive: true });
let server = null;
async function startServer(port) {
  const child = spawn('python3', [serveScript, site, String(port)], { stdio: ['ignore', 'pipe', 'pipe'] });
  let err = '';
  child.stderr.on('data', (d) => { err += d; });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /^serving .* at (http\S+)$/m.exec(out);
      if (m) resolve(m[1]);
    });
    child.on('exit', (code) => reject(new Error(`the page server stopped (${code}): ${err.trim()}`)));
  });
  server = child;
  return url;
}
async function stopServer() {
  if (!server) return;
  const child = server;
  server = null;
  await new Promise((resolve) => {
    child.once('exit', resolve);
    child.kill();
  });
}

// --- checks

const failures = [];
let passed = 0;
function check(ok, what, detail) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${!ok && detail !== undefined ? ` (${detail})` : ''}`);
  if (ok) passed++;
  else failures.push(what);
  return ok;
}

// --- reading the game

// The game's report now, or null before the game has started.
function status(page) {
  return page.evaluate(() => (typeof window.ridgelineStatus === 'function' ? window.ridgelineStatus() : null));
}

// Waits until `test(status)` (a function's source, run in the page) holds;
// returns that status. Generous: a loaded machine is slow, not wrong.
async function until(page, test, what, timeout = 60000) {
  try {
    const handle = await page.waitForFunction((src) => {
      if (typeof window.ridgelineStatus !== 'function') return null;
      const s = window.ridgelineStatus();
      return new Function('s', `return (${src})(s);`)(s) ? s : null;
    }, test.toString(), { timeout, polling: 50 });
    return await handle.jsonValue();
  } catch (e) {
    const last = await status(page).catch(() => null);
    throw new Error(`gave up waiting for ${what}; the game shows ${last ? `${last.scene} at frame ${last.frames}` : 'nothing'}`);
  }
}

// The showing entry whose path ends in `/name`.
function entry(s, name) {
  return s.showing.find((e) => e.path === name || e.path.endsWith('/' + name));
}
function centre(r) {
  return { x: r.x + r.w / 2, y: r.y + r.h / 2 };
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
        resolve(e && e.contents ? Array.from(e.contents.slice(0, 16)) : null);
      };
    };
  }));
}

// --- fingers: touch points through the browser's own input, as a screen sends them

class Fingers {
  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map();  // id -> {x, y}
  }
  points() {
    return [...this.down].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 8, radiusY: 8, force: 1 }));
  }
  async press(id, at) {
    this.down.set(id, at);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
  }
  // The other fingers stay down.
  async lift(id) {
    const p = this.down.get(id);
    this.down.delete(id);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ x: p.x, y: p.y, id }] });
  }
  async tap(at) {
    await this.press(99, at);
    await this.lift(99);
  }
}

// Taps the centre of the button whose path ends in `name`, once it is there
// to be pressed; returns the status it was pressed in.
async function tapButton(page, fingers, name) {
  const s = await until(page, `(s) => { const e = s.showing.find((e) => e.path.endsWith('/${name}'));
                                       return e && e.drawn && e.interactable && e.reachable; }`,
                        `the button ${name} to be pressable`);
  await fingers.tap(centre(entry(s, name).rect));
  return s;
}

// The share of pixels that differ between two PNG screenshots, decoded by
// the browser itself.
async function changedShare(page, a, b) {
  return page.evaluate(async ([a64, b64]) => {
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

// --- the play

const landscape = { width: 844, height: 390 };
const portrait = { width: 390, height: 844 };
const ratio = 3;
const browser = await chromium.launch({ executablePath: findChromium(), args, headless: true });
const consoleLines = [];
const watch = (page, tag) => {
  page.on('console', (m) => consoleLines.push(`${tag} ${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => consoleLines.push(`${tag} pageerror: ${e.message}`));
};
try {
  let url = await startServer(0);
  const port = Number(new URL(url).port);
  const context = await browser.newContext({ viewport: landscape, deviceScaleFactor: ratio, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  watch(page, '[tab 1]');
  const fingers = new Fingers(await context.newCDPSession(page));

  await page.goto(url, { waitUntil: 'load' });
  let s = await until(page, (s) => s.scene === 'Splash' && s.frames > 0, 'the splash');
  const size = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { cssW: r.width, cssH: r.height, w: c.width, h: c.height };
  });
  check(Math.round(size.cssW) === landscape.width && Math.round(size.cssH) === landscape.height &&
        size.w === landscape.width * ratio && size.h === landscape.height * ratio,
        `the canvas fills the ${landscape.width}x${landscape.height} screen at ${ratio} pixels a point`,
        JSON.stringify(size));
  // The splash, then a tap on its continue control: the main menu.
  s = await until(page, (s) => s.showing.some((e) => e.path.endsWith('/ContinueButton') && e.interactable && e.reachable),
                  'the splash\'s continue control');
  const panel = entry(s, 'TouchPanel');
  check(panel && panel.rect.x >= 0 && panel.rect.y >= 0 && panel.rect.x + panel.rect.w <= landscape.width + 1 &&
        panel.rect.y + panel.rect.h <= landscape.height + 1 && panel.rect.h >= landscape.height - 1,
        'the game lays itself out on the canvas\'s own size', JSON.stringify(panel && panel.rect));
  const splash = await page.locator('#canvas').screenshot();
  await page.screenshot({ path: join(outDir, 'splash-844x390.png') });
  await tapButton(page, fingers, 'ContinueButton');
  s = await until(page, (s) => s.scene === 'MainMenu' && s.showing.some((e) => e.path.endsWith('/Start') && e.drawn),
                  'the main menu');
  check(true, 'a tap on the splash brings up the main menu');
  const menu = await page.locator('#canvas').screenshot();
  check(await changedShare(page, splash, menu) > 0.5, 'the canvas shows the main menu (most of the picture changes)');
  await page.screenshot({ path: join(outDir, 'menu-844x390.png') });
  const coinsAtStart = s.prefs.coins;

  // The first-run values reach the browser's storage a moment later.
  let saved = null;
  for (let i = 0; i < 100 && !saved; i++) {
    saved = await storedSave(page);
    if (!saved) await page.waitForTimeout(100);
  }
  check(saved && Buffer.from(saved).toString('latin1') === 'SQLite format 3\0',
        'the save reaches the browser\'s storage as an SQLite file');

  // PLAY, and a finger on the accelerator for five seconds of the game.
  await tapButton(page, fingers, 'Start');
  s = await until(page, (s) => s.scene === 'Gameplay' && s.run && s.showing.some((e) => e.path.endsWith('/AcceleratorPedal') && e.reachable),
                  'the run');
  check(true, 'PLAY starts a run');
  const gas = centre(entry(s, 'AcceleratorPedal').rect);
  const brake = centre(entry(s, 'BrakePedal').rect);
  const start = s;
  await fingers.press(1, gas);
  s = await until(page, `(s) => s.scene === 'Gameplay' && s.game_seconds >= ${start.game_seconds + 5}`, 'five seconds of driving');
  check(s.run.distance > start.run.distance + 5, 'a finger held on the accelerator for 5 s drives the vehicle on',
        `distance ${start.run.distance} -> ${s.run.distance}`);
  await page.screenshot({ path: join(outDir, 'run-844x390.png') });

  // A second finger on the brake while the first stays; then the first lifts
  // and the brake alone holds: the vehicle slows.
  await fingers.press(2, brake);
  const both = await until(page, `(s) => s.game_seconds >= ${s.game_seconds + 0.5}`, 'half a second with both pedals');
  await fingers.lift(1);
  const braking = await until(page, `(s) => s.game_seconds >= ${both.game_seconds + 1.5}`, 'a second and a half on the brake');
  check(braking.player.vx < both.player.vx - 1,
        'a second finger holds the brake while the first lets the accelerator go',
        `speed ${both.player.vx} -> ${braking.player.vx}`);
  await fingers.lift(2);

  // On again until the run has paid some coins; the page is reloaded the
  // moment the game has them, before any batch of writes has gone out.
  await fingers.press(1, gas);
  const earned = await until(page, `(s) => s.prefs.coins > ${coinsAtStart} || (s.run && s.run.death)`,
                             'coins picked up or paid', 120000);
  await fingers.lift(1);
  check(earned.prefs.coins > coinsAtStart, 'driving on earns coins', `coins ${coinsAtStart} -> ${earned.prefs.coins}`);
  await page.reload({ waitUntil: 'load' });
  s = await until(page, (s) => s.frames > 0, 'the game after the reload');
  check(s.prefs.coins >= earned.prefs.coins, 'after a reload the coins earned are still there',
        `${earned.prefs.coins} before, ${s.prefs.coins} after`);

  // The browser's back: in a run it leaves for the main menu (as the game's
  // back key does); in the main menu the page stays and plays on.
  // The reload cut the run short, as closing the tab does: it was kept as
  // the best run all the same, and the next run races its ghost.
  await tapButton(page, fingers, 'ContinueButton');
  await tapButton(page, fingers, 'Start');
  s = await until(page, (s) => s.scene === 'Gameplay', 'a second run');
  s = await until(page, `(s) => s.frames > ${s.frames + 30}`, 'the second run under way');
  check(s.showing.some((e) => e.path === 'Ghost' || e.path.startsWith('Ghost/')),
        'a run cut short by leaving the page is kept, and the next run races its ghost',
        s.showing.map((e) => e.path).filter((p) => /host/.test(p)).join(', ') || 'no ghost showing');
  await page.goBack({ waitUntil: 'commit' }).catch(() => null);
  s = await until(page, (s) => s.scene === 'MainMenu', 'the main menu after the browser\'s back');
  check(true, 'the browser\'s back in a run goes to the main menu');
  await page.keyboard.press('Escape');
  const later = await until(page, `(s) => s.frames > ${s.frames + 30}`, 'the menu to go on after Escape');
  check(later.scene === 'MainMenu' && page.url().startsWith(url), 'Escape in the main menu leaves the page playing');

  // A second tab of the game waits, saying why, and starts once the first closes.
  const second = await context.newPage();
  watch(second, '[tab 2]');
  await second.goto(url, { waitUntil: 'load' });
  const waiting = await second.waitForFunction(() => {
    const b = document.getElementById('status');
    return b && !b.hidden && /already open in another tab/.test(b.textContent) ? b.textContent : null;
  }, null, { timeout: 30000 }).then((h) => h.jsonValue()).catch(() => null);
  check(!!waiting && await status(second) === null, 'a second tab says the game is open in another tab and does not start',
        waiting);
  await second.screenshot({ path: join(outDir, 'second-tab-844x390.png') });
  const coinsInFirst = (await status(page)).prefs.coins;
  await page.close();
  s = await until(second, (s) => s.frames > 0, 'the second tab to start');
  check(s.prefs.coins === coinsInFirst, 'when the first tab closes, the second starts on its save',
        `${coinsInFirst} in the first, ${s.prefs.coins} in the second`);

  // Portrait: the canvas follows the screen, and the game asks for the phone
  // to be turned, on a card that fits the upright screen, with nothing of
  // the landscape screen drawn.
  await second.setViewportSize(portrait);
  s = await until(second, `(s) => s.showing.some((e) => e.path.startsWith('TurnScreen/') && e.path.endsWith('/Title') && e.drawn)`,
                  'the turn screen on the portrait screen');
  const tall = await second.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  check(tall[0] === portrait.width * ratio && tall[1] === portrait.height * ratio,
        'turned to portrait, the canvas follows the screen', JSON.stringify(tall));
  const card = s.showing.find((e) => e.path === 'TurnScreen/Card');
  const strays = s.showing.filter((e) => e.drawn && !e.path.startsWith('TurnScreen/')).map((e) => e.path);
  check(card && card.rect.x >= 0 && card.rect.x + card.rect.w <= portrait.width + 1 &&
        card.rect.y >= 0 && card.rect.y + card.rect.h <= portrait.height + 1 && strays.length === 0,
        'upright, the game shows its turn screen, fitted to the screen, and nothing else',
        JSON.stringify({ card: card && card.rect, strays }));
  await second.screenshot({ path: join(outDir, 'portrait-390x844.png') });
  await second.setViewportSize(landscape);

  // Offline: the worker has kept the game; with the server gone, it starts.
  const controlled = await second.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return !!navigator.serviceWorker.controller || (await navigator.serviceWorker.getRegistration()) !== undefined;
  });
  check(controlled, 'the page installs its offline worker');
  await second.reload({ waitUntil: 'load' });  // now certainly under the worker
  await until(second, (s) => s.frames > 0, 'the game under its worker');
  await stopServer();
  await context.setOffline(true);
  await second.reload({ waitUntil: 'load' });
  s = await until(second, (s) => s.scene === 'Splash' && s.frames > 30, 'the game offline');
  check(s.prefs.coins === coinsInFirst, 'with no network, a second load starts the game with its save');
  await second.screenshot({ path: join(outDir, 'offline-844x390.png') });

  // An update: a new build's worker replaces the kept copy with its own.
  await context.setOffline(false);
  const worker = readFileSync(join(site, 'sw.js'), 'utf8');
  const oldVersion = /const kVersion = '([^']+)'/.exec(worker)[1];
  writeFileSync(join(site, 'sw.js'), worker.replace(oldVersion, oldVersion + '-next'));
  url = await startServer(port);
  await second.reload({ waitUntil: 'load' });
  // The browser looks for a new worker on its own schedule; the page asks at
  // once, as a player's next start would.
  await second.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  const keptCopies = () => second.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('ridgeline-')));
  let kept = await keptCopies();
  for (let i = 0; i < 300 && !(kept.length === 1 && kept[0].endsWith('-next')); i++) {
    await second.waitForTimeout(100);
    kept = await keptCopies();
  }
  const workers = await second.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return r ? { active: r.active && r.active.scriptURL, waiting: !!r.waiting, installing: !!r.installing } : null;
  });
  check(kept.length === 1 && kept[0].endsWith('-next'), 'a new build\'s worker replaces the kept copy',
        JSON.stringify({ kept, workers }));
  await second.reload({ waitUntil: 'load' });
  await until(second, (s) => s.frames > 0, 'the game after the update');

  // The browser's back in the main menu, where the desktop game quits: the
  // page goes back to where the player came from, with the save kept.
  const fingers2 = new Fingers(await context.newCDPSession(second));
  await tapButton(second, fingers2, 'ContinueButton');
  s = await until(second, (s) => s.scene === 'MainMenu', 'the main menu in the second tab');
  await second.goBack({ waitUntil: 'commit' }).catch(() => null);
  const left = await second.waitForURL((u) => !u.href.startsWith(url), { timeout: 30000 }).then(() => true, () => false);
  check(left, 'the browser\'s back in the main menu goes back to the page before the game', second.url());
  await second.close();

  // Consoles from here on show errors on purpose.
  const bad = consoleLines.filter((l) => / (error|pageerror): /.test(l));
  check(bad.length === 0, 'the console shows no error', bad.join('\n  '));

  // A save the browser cannot read: the page says so, the game plays without
  // saving, and the stored progress is still there on the next start.
  const blind = await context.newPage();
  await blind.addInitScript(() => {
    indexedDB.open = () => { throw new DOMException('refused by the test', 'UnknownError'); };
  });
  await blind.goto(url, { waitUntil: 'load' });
  s = await until(blind, (s) => s.frames > 30, 'the game with an unreadable save');
  const notice = await blind.evaluate(() => [...document.querySelectorAll('.notice')].map((n) => n.textContent).join(' '));
  check(/cannot read its saved game/.test(notice), 'an unreadable save is said on the page, and the game plays', notice);
  await blind.close();
  const after = await context.newPage();
  await after.goto(url, { waitUntil: 'load' });
  s = await until(after, (s) => s.frames > 0, 'the game once the save can be read again');
  check(s.prefs.coins === coinsInFirst, 'the stored progress outlives a visit that could not read it',
        `${coinsInFirst} stored, ${s.prefs.coins} now`);
  await after.close();

  // A browser that gives the page no canvas to draw on: a message on the page.
  const bare = await browser.newContext({ viewport: landscape, deviceScaleFactor: ratio, hasTouch: true, isMobile: true,
                                          serviceWorkers: 'block' });
  const broken = await bare.newPage();
  await broken.addInitScript(() => { HTMLCanvasElement.prototype.getContext = () => null; });
  await broken.goto(url, { waitUntil: 'load' });
  const said = await broken.waitForFunction(() => {
    const b = document.getElementById('status');
    return b && !b.hidden && b.className === 'message' ? b.textContent : null;
  }, null, { timeout: 30000 }).then((h) => h.jsonValue()).catch(() => null);
  check(!!said && /Ridgeline (stopped|could not start)/.test(said), 'a fault that stops the game is said on the page', said);
  await broken.screenshot({ path: join(outDir, 'fault-844x390.png') });
  await bare.close();
} catch (e) {
  check(false, `the page plays (${e.message.split('\n')[0]})`);
} finally {
  console.log('console:\n  ' + (consoleLines.join('\n  ') || '(nothing)'));
  await browser.close();
  await stopServer();
  rmSync(site, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
