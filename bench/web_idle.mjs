// What the browser build costs at rest, in headless chromium: WebGL calls and
// draw calls a second, and the share of time the page's main thread is busy,
// on the menu and on the game screen, and while a block is dragged over the
// board, for a phone and a desktop page.
// Usage: node bench/web_idle.mjs DIST [SECONDS]   (playwright-core on NODE_PATH;
// the browser is chromium on PATH, or the one CHROMIUM names)
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';

import { startStaticServer } from '../scripts/static_server.mjs';

const { chromium } = createRequire(import.meta.url)('playwright-core');
const dist = process.argv[2];
const seconds = Number(process.argv[3] || 10);
const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
              '--disable-quic'];
const PROFILES = {
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  desktop: { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 },
};

// Counts every call on the page's WebGL contexts; draws are the calls that
// paint (clear, drawArrays, drawElements and their kin).
function countWebGlCalls() {
  const counts = { calls: 0, draws: 0 };
  window.webGlCounts = counts;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, attributes) {
    const gl = getContext.call(this, type, attributes);
    if (!gl || !/webgl/.test(type) || gl.isCounted) return gl;
    gl.isCounted = true;
    for (const name of Object.getOwnPropertyNames(Object.getPrototypeOf(gl))) {
      const method = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(gl), name).value;
      if (typeof method !== 'function' || name === 'constructor') continue;
      const isDraw = name === 'clear' || name.startsWith('draw');
      gl[name] = function (...values) {
        ++counts.calls;
        if (isDraw) ++counts.draws;
        return method.apply(this, values);
      };
    }
    return gl;
  };
}

const dump = async (page) => JSON.parse(await page.evaluate(() => window.tessarune.dump()));
const centre = ([x, y, width, height]) => ({ x: x + width / 2, y: y + height / 2 });

async function tap(page, at) {
  await page.mouse.click(at.x, at.y);
}

// Opens a game past the tutorial, as a returning player's Play does: a
// tutorial played through ends on a hint whose hand moves until the first drop.
async function openGame(page) {
  await page.evaluate(() => window.tessarune.set('isTutorial', 1));
  for (let tries = 0; tries < 150; ++tries) {
    const state = await dump(page);
    if (state.scene === 'Main' && state.layout.controls.play) {
      await tap(page, centre(state.layout.controls.play));
    } else if (state.scene === 'Game' && !state.tutorial && state.holders && state.holders.some((h) => h)) {
      return;
    }
    await page.waitForTimeout(200);
  }
  throw new Error('no game came into play');
}

// A pointer as the profile has it: a finger sent as touch events on the
// phone, the mouse on the desktop.
function pointerOn(page, cdp, profile) {
  if (!profile.hasTouch)
    return { down: async (at) => { await page.mouse.move(at.x, at.y); await page.mouse.down(); },
             move: (at) => page.mouse.move(at.x, at.y), up: () => page.mouse.up() };
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  return { down: (at) => touch('touchStart', [at]), move: (at) => touch('touchMove', [at]), up: () => touch('touchEnd', []) };
}

// Holds the first dealt block and sweeps it between its holder and the
// board's middle at about 60 moves a second until the moment comes, then lets
// it go over its holder, where it flies back.
async function dragUntil(page, pointer, until) {
  const state = await dump(page);
  const holder = state.holders.findIndex((h) => h);
  const finger = await page.evaluate((h) => window.tessarune.fingerFor(h, 4, 4), holder);
  if (!finger) throw new Error('the dealt block does not fit the middle of the board');
  const along = (k) => ({ x: finger.from.x + (finger.to.x - finger.from.x) * k, y: finger.from.y + (finger.to.y - finger.from.y) * k });
  await pointer.down(finger.from);
  for (let i = 0; Date.now() < until; ++i) {
    const phase = (i % 120) / 60;
    await pointer.move(along(phase < 1 ? phase : 2 - phase));
    await page.waitForTimeout(16);
  }
  await pointer.move(finger.from);
  await pointer.up();
}

// What the page costs over the next seconds, while the activity runs.
async function measure(page, cdp, activity = (until) => page.waitForTimeout(until - Date.now())) {
  const taskSeconds = async () =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = { ...(await page.evaluate(() => window.webGlCounts)), task: await taskSeconds(), at: Date.now() };
  await activity(before.at + seconds * 1000);
  const after = { ...(await page.evaluate(() => window.webGlCounts)), task: await taskSeconds(), at: Date.now() };
  const wall = (after.at - before.at) / 1000;
  return {
    webGlCallsPerSecond: ((after.calls - before.calls) / wall).toFixed(1),
    drawCallsPerSecond: ((after.draws - before.draws) / wall).toFixed(1),
    mainThreadBusy: `${((100 * (after.task - before.task)) / wall).toFixed(1)} %`,
  };
}

const server = await startStaticServer(dist, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath, args });
try {
  for (const [name, profile] of Object.entries(PROFILES)) {
    const context = await browser.newContext(profile);
    await context.addInitScript(countWebGlCalls);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    await page.goto(url);
    await page.waitForFunction(() => window.tessarune && window.tessarune.dump() !== 'null', null, { timeout: 60000 });
    await page.waitForTimeout(5000);  // the menu settles
    console.log(name, 'menu at rest', JSON.stringify(await measure(page, cdp)));
    await openGame(page);
    await page.waitForTimeout(15000);  // the deal settles and the advert strip comes in
    console.log(name, 'game screen at rest', JSON.stringify(await measure(page, cdp)));
    const pointer = pointerOn(page, cdp, profile);
    console.log(name, 'dragging a block', JSON.stringify(await measure(page, cdp, (until) => dragUntil(page, pointer, until))));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
