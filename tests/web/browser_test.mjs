// Plays the browser build in headless chromium, served from loopback: by
// touch on a phone-sized page and by mouse on a desktop-sized one.
// Usage: node tests/web/browser_test.mjs DIST   (playwright-core on NODE_PATH;
// the browser is chromium on PATH, or the one CHROMIUM names)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test, after, before } from 'node:test';

import { startStaticServer } from '../../scripts/static_server.mjs';

const { chromium } = createRequire(import.meta.url)('playwright-core');
const dist = process.argv[2] || process.env.TESSARUNE_WEB_DIST;
const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
// Without these chromium keeps dialling out, and this machine refuses it.
const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
              '--disable-quic'];
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const DESKTOP = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 };

// A copy of the build is served, so that a test can put a newer build in its place.
let served;
let server;
let url;
before(async () => {
  assert.ok(dist, 'usage: node tests/web/browser_test.mjs DIST');
  served = mkdtempSync(join(tmpdir(), 'tessarune-served-'));
  cpSync(dist, served, { recursive: true });
  server = await startStaticServer(served, 0);
  url = `http://127.0.0.1:${server.address().port}/`;
});
after(() => {
  server.close();
  rmSync(served, { recursive: true, force: true });
});

// Puts new text in a served file; its precompressed copies would still hold the old.
function rewrite(file, text) {
  writeFileSync(file, text);
  rmSync(`${file}.br`, { force: true });
  rmSync(`${file}.gz`, { force: true });
}

// What a new build changes for a returning player: its service worker, under a cache name of its own.
function publishNewBuild(folder = served) {
  const file = join(folder, 'sw.js');
  const worker = readFileSync(file, 'utf8');
  const name = worker.match(/const CACHE = '([^']+)'/)[1];
  rewrite(file, worker.replace(name, `${name}-next`));
  return `${name}-next`;
}

// Every page error, and every error the console shows, fails the test that opened the page.
function watchErrorsInto(page, errors) {
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
  return errors;
}
const watchErrors = (page) => watchErrorsInto(page, []);

// Ends the page's renderer at once, as a phone ends a tab in the background:
// no event reaches the page.
async function killPage(page) {
  const crashed = page.waitForEvent('crash');
  const cdp = await page.context().newCDPSession(page);
  cdp.send('Page.crash').catch(() => {});
  await crashed;
  await page.close();
}

async function dump(page) {
  return JSON.parse(await page.evaluate(() => window.tessarune.dump()));
}

const centre = ([x, y, width, height]) => ({ x: x + width / 2, y: y + height / 2 });

// The game shows its first picture: a tap or key before it is dropped, since
// the player could not see what it would press.
const isGameShown = () => {
  const text = window.tessarune && window.tessarune.dump();
  return !!text && text !== 'null' && !!JSON.parse(text).pictureCurrent;
};
const waitForGame = (page) => page.waitForFunction(isGameShown, null, { timeout: 30000 });

// Waits for a game in play: presses Play when the app opens on the menu, and
// follows the tutorial's hand when a first start shows it.
async function openGame(page, pointer) {
  await waitForGame(page);
  for (let tries = 0; tries < 100; ++tries) {
    const state = await dump(page);
    const hand = state.tutorial && state.tutorial.hand;
    if (state.scene === 'Main' && state.layout.controls.play) {
      await pointer.tap(centre(state.layout.controls.play));
    } else if (state.scene === 'Game' && hand) {
      const finger = await page.evaluate(([h, [r, c]]) => window.tessarune.fingerFor(h, r, c), [hand.fromHolder, hand.to]);
      await pointer.drag(finger.from, finger.to);
      await page.waitForTimeout(1500);  // the clear, and the next board's deal
    } else if (state.scene === 'Game' && !state.tutorial && state.holders && state.holders.some((h) => h)) {
      return state;
    }
    await page.waitForTimeout(200);
  }
  assert.fail('no game came into play');
}

// A finger on the touch screen, sent as the browser's own touch events.
async function fingerOn(page) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  return {
    async drag(from, to) {
      await touch('touchStart', [from]);
      for (let i = 1; i <= 12; ++i)
        await touch('touchMove', [{ x: from.x + (to.x - from.x) * i / 12, y: from.y + (to.y - from.y) * i / 12 }]);
      await touch('touchEnd', []);
    },
    async tap(at) {
      await touch('touchStart', [at]);
      await touch('touchEnd', []);
    },
    // The system takes the touch away (a call comes in, a gesture of its own).
    async cancel(at) {
      await touch('touchStart', [at]);
      await touch('touchCancel', []);
    },
  };
}

function mouseOn(page) {
  return {
    async drag(from, to) {
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: 12 });
      await page.mouse.up();
    },
    tap: (at) => page.mouse.click(at.x, at.y),
  };
}

const filled = (board) => board.join('').replace(/\./g, '').length;

// Drags the first dealt block to the first of the free cells where it lands;
// returns the dump after the drop.
async function placeBlock(page, pointer, cells = [[4, 4], [0, 0], [0, 5], [5, 0], [7, 7]]) {
  const before = await dump(page);
  for (const [row, col] of cells.filter(([r, c]) => before.board[r][c] === '.')) {
    // A dropped block that did not fit may still be on its way back.
    const handle = await page.waitForFunction(([r, c]) => {
      const holders = JSON.parse(window.tessarune.dump()).holders || [];
      const holder = holders.findIndex((h) => h);
      return holder >= 0 && window.tessarune.fingerFor(holder, r, c);
    }, [row, col], { timeout: 5000 });
    const finger = await handle.jsonValue();
    await pointer.drag(finger.from, finger.to);
    await page.waitForTimeout(300);
    const now = await dump(page);
    if (filled(now.board) > filled(before.board) || now.score > before.score) return now;
  }
  assert.fail('no drag placed a block');
}

// Waits until what the game wrote has reached IndexedDB.
const saved = (page) => page.evaluate(() => window.tessarune.whenSaved());

// Headless chromium keeps every page visible, so the page is told that it is
// hidden the way a browser tells it when the tab goes to the background.
async function setHidden(page, hidden) {
  await page.evaluate((isHidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => isHidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (isHidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const shown = (state) => ({ board: state.board, score: state.score, bestScore: state.bestScore });

test('phone: touch places a block; reload, a hidden page and an offline start keep the game', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'tessarune-browser-'));
  const context = await chromium.launchPersistentContext(profile, { executablePath, args, ...PHONE });
  try {
    let page = context.pages()[0] || (await context.newPage());
    const errors = watchErrors(page);
    await page.goto(url);
    let finger = await fingerOn(page);
    await openGame(page, finger);

    // The canvas covers the page, at the screen's pixel density.
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, css: [c.clientWidth, c.clientHeight] };
    });
    assert.deepEqual(canvas.css, [390, 844]);
    assert.deepEqual([canvas.width, canvas.height], [390 * 3, 844 * 3]);

    const placed = await placeBlock(page, finger);
    assert.ok(placed.score > 0 && placed.bestScore === placed.score, `score ${placed.score}, best ${placed.bestScore}`);
    await saved(page);

    // A touch the system cancels moves nothing, and the console stays clear.
    const holder = placed.holders.findIndex((h) => h);
    await finger.cancel(centre(placed.layout.holders[Math.max(0, holder)]));
    await page.waitForTimeout(300);
    assert.deepEqual(shown(await dump(page)), shown(placed));

    // A reload closes the page as a player would and opens it again.
    await page.reload();
    let resumed = await openGame(page, finger);
    assert.deepEqual(shown(resumed), shown(placed));

    // Hidden, the page saves at once; shown again, it plays on.
    const moved = await placeBlock(page, finger);
    assert.ok(moved.score > placed.score);
    await setHidden(page, true);
    await saved(page);
    await setHidden(page, false);
    await page.waitForTimeout(300);
    assert.deepEqual(shown(await dump(page)), shown(moved));

    // A hidden page may be ended with no warning: a tab opened after the
    // first was hidden and killed finds the move made just before hiding.
    await setHidden(page, true);
    await saved(page);
    await killPage(page);
    page = await context.newPage();
    watchErrorsInto(page, errors);
    await page.goto(url);
    finger = await fingerOn(page);
    resumed = await openGame(page, finger);
    assert.deepEqual(shown(resumed), shown(moved));

    // After one visit the service worker has the files: offline, the game
    // still starts and shows the saved game.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await openGame(page, finger);
    await context.setOffline(true);
    await page.reload();
    resumed = await openGame(page, finger);
    assert.deepEqual(shown(resumed), shown(moved));

    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

// Pixels of the page that differ between two screenshots, outside a box (CSS
// pixels, grown by a pixel for its smoothed edges). Decoded by the page's own
// image decoder.
async function differingOutside(page, shots, box) {
  return page.evaluate(async ({ shots, box, scale }) => {
    const pixels = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [a, b] = await Promise.all(shots.map(pixels));
    const [x0, y0, x1, y1] = [box[0] - 1, box[1] - 1, box[0] + box[2] + 1, box[1] + box[3] + 1].map((v) => v * scale);
    let count = 0;
    for (let y = 0; y < a.height; ++y)
      for (let x = 0; x < a.width; ++x) {
        if (x >= x0 && x < x1 && y >= y0 && y < y1) continue;
        const i = 4 * (y * a.width + x);
        count += a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2];
      }
    return count;
  }, { shots: shots.map((shot) => shot.toString('base64')), box, scale: PHONE.deviceScaleFactor });
}

test('phone: the layer that shows a change over the canvas alters the page only where it lies', async () => {
  const browser = await chromium.launch({ executablePath, args });
  try {
    const page = await (await browser.newContext(PHONE)).newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.tessarune && window.tessarune.dump() !== 'null', null, { timeout: 30000 });
    await page.evaluate(() => window.tessarune.set('isTutorial', 1));
    await openGame(page, await fingerOn(page));
    // The deal's last frames change only the holders, which the layer shows.
    await page.waitForTimeout(2000);
    const box = await page.evaluate(() => {
      const layer = document.getElementById('layer');
      const r = layer.getBoundingClientRect();
      return layer.hidden ? null : [r.x, r.y, r.width, r.height];
    });
    assert.ok(box, 'the game screen at rest shows its last change in the layer');
    const withLayer = await page.screenshot();
    await page.evaluate(() => { document.getElementById('layer').style.visibility = 'hidden'; });
    const withoutLayer = await page.screenshot();
    assert.equal(await differingOutside(page, [withLayer, withoutLayer], box), 0);
  } finally {
    await browser.close();
  }
});

test('desktop: a mouse drag places a block, and a reload keeps it', async () => {
  const browser = await chromium.launch({ executablePath, args });
  try {
    const context = await browser.newContext(DESKTOP);
    const page = await context.newPage();
    const errors = watchErrors(page);
    await page.goto(url);
    const mouse = mouseOn(page);
    await openGame(page, mouse);
    const placed = await placeBlock(page, mouse);
    assert.ok(placed.bestScore > 0);
    await saved(page);
    await page.reload();
    assert.deepEqual(shown(await openGame(page, mouse)), shown(placed));

    // A write IndexedDB refuses (a full disk) is made whole by the next save.
    const warnings = [];
    page.on('console', (message) => message.type() === 'warning' && warnings.push(message.text()));
    await page.evaluate(() => {
      window.realPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = () => { throw new DOMException('no room', 'QuotaExceededError'); };
    });
    const refused = await placeBlock(page, mouse);
    assert.ok(refused.bestScore > placed.bestScore);
    await saved(page);
    assert.ok(warnings.some((w) => w.includes('could not be written')), 'the refusal was noticed');
    await page.evaluate(() => { IDBObjectStore.prototype.put = window.realPut; });
    await setHidden(page, true);
    await saved(page);
    // A second tab plays only once the player asks it to.
    const second = await context.newPage();
    await second.goto(url);
    await second.click('#play-here');
    assert.deepEqual(shown(await openGame(second, mouseOn(second))), shown(refused));
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});

// A context of its own for each case, so that no case sees another's saved game.
async function withPhone(run, { init, arg } = {}) {
  const browser = await chromium.launch({ executablePath, args });
  try {
    const context = await browser.newContext(PHONE);
    if (init) await context.addInitScript(init, arg);
    await run(context);
  } finally {
    await browser.close();
  }
}

async function openPage(context, at = url) {
  const page = await context.newPage();
  const errors = watchErrors(page);
  await page.goto(at);
  return { page, errors, finger: await fingerOn(page) };
}

// For cases about something else: the game starts without the tutorial.
async function skipTutorial(page) {
  await waitForGame(page);
  await page.evaluate(() => window.tessarune.set('isTutorial', 1));
}

test('two tabs: the second shows the notice, "Play here" moves the game, and the tab left behind writes nothing', async () => {
  for (const mode of ['locks', 'no locks']) {
    // Without the lock manager the tabs ask each other over a channel.
    const init = mode === 'no locks' ? () => { delete Navigator.prototype.locks; } : undefined;
    await withPhone(async (context) => {
      const a = await openPage(context);
      await skipTutorial(a.page);
      await openGame(a.page, a.finger);
      await saved(a.page);
      const b = await openPage(context);
      await b.page.waitForSelector('#elsewhere', { state: 'visible' });
      assert.equal(await b.page.textContent('#elsewhere p'), 'Tessarune is open in another tab', mode);
      assert.equal((await dump(b.page)).tab, 'elsewhere', mode);

      // The first tab plays on until the second asks for the game. The
      // player switches between them: a tab behind the other gets frames
      // only once a second.
      await a.page.bringToFront();
      const moved = await placeBlock(a.page, a.finger);
      assert.equal(moved.tab, 'playing', mode);
      await b.page.bringToFront();
      await b.page.click('#play-here');
      await a.page.waitForSelector('#elsewhere', { state: 'visible' });
      assert.equal((await dump(a.page)).tab, 'elsewhere', mode);
      const taken = await openGame(b.page, b.finger);
      assert.deepEqual(shown(taken), shown(moved), mode);
      assert.equal(taken.tab, 'playing', mode);

      // The tab left behind saves nothing more, not even when it is hidden.
      const movedInB = await placeBlock(b.page, b.finger);
      await saved(b.page);
      await setHidden(a.page, true);
      await saved(a.page);
      await b.page.reload();
      assert.deepEqual(shown(await openGame(b.page, b.finger)), shown(movedInB), mode);

      // "Play here" in the first tab brings the game back there, as the second left it.
      await a.page.bringToFront();
      await setHidden(a.page, false);
      await Promise.all([a.page.waitForEvent('load'), a.page.click('#play-here')]);
      assert.deepEqual(shown(await openGame(a.page, await fingerOn(a.page))), shown(movedInB), mode);
      await b.page.waitForSelector('#elsewhere', { state: 'visible' });
      assert.deepEqual([...a.errors, ...b.errors], [], mode);
    }, { init });
  }
});

test('an update from a host that sends Last-Modified and no Cache-Control reaches the page on its menu, and the saved game stays', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'tessarune-host-'));
  cpSync(dist, folder, { recursive: true });
  // Files published a day ago: the browser's cache takes them as fresh for hours.
  const dayAgo = new Date(Date.now() - 24 * 3600 * 1000);
  for (const name of readdirSync(folder)) utimesSync(join(folder, name), dayAgo, dayAgo);
  const host = await startStaticServer(folder, 0, { asMostHostsDo: true });
  try {
    await withPhone(async (context) => {
      const { page, errors, finger } = await openPage(context, `http://127.0.0.1:${host.address().port}/`);
      await openGame(page, finger);
      const placed = await placeBlock(page, finger);
      await saved(page);
      await page.evaluate(() => navigator.serviceWorker.ready);

      const marker = '<!-- the next build -->';
      const page0 = readFileSync(join(folder, 'index.html'), 'utf8');
      rewrite(join(folder, 'index.html'), page0.replace('</body>', `${marker}</body>`));
      publishNewBuild(folder);
      // One reload opens the menu and looks for the new worker; once it has
      // the new files the page loads them by itself. A page busy drawing may
      // wait a minute for the browser to look.
      await page.reload();
      let html = '';
      for (let waited = 0; waited < 100 && !html.includes(marker); ++waited) {
        await page.waitForTimeout(1000);
        html = await page.content().catch(() => '');
      }
      assert.ok(html.includes(marker), 'the new build is on the page');
      assert.deepEqual(shown(await openGame(page, finger)), shown(placed));
      assert.deepEqual(errors, []);
    });
  } finally {
    host.close();
    rmSync(folder, { recursive: true, force: true });
  }
});

// What the page asks of the phone, recorded in window.calls: storage
// persistence, vibration, the share sheet, the clipboard, the wake lock.
function stubPhone({ canShareFiles = false, clipboard = 'works' } = {}) {
  const calls = (window.calls = { persist: 0, vibrate: [], share: [], clipboard: [], wakeLock: [] });
  navigator.storage.persisted = () => Promise.resolve(false);
  navigator.storage.persist = () => { calls.persist++; return Promise.resolve(true); };
  navigator.vibrate = (pattern) => { calls.vibrate.push(pattern); return true; };
  navigator.canShare = (data) => canShareFiles && Array.isArray(data.files);
  // Each shared file as the browser's own decoder reads it (0 by 0 when it cannot).
  const picture = (f) => createImageBitmap(f).then((b) => [b.width, b.height], () => [0, 0]);
  navigator.share = async (data) => {
    const files = await Promise.all((data.files || []).map(async (f) => ({ name: f.name, type: f.type, size: f.size,
                                                                          picture: await picture(f) })));
    calls.share.push({ title: data.title, text: data.text, files });
  };
  // The clipboard answers half a second later.
  const writeText = (text) => new Promise((resolve, reject) => setTimeout(() => {
    calls.clipboard.push(text);
    if (clipboard === 'works') resolve();
    else reject(new DOMException('refused', 'NotAllowedError'));
  }, 500));
  Object.defineProperty(navigator, 'clipboard', { configurable: true, value: { writeText } });
  const request = () => {
    const sentinel = new EventTarget();
    sentinel.release = () => { calls.wakeLock.push('released'); return Promise.resolve(); };
    calls.wakeLock.push('held');
    return Promise.resolve(sentinel);
  };
  Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: { request } });
}

const calls = (page) => page.evaluate(() => window.calls);

test('storage persistence is asked once, with the first saved game', async () => {
  await withPhone(async (context) => {
    const { page, errors, finger } = await openPage(context);
    const logged = [];
    page.on('console', (message) => logged.push(message.text()));
    await page.waitForFunction(() => window.tessarune.dump() !== 'null');
    await page.waitForTimeout(500);
    assert.equal((await calls(page)).persist, 0, 'not before a game is saved');
    await openGame(page, finger);
    await placeBlock(page, finger);
    await placeBlock(page, finger);
    await saved(page);
    assert.equal((await calls(page)).persist, 1);
    assert.ok(logged.includes('tessarune: storage persistence granted'), logged.join('\n'));
    assert.deepEqual(errors, []);
  }, { init: stubPhone });
});

test('share: the system sheet with the picture where files can be shared, else the clipboard and a toast once it answered', async () => {
  const cases = [
    { name: 'share sheet', canShareFiles: true, toast: null },
    { name: 'clipboard', canShareFiles: false, clipboard: 'works', toast: 'Link copied' },
    { name: 'clipboard refused', canShareFiles: false, clipboard: 'fails', toast: 'Could not copy the link' },
  ];
  for (const c of cases) {
    await withPhone(async (context) => {
      const { page, errors, finger } = await openPage(context);
      await waitForGame(page);
      const menu = await dump(page);
      await finger.tap(centre(menu.layout.controls.share));
      await page.waitForTimeout(250);
      assert.equal((await dump(page)).toast, null, `${c.name}: nothing is said before the clipboard answers`);
      await page.waitForTimeout(750);
      const { share, clipboard } = await calls(page);
      assert.equal((await dump(page)).toast, c.toast, c.name);
      if (c.canShareFiles) {
        assert.equal(share.length, 1, c.name);
        assert.deepEqual(share[0].files.map((f) => [f.name, f.type]), [['share.png', 'image/png']]);
        assert.ok(share[0].files[0].size > 1000 && /https?:\/\//.test(share[0].text), JSON.stringify(share[0]));
        assert.deepEqual(share[0].files[0].picture, [512, 512], 'the picture decodes');
        assert.ok(share[0].files[0].size < 16 * 1024, `compressed: ${share[0].files[0].size} bytes`);
        assert.deepEqual(clipboard, []);
      } else {
        assert.deepEqual(share, [], c.name);
        assert.equal(clipboard.length, 1, c.name);
      }
      assert.deepEqual(errors, [], c.name);
    }, { init: stubPhone, arg: c });
  }
});

// Holder 0 holds a single square; row 9 lacks only its first cell.
async function setUpOneMoveFromAClear(page) {
  const row = Array.from({ length: 9 }, (_, i) => `9-${i + 1}=2`).join('|');
  await page.evaluate((cells) => {
    window.tessarune.set('isTutorial', 1);
    window.tessarune.set('previousScore', 5);
    window.tessarune.set('previousSlot', cells);
    window.tessarune.set('previousBlocks', '0={"type":[],"totalBlocks":0,"colorID":4,"blockID":1}');
  }, row);
  await saved(page);
}

test('vibration: a clear buzzes while the Settings switch is on, and not once it is off', async () => {
  await withPhone(async (context) => {
    const { page, errors, finger } = await openPage(context);
    for (const isOn of [true, false]) {
      await page.waitForFunction(() => JSON.parse(window.tessarune.dump() || 'null')?.scene === 'Main');
      await waitForGame(page);
      if (!isOn) {
        for (const control of ['settings', 'vibration', 'close-settings']) {
          await finger.tap(centre((await dump(page)).layout.controls[control]));
          await page.waitForTimeout(600);
        }
        assert.equal((await dump(page)).store._isVibration, 0);
      }
      await setUpOneMoveFromAClear(page);
      await page.reload();
      await openGame(page, finger);
      const target = await page.evaluate(() => window.tessarune.fingerFor(0, 9, 0));
      await finger.drag(target.from, target.to);
      await page.waitForFunction(() => JSON.parse(window.tessarune.dump()).board[9] === '..........', null,
                                 { timeout: 5000 });
      assert.deepEqual((await calls(page)).vibrate, isOn ? [[30]] : []);
      await page.keyboard.press('Escape');  // back to the menu
    }
    assert.deepEqual(errors, []);
  }, { init: stubPhone });
});

test('the screen stays awake while a game runs, and the menu offers installation until the app is installed', async () => {
  await withPhone(async (context) => {
    const { page, errors, finger } = await openPage(context);
    await skipTutorial(page);
    const isInstallShown = () => page.isVisible('#install');
    const offerInstall = () => page.evaluate(() => {
      const offer = new Event('beforeinstallprompt', { cancelable: true });
      offer.prompt = () => { window.calls.prompted = (window.calls.prompted || 0) + 1; return Promise.resolve(); };
      offer.userChoice = Promise.resolve({ outcome: 'accepted' });
      window.dispatchEvent(offer);
    });
    assert.equal(await isInstallShown(), false, 'no offer yet');
    await offerInstall();
    assert.equal(await isInstallShown(), true, 'offered on the menu');

    await openGame(page, finger);
    assert.equal(await isInstallShown(), false, 'not over a game');
    assert.deepEqual((await calls(page)).wakeLock, ['held']);
    await finger.tap(centre((await dump(page)).layout.controls.pause));
    await page.waitForTimeout(600);
    await finger.tap(centre((await dump(page)).layout.controls.resume));
    await page.waitForTimeout(600);
    await setHidden(page, true);
    await page.waitForTimeout(300);
    await setHidden(page, false);
    await page.waitForTimeout(300);
    assert.deepEqual((await calls(page)).wakeLock, ['held', 'released', 'held', 'released', 'held'], 'pause and hiding let go');
    // The pause panel's Menu button leaves the game: the menu keeps no lock.
    await finger.tap(centre((await dump(page)).layout.controls.pause));
    await page.waitForTimeout(600);
    await finger.tap(centre((await dump(page)).layout.controls.menu));
    await page.waitForFunction(() => JSON.parse(window.tessarune.dump()).scene === 'Main', null, { timeout: 10000 });
    await page.waitForTimeout(500);
    assert.deepEqual((await calls(page)).wakeLock.slice(5), ['released'], 'the menu holds none');

    assert.equal(await isInstallShown(), true, 'offered on the menu again');
    await page.click('#install');
    assert.equal((await calls(page)).prompted, 1);
    assert.equal(await isInstallShown(), false, 'a prompt opens once');
    await offerInstall();
    await page.evaluate(() => window.dispatchEvent(new Event('appinstalled')));
    assert.equal(await isInstallShown(), false, 'installed');
    assert.deepEqual(errors, []);
  }, { init: stubPhone });
});

test('a daily link opens that day\'s board; a day to come, a malformed or an absurd one opens the menu with nothing broken', async () => {
  await withPhone(async (context) => {
    const { page, errors } = await openPage(context);
    await skipTutorial(page);
    // The page's own calendar day, as the game reads it.
    const today = await page.evaluate(() => {
      const now = new Date();
      const two = (n) => String(n).padStart(2, '0');
      return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
    });
    for (const value of ['2999-01-01', '2027-02-30', '0000-01-01', 'today', `${today}x`, '%E2%80%8B' + today]) {
      await page.goto(`${url}?daily=${value}`);
      await page.waitForFunction(() => window.tessarune && window.tessarune.dump() !== 'null', null, { timeout: 30000 });
      await page.waitForTimeout(1500);
      const state = await dump(page);
      assert.equal(state.scene, 'Main', value);
      assert.equal(state.daily, null, value);
      assert.ok(state.layout.controls.daily && state.layout.controls.play, `the menu works after ${value}`);
    }
    await page.goto(`${url}?daily=${today}`);
    await page.waitForFunction(() => JSON.parse(window.tessarune.dump() || 'null')?.scene === 'Game', null, { timeout: 30000 });
    await page.waitForTimeout(1500);
    const state = await dump(page);
    assert.deepEqual(state.daily, { date: today, bestToday: 0 });
    assert.ok(state.holders.every((h) => h), 'the day\'s first set is dealt');
    assert.deepEqual(errors, []);
  });
});
