// Plays the browser build in headless chromium, served from loopback: by
// touch on a phone-sized page and by mouse on a desktop-sized one.
// Usage: node tests/web/browser_test.mjs DIST   (playwright-core on NODE_PATH;
// the browser is chromium on PATH, or the one CHROMIUM names)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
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

// What a new build changes for a returning player: its service worker, under a cache name of its own.
function publishNewBuild() {
  const file = join(served, 'sw.js');
  const worker = readFileSync(file, 'utf8');
  const name = worker.match(/const CACHE = '([^']+)'/)[1];
  writeFileSync(file, worker.replace(name, `${name}-next`));
  return `${name}-next`;
}

// Every page error fails the test that opened the page.
function watchErrors(page) {
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  return errors;
}

async function dump(page) {
  return JSON.parse(await page.evaluate(() => window.tessarune.dump()));
}

const centre = ([x, y, width, height]) => ({ x: x + width / 2, y: y + height / 2 });

// Waits for a game in play: presses Play when the app opens on the menu, and
// follows the tutorial's hand when a first start shows it.
async function openGame(page, pointer) {
  await page.waitForFunction(() => window.tessarune && window.tessarune.dump() !== 'null', null, { timeout: 30000 });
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
    const finger = await fingerOn(page);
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

    // A reload closes the page as a player would and opens it again.
    await page.reload();
    let resumed = await openGame(page, finger);
    assert.deepEqual(shown(resumed), shown(placed));

    // A hidden page saves at once: a second tab, opened while the first is
    // still hidden, finds the move made just before hiding.
    const moved = await placeBlock(page, finger);
    assert.ok(moved.score > placed.score);
    await setHidden(page, true);
    await saved(page);
    const second = await context.newPage();
    const secondErrors = watchErrors(second);
    await second.goto(url);
    resumed = await openGame(second, await fingerOn(second));
    assert.deepEqual(shown(resumed), shown(moved));
    await second.close();
    assert.deepEqual(secondErrors, []);

    // Shown again, the first page plays on: its game was never lost.
    await setHidden(page, false);
    await page.waitForTimeout(300);
    assert.deepEqual(shown(await dump(page)), shown(moved));

    // After one visit the service worker has the files: offline, the game
    // still starts and shows the saved game.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await openGame(page, finger);
    await context.setOffline(true);
    await page.reload();
    resumed = await openGame(page, finger);
    assert.deepEqual(shown(resumed), shown(moved));

    // Back online, a new build replaces the cached files, and the saved game stays.
    await context.setOffline(false);
    const next = publishNewBuild();
    await page.reload();
    await page.waitForFunction(async (name) => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === name;
    }, next, { timeout: 15000 });
    await page.reload();
    resumed = await openGame(page, finger);
    assert.deepEqual(shown(resumed), shown(moved));
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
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
    const second = await context.newPage();
    await second.goto(url);
    assert.deepEqual(shown(await openGame(second, mouseOn(second))), shown(refused));
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});
