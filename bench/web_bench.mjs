// What the browser build costs a player: each file's size as it lies, with
// gzip -9 and with Brotli, and the time from navigation to the menu's Play
// button taking a tap, in headless chromium on a phone.
// Usage: node bench/web_bench.mjs DIST [ASSETS] [RUNS]   (playwright-core on NODE_PATH)
// ASSETS is the folder packed into the .data file, listed file by file.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import { startStaticServer } from '../scripts/static_server.mjs';

const { chromium } = createRequire(import.meta.url)('playwright-core');
const [dist, assets, runs = '5'] = process.argv.slice(2);
const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
              '--disable-quic'];
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function sizes(body) {
  return {
    raw: body.length,
    gzip: gzipSync(body, { level: 9 }).length,
    brotli: brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY } }).length,
  };
}

function table(title, folder, names) {
  const rows = names.map((name) => ({ name, ...sizes(readFileSync(join(folder, name))) }));
  const total = rows.reduce((sum, row) => ({ raw: sum.raw + row.raw, gzip: sum.gzip + row.gzip, brotli: sum.brotli + row.brotli }),
                            { raw: 0, gzip: 0, brotli: 0 });
  const line = (name, row) => console.log(`${name.padEnd(36)} ${String(row.raw).padStart(10)} ${String(row.gzip).padStart(10)} ${String(row.brotli).padStart(10)}`);
  console.log(`\n${title}`);
  line('file', { raw: 'raw', gzip: 'gzip -9', brotli: 'brotli' });
  for (const row of rows) line(row.name, row);
  line('total', total);
}

// The page's own files: what a first visit downloads.
const pageFiles = readdirSync(dist).filter((name) => !/\.(gz|br)$/.test(name) && statSync(join(dist, name)).isFile()).sort();
table('The page, as served', dist, pageFiles);
if (assets) table('Packed into the .data file', assets, readdirSync(assets).sort());

const playShown = () => {
  if (!window.tessarune || window.tessarune.dump() === 'null') return false;
  const state = JSON.parse(window.tessarune.dump());
  return state.scene === 'Main' && state.pictureCurrent && state.layout.controls.play;
};

// The milliseconds from navigation until a tap on Play is taken, and until
// the screen after the menu shows: Play is
// tapped as soon as it shows, and again if the menu has not given way to the
// game within two seconds (a loaded machine may take that long for the frame).
async function timeToPlay(context) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await page.goto(url);
  for (;;) {
    const handle = await page.waitForFunction(playShown, null, { polling: 'raf', timeout: 30000 });
    const [x, y, width, height] = await handle.jsonValue();
    const at = { x: x + width / 2, y: y + height / 2 };
    const tappedAt = await page.evaluate(() => performance.now());
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const taken = await page.waitForFunction(() => {
      const state = JSON.parse(window.tessarune.dump());
      return state.scene !== 'Main' && state.pictureCurrent && performance.now();
    },
                                             null, { polling: 'raf', timeout: 2000 }).then((h) => h.jsonValue(), () => null);
    if (taken) {
      await page.close();
      return { tappedAt, shownAt: taken };
    }
  }
}

// One visit that leaves the page's files in the service worker's cache.
async function visit(context) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(playShown, null, { timeout: 30000 });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.close();
}

async function inFreshProfile(measure) {
  const profile = mkdtempSync(join(tmpdir(), 'tessarune-bench-'));
  const context = await chromium.launchPersistentContext(profile, { executablePath, args, ...PHONE });
  try {
    return await measure(context);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const server = await startStaticServer(dist, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
try {
  const first = [];
  const again = [];
  for (let run = 0; run < Number(runs); ++run) {
    first.push(await inFreshProfile(timeToPlay));
    again.push(await inFreshProfile(async (context) => {
      await visit(context);
      return timeToPlay(context);
    }));
  }
  const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
  const show = (title, runs) => {
    for (const key of ['tappedAt', 'shownAt']) {
      const list = runs.map((run) => run[key]);
      console.log(`${title} ${key === 'tappedAt' ? 'tap taken ' : 'next shown'}  median ${Math.round(median(list))}  (${list.map(Math.round).join(', ')})`);
    }
  };
  console.log('\nFrom navigation to Play taking a tap, and to the next screen, phone profile, ms');
  show('first visit', first);
  show('cached     ', again);
} finally {
  server.close();
}
