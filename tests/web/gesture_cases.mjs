// What a browser lets a page do only inside the handler of the player's own
// tap (sound, share, the clipboard, links), and what the page offers by what
// the browser has and when the player can see it: input before the first
// picture, the Vibration switch, the steps to install by hand.
import assert from 'node:assert/strict';

import { browserCase, centre, dump, pause, saved, setHidden, skipTutorial, visit, waitUntil } from './play.mjs';

// The events a browser counts as the player's own gesture for these.
const GESTURES = ['touchend', 'mouseup', 'click', 'keydown'];


// The game shows its first picture: a tap before it is dropped.
const waitForPicture = (tab) => waitUntil(tab, () => {
  const text = window.tessarune && window.tessarune.dump();
  return !!text && text !== 'null' && !!JSON.parse(text).pictureCurrent;
}, null, { timeout: 30000, what: 'the first picture' });

const controls = async (tab) => (await dump(tab)).layout.controls;

// The share sheet, the clipboard and window.open answer as WebKit's do: only
// inside the handler of a trusted gesture. What the page asked, and in which
// event, goes to window.asked.
function guardGestures({ gestures, canShareFiles }) {
  const asked = (window.asked = []);
  const during = () => (window.event && window.event.isTrusted ? window.event.type : 'no event');
  const allows = (what) => {
    asked.push([what, during()]);
    return gestures.includes(during());
  };
  const refusal = () => Promise.reject(new DOMException('not inside a gesture', 'NotAllowedError'));
  navigator.canShare = (data) => canShareFiles && Array.isArray(data.files);
  navigator.share = () => (allows('share') ? Promise.resolve() : refusal());
  const writeText = () => (allows('clipboard') ? Promise.resolve() : refusal());
  Object.defineProperty(navigator, 'clipboard', { configurable: true, value: { writeText } });
  window.open = (url) => (allows(`open ${url}`) ? {} : null);
}

const asked = (tab) => tab.evaluate(() => window.asked);

function assertInsideGestures(calls, what) {
  for (const [call, during] of calls) assert.ok(GESTURES.includes(during), `${what}: ${call} ran in ${during}`);
}

browserCase('share, the clipboard and every link run inside the handler of the tap that asked for them', async (h) => {
  for (const canShareFiles of [false, true]) {
    await visit(h, { init: [[guardGestures, { gestures: GESTURES, canShareFiles }]] }, async ({ open }) => {
      const tab = await open();
      await waitForPicture(tab);
      const menu = await controls(tab);
      for (const control of ['share', 'rate', 'privacy', 'more-games']) {
        await tab.finger.tap(centre(menu[control]));
        await pause(400);
      }
      const calls = await asked(tab);
      assert.deepEqual(calls.map(([call]) => call.replace(/ https?:.*/, '')),
                       [canShareFiles ? 'share' : 'clipboard', 'open', 'open', 'open']);
      assertInsideGestures(calls, canShareFiles ? 'share sheet' : 'clipboard');
      if (!canShareFiles) {
        await waitUntil(tab, () => JSON.parse(window.tessarune.dump()).toasts.includes('Link copied'), null,
                        { what: 'the toast "Link copied"' });
      }
    });
  }

  // The rate dialog's Rate Now, over a game screen that waits for the answer.
  await visit(h, { init: [[guardGestures, { gestures: GESTURES, canShareFiles: false }]] }, async ({ open }) => {
    const tab = await open();
    await skipTutorial(tab);
    await tab.evaluate(() => window.tessarune.set('gamePlayed', 10));
    await waitForPicture(tab);
    await tab.finger.tap(centre((await controls(tab)).play));
    await waitUntil(tab, () => {
      const state = JSON.parse(window.tessarune.dump());
      return state.dialogs.length === 1 && state.dialogs[0].buttons[0] === 'Rate Now' && state.pictureCurrent;
    }, null, { what: 'the rate dialog', timeout: 15000 });
    await pause(700);  // its opening motion
    await tab.finger.tap(centre((await controls(tab))['dialog-button-0']));
    await pause(600);
    const calls = await asked(tab);
    assert.equal(calls.length, 1, JSON.stringify(calls));
    assert.match(calls[0][0], /^open https?:/);
    assertInsideGestures(calls, 'Rate Now');
  });
});

// Where WebKit enforces the rule itself: its own clipboard takes the link
// from a tap on Share.
browserCase('the browser\'s own clipboard takes the shared link from a single tap', async (h) => {
  await visit(h, {}, async ({ open }) => {
    const tab = await open();
    await waitForPicture(tab);
    await tab.finger.tap(centre((await controls(tab)).share));
    const toast = await waitUntil(tab, () => JSON.parse(window.tessarune.dump()).toasts[0], null,
                                  { what: 'the share\'s toast' });
    assert.equal(toast, 'Link copied');
  });
}, { engines: ['webkit'] });

// The audio context the page makes and resumes, and in which event it did.
function watchSound() {
  const seen = (window.sound = []);
  const Real = window.AudioContext || window.webkitAudioContext;
  if (!Real) return;
  const during = () => (window.event && window.event.isTrusted ? window.event.type : 'no event');
  class Watched extends Real {
    constructor(...options) {
      super(...options);
      seen.push(['made', during()]);
      window.soundContext = this;
    }
    resume() {
      seen.push(['resumed', during()]);
      return super.resume();
    }
  }
  window.AudioContext = Watched;
  if (window.webkitAudioContext) window.webkitAudioContext = Watched;
}

// Whether the game's sound reaches the context: its callback fills buffers
// that are not all silence.
const isSounding = (tab) => waitUntil(tab, () => {
  const audio = window.Module && Module.SDL2 && Module.SDL2.audio;
  const buffer = audio && audio.currentOutputBuffer;
  return !!buffer && buffer.getChannelData(0).some((sample) => Math.abs(sample) > 1e-4);
}, null, { what: 'the music in the audio callback', timeout: 8000 });

// Engines that play no sound on this machine, whatever the page does.
const NO_AUDIO_OUTPUT = { firefox: 'Firefox finds no audio device here: its audio contexts stay suspended' };

browserCase('sound: the audio context is made and resumed inside the first tap\'s handler, and plays on after the page was hidden', async (h) => {
  await visit(h, { init: [[watchSound]] }, async ({ open }) => {
    const tab = await open();
    await waitForPicture(tab);
    assert.deepEqual(await tab.evaluate(() => window.sound), [], 'nothing before a tap');
    // The heading: a tap that presses nothing.
    await tab.finger.tap({ x: 40, y: 60 });
    const seen = await waitUntil(tab, () => window.sound.length > 0 && window.sound, null, { what: 'a context' });
    assert.equal(seen[0][0], 'made');
    assert.ok(GESTURES.includes(seen[0][1]), `made in ${seen[0][1]}`);
    assertInsideGestures(seen.filter(([what]) => what === 'resumed'), 'resumed');
    const running = () => waitUntil(tab, () => window.soundContext.state === 'running', null,
                                    { what: 'the context running', timeout: 5000 });
    if (NO_AUDIO_OUTPUT[h.engine.name]) {
      h.note(NO_AUDIO_OUTPUT[h.engine.name]);
      return;
    }
    await running();
    await isSounding(tab);

    await setHidden(tab, true);
    await waitUntil(tab, () => window.soundContext.state === 'suspended', null, { what: 'the context suspended' });
    await setHidden(tab, false);
    await tab.finger.tap({ x: 40, y: 60 });
    await running();
    await tab.evaluate(() => { Module.SDL2.audio.currentOutputBuffer = null; });
    await isSounding(tab);
    assert.equal(await tab.evaluate(() => window.sound.filter(([what]) => what === 'made').length), 1, 'one context');
  });
});

// Holds the page's claim of the game (and with it the data folder's load)
// for a while, as a phone's slow storage would: the page shows "Loading…"
// with its input handlers in place.
function slowStart(ms) {
  if (!navigator.locks) return;
  const locks = navigator.locks;
  const request = (...args) => {
    const answer = args.pop();
    return locks.request(...args, (lock) => new Promise((resolve) => setTimeout(resolve, ms)).then(() => answer(lock)));
  };
  Object.defineProperty(navigator, 'locks', { configurable: true, value: { request, query: () => locks.query() } });
}

browserCase('a tap made while "Loading…" shows is dropped, and does not later act as Play', async (h) => {
  await visit(h, { init: [[slowStart, 2500]] }, async ({ open }) => {
    const tab = await open();
    if (!(await tab.evaluate(() => !!navigator.locks))) h.note('no Web Locks: the load is not held back');
    await waitUntil(tab, () => !!window.Module && Module.calledRun, null, { what: 'the game\'s handlers' });
    const at = await tab.evaluate(() => ({ x: innerWidth / 2, y: innerHeight / 2 }));
    await tab.finger.tap(at);
    assert.equal(await tab.evaluate(() => window.tessarune.dump()), 'null', 'the tap came before the game opened');
    await waitForPicture(tab);
    await pause(1500);
    const menu = await dump(tab);
    assert.equal(menu.scene, 'Main', 'the tap made while loading pressed nothing');
    const play = menu.layout.controls.play;
    assert.ok(at.x > play[0] && at.x < play[0] + play[2] && at.y > play[1] && at.y < play[1] + play[3],
              `the tap was where Play came to be: ${JSON.stringify(at)} in ${JSON.stringify(play)}`);
    // The menu answers a tap made once it shows.
    await tab.finger.tap(at);
    await waitUntil(tab, () => JSON.parse(window.tessarune.dump()).scene === 'Game', null, { what: 'the game screen' });
  });
});

function browserHas({ vibrate, agent, installed }) {
  if (vibrate) navigator.vibrate = () => true;
  else delete Navigator.prototype.vibrate;
  if (agent) Object.defineProperty(Navigator.prototype, 'userAgent', { configurable: true, get: () => agent });
  if (installed) {
    const real = window.matchMedia.bind(window);
    window.matchMedia = (query) => (query.includes('display-mode: standalone') ? { matches: true, media: query } : real(query));
  }
}

const IPHONE = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) ' +
               'Version/17.5 Mobile/15E148 Safari/604.1';
const IPHONE_HINT = { title: 'Keep your best score', description: 'Tap Share, then Add to Home Screen. Your game is kept there.',
                      buttons: ['OK'] };

browserCase('Settings: the Vibration switch only where the browser vibrates, the steps to install only in a tab that has no prompt', async (h) => {
  const browsers = [
    { name: 'Firefox or an iPhone: no vibration', vibrate: false, rows: { vibration: false, 'install-hint': false } },
    { name: 'a browser that vibrates', vibrate: true, rows: { vibration: true, 'install-hint': false } },
    { name: 'an iPhone\'s Safari tab', vibrate: false, agent: IPHONE, rows: { vibration: false, 'install-hint': true } },
    { name: 'on an iPhone\'s home screen', vibrate: false, agent: IPHONE, installed: true,
      rows: { vibration: false, 'install-hint': false } },
  ];
  for (const browser of browsers) {
    await visit(h, { init: [[browserHas, browser]] }, async ({ open }) => {
      const tab = await open();
      await waitForPicture(tab);
      await tab.finger.tap(centre((await controls(tab)).settings));
      await pause(700);
      const shown = await controls(tab);
      assert.ok(shown['close-settings'], browser.name);
      assert.deepEqual({ vibration: !!shown.vibration, 'install-hint': !!shown['install-hint'] }, browser.rows, browser.name);
      if (!browser.rows['install-hint']) return;
      await tab.finger.tap(centre(shown['install-hint']));
      await pause(700);
      assert.deepEqual((await dump(tab)).dialogs, [IPHONE_HINT], browser.name);
    });
  }

  // The hint comes by itself on the menu once two games have ended.
  await visit(h, { init: [[browserHas, { agent: IPHONE }]] }, async ({ open }) => {
    const tab = await open();
    await waitForPicture(tab);
    assert.deepEqual((await dump(tab)).dialogs, []);
    await tab.evaluate(() => window.tessarune.set('_finishedGames', 2));
    await saved(tab);
    await tab.reload();
    await waitForPicture(tab);
    const due = await dump(tab);
    assert.deepEqual(due.dialogs, [IPHONE_HINT], JSON.stringify({ scene: due.scene, store: due.store }));
    await saved(tab);
    await tab.reload();
    await waitForPicture(tab);
    assert.deepEqual((await dump(tab)).dialogs, [], 'once');
  });
});
