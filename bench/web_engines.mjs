// What the page finds in chromium, Firefox and WebKit, and the time from
// navigation until the menu's Play button is on screen and from a tap on it
// until the next screen shows, on the phone profile: a first visit, and a
// visit with the files in the service worker's cache. The page's own clock
// measures both, frame by frame, so that no driver's delay counts.
// Usage: node bench/web_engines.mjs DIST [RUNS] [ENGINE,...]   (the browser
// test's drivers on NODE_PATH)
import { ENGINES, PHONE, stopDisplay } from '../tests/web/engines.mjs';
import { centre, waitUntil } from '../tests/web/play.mjs';
import { openSite } from '../tests/web/site.mjs';

const [dist, runs = '3', names = 'chromium,firefox,webkit'] = process.argv.slice(2);

// In the page: when Play is first on screen as it stands, when the tap on it
// came, and when the screen after the menu is shown.
function watchPlay() {
  const times = (window.playTimes = {});
  const state = () => {
    try {
      return JSON.parse(window.tessarune.dump());
    } catch {
      return null;
    }
  };
  for (const type of ['touchend', 'mouseup'])
    addEventListener(type, () => { if (times.play && !times.tap) times.tap = performance.now(); }, true);
  const look = () => {
    const now = state();
    if (now && !times.play && now.scene === 'Main' && now.pictureCurrent && now.layout.controls.play) {
      times.play = performance.now();
      times.at = now.layout.controls.play;
    }
    if (now && times.tap && now.scene !== 'Main' && now.pictureCurrent) times.next = performance.now();
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

async function timeToPlay(session, url) {
  const tab = await session.tab();
  await tab.goto(url);
  const { at } = await waitUntil(tab, () => window.playTimes.play && window.playTimes, null,
                                 { timeout: 60000, what: 'Play on screen' });
  await tab.finger.tap(centre(at));
  const times = await waitUntil(tab, () => window.playTimes.next && window.playTimes, null,
                                { timeout: 30000, what: 'the next screen' });
  await tab.evaluate(() => navigator.serviceWorker.ready.then(() => true));  // the files kept for the next visit
  await tab.close();
  return { play: times.play, answer: times.next - times.tap };
}

// What the page looks for in the browser, and finds or not.
const features = () => {
  const gl = document.createElement('canvas').getContext('webgl');
  return {
    'WebGL': !!gl,
    'WEBGL_lose_context': !!(gl && gl.getExtension('WEBGL_lose_context')),
    'Web Locks': !!navigator.locks,
    'BroadcastChannel': 'BroadcastChannel' in window,
    'service worker': 'serviceWorker' in navigator,
    'storage.persist': !!(navigator.storage && navigator.storage.persist),
    'share (files)': !!navigator.share && !!navigator.canShare,
    'clipboard.writeText': !!(navigator.clipboard && navigator.clipboard.writeText),
    'vibrate': !!navigator.vibrate,
    'Screen Wake Lock': 'wakeLock' in navigator,
    'install prompt': 'onbeforeinstallprompt' in window,
    'touch events': 'ontouchstart' in window,
  };
};

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const show = (list) => `${Math.round(median(list))} ms (${list.map(Math.round).join(', ')})`;

const site = await openSite(dist, { init: [[watchPlay]] });
try {
  for (const name of names.split(',')) {
    const engine = await ENGINES[name]();
    const first = [];
    const cached = [];
    let found = {};
    try {
      const session = await engine.session(PHONE);
      const tab = await session.tab();
      await tab.goto(site.url);
      found = await tab.evaluate(features);
      await session.close();
      for (let run = 0; run < Number(runs); ++run) {
        const session = await engine.session(PHONE);
        try {
          first.push(await timeToPlay(session, site.url));
          cached.push(await timeToPlay(session, site.url));
        } finally {
          await session.close();
        }
      }
    } finally {
      await engine.close();
    }
    console.log(`\n${name}${Object.values(engine.limits).map((limit) => `\n  (${limit})`).join('')}`);
    const list = (isThere) => Object.keys(found).filter((key) => found[key] === isThere).join(', ') || 'none';
    console.log(`  has: ${list(true)}\n  lacks: ${list(false)}`);
    for (const [title, list] of [['first visit', first], ['files cached', cached]]) {
      console.log(`  ${title}: Play on screen ${show(list.map((run) => run.play))}; ` +
                  `a tap on it answered in ${show(list.map((run) => run.answer))}`);
    }
  }
} finally {
  site.close();
  stopDisplay();
}
