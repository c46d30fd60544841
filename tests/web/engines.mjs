// The three browser engines behind one small driver, so that a browser case
// is written once and runs in each: chromium through playwright-core, Firefox
// ESR through puppeteer-core over WebDriver BiDi, and WebKitGTK through its
// WebKitWebDriver with selenium-webdriver. Firefox and WebKit run headed in a
// virtual X display of their own: headless Firefox has no WebGL here.
//
// An engine opens sessions (storage of their own, as a fresh profile); a
// session opens tabs. A tab evaluates functions in the page (awaiting what
// they return), drives a finger and a mouse in CSS pixels of the page, and
// gathers what the page logs. What an engine's driver cannot do is said in
// `limits`, and a case that needs it tells the reader instead of skipping.
import { execFileSync, spawn } from 'node:child_process';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);

export const PHONE = { width: 390, height: 844, scale: 3, isTouch: true };
export const DESKTOP = { width: 1280, height: 800, scale: 1, isTouch: false };

const which = (name) => execFileSync('sh', ['-c', `command -v ${name} || true`], { encoding: 'utf8' }).trim();
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const round = ({ x, y }) => ({ x: Math.round(x), y: Math.round(y) });

// The steps of a drag, from the press to the release.
const path = (from, to, steps = 12) => Array.from({ length: steps }, (_, i) => ({
  x: from.x + (to.x - from.x) * (i + 1) / steps, y: from.y + (to.y - from.y) * (i + 1) / steps }));

// What a page logged and what it threw, for the engines whose driver reports
// neither; the site puts this first in the page (site.mjs).
export function recordConsole() {
  const seen = (window.__tessaruneConsole = []);
  for (const [method, type] of [['log', 'log'], ['warn', 'warning'], ['error', 'error']]) {
    const original = console[method].bind(console);
    console[method] = (...parts) => { seen.push({ type, text: parts.map(String).join(' ') }); original(...parts); };
  }
  window.addEventListener('error', (event) => seen.push({ type: 'exception', text: String(event.message) }));
  window.addEventListener('unhandledrejection', (event) => seen.push({ type: 'exception', text: String(event.reason) }));
}

// What this process started ends with it, even when a case throws past its cleanup.
const children = new Set();
process.on('exit', () => { for (const child of children) child.kill(); });
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(128 + (signal === 'SIGINT' ? 2 : 15)));
function start(command, args, options) {
  const child = spawn(command, args, options);
  children.add(child);
  child.once('exit', () => children.delete(child));
  return child;
}

// A virtual display for the headed engines, started once.
let display = null;
async function xDisplay() {
  if (display) return display.name;
  const server = start('Xvfb', ['-displayfd', '1', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp'],
                       { stdio: ['ignore', 'pipe', 'ignore'] });
  const number = await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.once('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
    server.stdout.once('data', (data) => resolve(String(data).trim()));
  });
  display = { server, name: `:${number}` };
  return display.name;
}
export function stopDisplay() {
  if (display) display.server.kill();
  display = null;
}

// chromium: touch through its protocol's touch events; a tab can be ended
// the way a phone ends a tab in the background.
// What a playwright page and a puppeteer page do alike, under the names the cases use.
const pageActions = (page) => ({
  goto: (url) => page.goto(url).then(() => {}),
  reload: () => page.reload().then(() => {}),
  evaluate: (fn, arg) => page.evaluate(fn, arg),
  front: () => page.bringToFront(),
  click: (selector) => page.click(selector),
  key: (name) => page.keyboard.press(name),
  screenshot: () => page.screenshot().then((shot) => Buffer.from(shot)),
  close: () => page.close(),
});

async function chromium() {
  const { chromium: driver } = require('playwright-core');
  const executablePath = process.env.CHROMIUM || which('chromium');
  // Without these chromium keeps dialling out, and this machine refuses it.
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
                '--disable-quic'];
  const browser = await driver.launch({ executablePath, args });
  return {
    name: 'chromium',
    limits: {},
    close: () => browser.close(),
    async session(device) {
      const context = await browser.newContext({
        viewport: { width: device.width, height: device.height }, deviceScaleFactor: device.scale,
        isMobile: device.isTouch, hasTouch: device.isTouch });
      return {
        close: () => context.close(),
        async tab() {
          const page = await context.newPage();
          const log = [];
          page.on('pageerror', (error) => log.push({ type: 'exception', text: error.message }));
          page.on('console', (message) => log.push({ type: message.type(), text: message.text() }));
          const cdp = await context.newCDPSession(page);
          const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
          return {
            log,
            ...pageActions(page),
            async kill() {
              const crashed = page.waitForEvent('crash');
              cdp.send('Page.crash').catch(() => {});
              await crashed;
              await page.close();
            },
            finger: {
              async drag(from, to) {
                await touch('touchStart', [from]);
                for (const at of path(from, to)) await touch('touchMove', [at]);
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
            },
            mouse: {
              async drag(from, to) {
                await page.mouse.move(from.x, from.y);
                await page.mouse.down();
                await page.mouse.move(to.x, to.y, { steps: 12 });
                await page.mouse.up();
              },
              tap: (at) => page.mouse.click(at.x, at.y),
            },
          };
        },
      };
    },
  };
}

// Firefox ESR: real touch events through BiDi's touch pointer; a user
// context of its own for each session.
async function firefox() {
  const puppeteer = require('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox', protocol: 'webDriverBiDi', headless: false,
    executablePath: process.env.FIREFOX || which('firefox-esr') || which('firefox'),
    env: { ...process.env, DISPLAY: await xDisplay() },
  });
  return {
    name: 'firefox',
    limits: { kill: 'no way to end a tab without its events through WebDriver BiDi' },
    close: () => browser.close(),
    async session(device) {
      const context = await browser.createBrowserContext();
      return {
        close: () => context.close(),
        async tab() {
          const page = await context.newPage();
          await page.setViewport({ width: device.width, height: device.height, deviceScaleFactor: device.scale });
          const log = [];
          page.on('pageerror', (error) => log.push({ type: 'exception', text: error.message }));
          page.on('console', (message) => log.push({ type: message.type().replace(/^warn$/, 'warning'),
                                                     text: message.text() }));
          const pointer = (input) => ({
            async drag(from, to) {
              await input.start(from);
              for (const at of path(from, to)) await input.move(at);
              await input.end();
            },
            async tap(at) {
              await input.start(at);
              await input.end();
            },
          });
          return {
            log,
            ...pageActions(page),
            finger: pointer({
              start: ({ x, y }) => page.touchscreen.touchStart(x, y),
              move: ({ x, y }) => page.touchscreen.touchMove(x, y),
              end: () => page.touchscreen.touchEnd(),
            }),
            mouse: pointer({
              start: async ({ x, y }) => { await page.mouse.move(x, y); await page.mouse.down(); },
              move: ({ x, y }) => page.mouse.move(x, y),
              end: () => page.mouse.up(),
            }),
          };
        },
      };
    },
  };
}

// WebKitGTK: a WebDriver session is a browser of its own with ephemeral
// storage. Its driver sends no touch events (a touch pointer arrives as a
// mouse), reports no console messages, sets no pixel density, and ends no
// tab by force.
async function webkit() {
  const { Builder, By, Capabilities, Key } = require('selenium-webdriver');
  const { Origin, Pointer } = require('selenium-webdriver/lib/input');
  const DISPLAY = await xDisplay();
  const port = 20000 + Math.floor(Math.random() * 20000);
  // A session's browser may still be closing when the next session begins.
  const server = start(process.env.WEBKIT_WEBDRIVER || 'WebKitWebDriver', [`--port=${port}`, '--replace-on-new-session'],
                       { stdio: 'ignore', env: { ...process.env, DISPLAY } });
  const binary = process.env.WEBKIT_BROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
  const capabilities = new Capabilities({ browserName: 'MiniBrowser',
                                          'webkitgtk:browserOptions': { binary, args: ['--automation'] } });
  const connect = async () => {
    for (let tries = 0; ; ++tries) {
      try {
        const made = new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities(capabilities).build();
        return await Promise.race([made, pause(60000).then(() => {
          throw new Error('WebKitWebDriver started no browser within a minute');
        })]);
      } catch (error) {
        if (tries > 20 || error.message.includes('no browser')) throw error;
        await pause(250);  // the driver is still starting
      }
    }
  };
  return {
    name: 'webkit',
    limits: {
      touch: 'its WebDriver sends a touch pointer as mouse events: the finger is a mouse',
      scale: 'its WebDriver sets no pixel density: the page runs at 1x',
      kill: 'no way to end a tab without its events through WebDriver',
      httpCache: 'its automation session answers no fetch from an HTTP cache: a preload, the page\'s own request ' +
                 'and the service worker each download the file',
    },
    close: () => server.kill(),
    async session(device) {
      const driver = await connect();
      // A script begun in a document that is then replaced never answers:
      // it fails after this, and a poll asks again in the new document.
      await driver.manage().setTimeouts({ script: 10000 });
      // One window takes commands at a time: each tab's command goes to its own.
      let current = await driver.getWindowHandle();
      let isFirstUsed = false;
      const on = async (handle) => {
        if (handle !== current) await driver.switchTo().window(handle);
        current = handle;
      };
      // Tabs driven side by side take turns, each command in its own window.
      let queue = Promise.resolve();
      const inTurn = (work) => {
        const turn = queue.then(work);
        queue = turn.catch(() => {});
        return turn;
      };
      const run = (handle, fn, arg) => inTurn(async () => {
        await on(handle);
        const answer = await driver.executeAsyncScript(
          `const done = arguments[arguments.length - 1];
           Promise.resolve().then(() => (${fn})(arguments[0]))
             .then((value) => done({ value: value === undefined ? null : value }), (error) => done({ error: String(error) }));`,
          arg === undefined ? null : arg);
        if (answer && answer.error) throw new Error(answer.error);
        return answer ? answer.value : null;
      });
      const actions = (handle, type, steps) => inTurn(async () => {
        await on(handle);
        const pointer = new Pointer(type, type === 'finger' ? Pointer.Type.TOUCH : Pointer.Type.MOUSE);
        await driver.actions().insert(pointer, ...steps(pointer)).perform();
      });
      const inWindow = (handle, work) => inTurn(async () => {
        await on(handle);
        return work();
      });
      const pointer = (handle, type) => ({
        drag: (from, to) => actions(handle, type, (p) => [
          p.move({ ...round(from), origin: Origin.VIEWPORT }), p.press(),
          ...path(from, to).map((at) => p.move({ ...round(at), origin: Origin.VIEWPORT, duration: 16 })), p.release()]),
        tap: (at) => actions(handle, type, (p) => [p.move({ ...round(at), origin: Origin.VIEWPORT }), p.press(),
                                                   p.release()]),
      });
      return {
        close: () => driver.quit(),
        async tab() {
          const handle = await inTurn(async () => {
            if (isFirstUsed) {
              await driver.switchTo().newWindow('window');
              current = await driver.getWindowHandle();
            }
            isFirstUsed = true;
            await driver.manage().window().setRect({ width: device.width, height: device.height });
            return current;
          });
          const log = [];
          // What the page recorded, gathered before it goes.
          const gather = async () => {
            const seen = await run(handle, () => (window.__tessaruneConsole || []).splice(0)).catch(() => []);
            log.push(...(seen || []));
          };
          return {
            log,
            goto: async (url) => { await gather(); await inWindow(handle, () => driver.get(url)); },
            reload: async () => { await gather(); await inWindow(handle, () => driver.navigate().refresh()); },
            evaluate: (fn, arg) => run(handle, fn, arg),
            front: () => inWindow(handle, () => {}),
            click: (selector) => inWindow(handle, () => driver.findElement(By.css(selector)).click()),
            key: (name) => inWindow(handle, () => driver.actions().sendKeys(Key[name.toUpperCase()]).perform()),
            screenshot: () => inWindow(handle, async () => Buffer.from(await driver.takeScreenshot(), 'base64')),
            async close() {
              await gather();
              await inTurn(async () => {
                // The session ends with its last window: a blank one stands in for the next tab.
                const spare = (await driver.getAllWindowHandles()).length === 1;
                if (spare) await driver.switchTo().newWindow('window');
                const next = spare ? await driver.getWindowHandle() : null;
                current = next;
                await on(handle);
                await driver.close();
                current = null;
                if (spare) {
                  await on(next);
                  isFirstUsed = false;
                }
              });
            },
            // What the page logged since the last look reaches `log` when asked for.
            gather,
            finger: pointer(handle, 'finger'),
            mouse: pointer(handle, 'mouse'),
          };
        },
      };
    },
  };
}

export const ENGINES = { chromium, firefox, webkit };
