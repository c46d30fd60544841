// What a browser case is made of: the registry of cases, each run in every
// engine (browser_test.mjs), and the steps a player takes through a tab of
// any engine (engines.mjs): open the game, place a block, reload, hide.
import assert from 'node:assert/strict';

import { PHONE } from './engines.mjs';
import { openSite } from './site.mjs';

export const cases = [];

// A case runs in every engine unless `engines` names some: a case that needs
// what only those engines' drivers do. `run(h)` gets the engine, the build's
// folder and `h.note(text)`, which prints a line under the case's name.
export function browserCase(name, run, { engines } = {}) {
  cases.push({ name, run, engines });
}

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls fn(arg) in the page until it returns something true, and returns
// that. Each poll is awaited, so that an async fn is waited for as well.
export async function waitUntil(tab, fn, arg, { timeout = 10000, what = String(fn) } = {}) {
  const end = Date.now() + timeout;
  let lastError = null;
  for (;;) {
    try {
      const value = await tab.evaluate(fn, arg);
      if (value) return value;
      lastError = null;
    } catch (error) {
      lastError = error;  // the page may be between two documents
    }
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}${lastError ? ` (${lastError.message})` : ''}`);
    await pause(100);
  }
}

export async function dump(tab) {
  return JSON.parse(await tab.evaluate(() => window.tessarune.dump()));
}

export const centre = ([x, y, width, height]) => ({ x: x + width / 2, y: y + height / 2 });

// The game shows its first picture: a tap or key before it is dropped, since
// the player could not see what it would press.
const isGameShown = () => {
  const text = window.tessarune && window.tessarune.dump();
  return !!text && text !== 'null' && !!JSON.parse(text).pictureCurrent;
};
export const waitForGame = (tab) => waitUntil(tab, isGameShown, null, { timeout: 30000, what: 'the game\'s first picture' });

// Waits for a game in play: presses Play when the app opens on the menu, and
// follows the tutorial's hand when a first start shows it.
export async function openGame(tab, pointer) {
  await waitForGame(tab);
  for (let tries = 0; tries < 100; ++tries) {
    const state = await dump(tab);
    const hand = state && state.tutorial && state.tutorial.hand;
    if (!state) {
      // A tab that has just been given the game is still opening it.
    } else if (state.scene === 'Main' && state.layout.controls.play) {
      await pointer.tap(centre(state.layout.controls.play));
    } else if (state.scene === 'Game' && hand) {
      const finger = await tab.evaluate(([h, [r, c]]) => window.tessarune.fingerFor(h, r, c), [hand.fromHolder, hand.to]);
      await pointer.drag(finger.from, finger.to);
      await pause(1500);  // the clear, and the next board's deal
    } else if (state.scene === 'Game' && !state.tutorial && state.holders && state.holders.some((h) => h)) {
      return state;
    }
    await pause(200);
  }
  assert.fail('no game came into play');
}

// For cases about something else: the game starts without the tutorial.
export async function skipTutorial(tab) {
  await waitForGame(tab);
  await tab.evaluate(() => window.tessarune.set('isTutorial', 1));
}

const filled = (board) => board.join('').replace(/\./g, '').length;

// Drags the first dealt block to the first of the free cells where it lands;
// returns the dump after the drop.
export async function placeBlock(tab, pointer, cells = [[4, 4], [0, 0], [0, 5], [5, 0], [7, 7]]) {
  const before = await dump(tab);
  for (const [row, col] of cells.filter(([r, c]) => before.board[r][c] === '.')) {
    // A dropped block that did not fit may still be on its way back.
    const finger = await waitUntil(tab, ([r, c]) => {
      const holders = JSON.parse(window.tessarune.dump()).holders || [];
      const holder = holders.findIndex((h) => h);
      return holder >= 0 && window.tessarune.fingerFor(holder, r, c);
    }, [row, col], { timeout: 5000, what: 'a block to drag' });
    await pointer.drag(finger.from, finger.to);
    await pause(300);
    const now = await dump(tab);
    if (filled(now.board) > filled(before.board) || now.score > before.score) return now;
  }
  assert.fail('no drag placed a block');
}

// Waits until what the game wrote has reached IndexedDB.
export const saved = (tab) => tab.evaluate(() => window.tessarune.whenSaved().then(() => true));

// The page is told that it is hidden the way a browser tells it when the tab
// goes to the background (a driver keeps every tab it drives visible).
export async function setHidden(tab, hidden) {
  await tab.evaluate((isHidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => isHidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (isHidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

export const shown = (state) => ({ board: state.board, score: state.score, bestScore: state.bestScore });

export const isVisible = (tab, selector) => tab.evaluate((s) => {
  const element = document.querySelector(s);
  return !!element && !element.hidden && element.getClientRects().length > 0 &&
         getComputedStyle(element).visibility !== 'hidden';
}, selector);

export const waitForVisible = (tab, selector, timeout = 10000) =>
  waitUntil(tab, (s) => {
    const element = document.querySelector(s);
    return !!element && !element.hidden && element.getClientRects().length > 0;
  }, selector, { timeout, what: `${selector} on screen` });

// What the page logged of the given types so far (errors and what it threw, by default).
export async function logged(tab, types = ['error', 'exception']) {
  if (tab.gather) await tab.gather();
  return tab.log.filter((entry) => types.includes(entry.type)).map((entry) => entry.text);
}

// Pixels of the page that differ between two screenshots, outside a box (CSS
// pixels, grown by a pixel for its smoothed edges), if one is given. Decoded
// by the page's own image decoder.
export async function differingPixels(tab, shots, box = null) {
  return tab.evaluate(async ({ shots, box }) => {
    const pixels = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = document.createElement('canvas');
      canvas.width = bitmap.width;
      canvas.height = bitmap.height;
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [a, b] = await Promise.all(shots.map(pixels));
    const scale = a.width / innerWidth;
    const [x0, y0, x1, y1] = box ? [box[0] - 1, box[1] - 1, box[0] + box[2] + 1, box[1] + box[3] + 1].map((v) => v * scale)
                                 : [0, 0, 0, 0];
    let count = 0;
    for (let y = 0; y < a.height; ++y)
      for (let x = 0; x < a.width; ++x) {
        if (x >= x0 && x < x1 && y >= y0 && y < y1) continue;
        const i = 4 * (y * a.width + x);
        count += a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2];
      }
    return count;
  }, { shots: shots.map((shot) => shot.toString('base64')), box });
}

// Runs a click that makes the page load anew, and waits for the new document's game.
export async function clickAndWaitForReload(tab, selector) {
  await tab.evaluate(() => { window.__tessaruneOld = true; });
  await tab.click(selector);
  await waitUntil(tab, () => !window.__tessaruneOld && !!window.tessarune && window.tessarune.dump() !== 'null', null,
                  { timeout: 30000, what: 'the page loaded anew' });
}

// A site of its own (site.mjs options) and a session on it, for one case:
// no case sees another's saved game. `run({site, session, open})`, where
// open(url?) opens a tab there.
export async function visit(h, { device = PHONE, ...siteOptions }, run) {
  const site = await openSite(h.dist, siteOptions);
  const session = await h.engine.session(device);
  try {
    const open = async (at = site.url) => {
      const tab = await session.tab();
      await tab.goto(at);
      return tab;
    };
    await run({ site, session, open });
  } finally {
    await session.close().catch(() => {});
    site.close();
  }
}
