// The page where something fails: a browser without what the game needs, a
// file that does not arrive, a page that is closing, the app ending itself.
import assert from 'node:assert/strict';

import { DESKTOP } from './engines.mjs';
import {
  browserCase, dump, logged, openGame, pause, placeBlock, saved, shown, skipTutorial, visit, waitForGame, waitUntil,
} from './play.mjs';

const withoutWebAssembly = () => { delete window.WebAssembly; };
// WebGL is there, but the browser refuses a context (turned off, a GPU it distrusts).
const withoutWebGl = () => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    return /webgl/i.test(type) ? null : getContext.call(this, type, ...rest);
  };
};

browserCase('a browser without WebAssembly or WebGL, or a file that does not arrive: the page says what is wrong, and what to try', async (h) => {
  const problems = [
    { what: 'no WebAssembly', init: [[withoutWebAssembly]], says: /lacks WebAssembly\. Update the browser/ },
    { what: 'no WebGL context', init: [[withoutWebGl]], says: /WebGL is turned off or missing\. Turn on hardware/ },
    { what: 'the wasm missing', omit: [/\.wasm/], says: /could not be downloaded\. Check the connection/ },
    { what: 'the data missing', omit: [/\.data/], says: /could not be downloaded\. Check the connection/ },
  ];
  for (const problem of problems) {
    await visit(h, problem, async ({ open }) => {
      const tab = await open();
      const text = await waitUntil(tab, () => {
        const status = document.getElementById('status');
        return status.className === 'problem' && status.getClientRects().length > 0 && status.textContent;
      }, null, { timeout: 5000, what: `the notice for ${problem.what}` });
      assert.match(text, problem.says, problem.what);
    });
  }
});

// Every script processor node the page's sound makes, in order.
function recordAudioNodes() {
  const made = (window.audioNodes = []);
  const base = window.BaseAudioContext || window.AudioContext;
  const create = base.prototype.createScriptProcessor;
  base.prototype.createScriptProcessor = function (...args) {
    const node = create.apply(this, args);
    made.push(node);
    return node;
  };
}

browserCase('a page told that it closes keeps the game on its screen, and starts nothing new while it goes', async (h) => {
  await visit(h, { init: [[recordAudioNodes]] }, async ({ open }) => {
    const tab = await open();
    await skipTutorial(tab);
    await openGame(tab, tab.finger);
    const placed = await placeBlock(tab, tab.finger);
    await saved(tab);
    await tab.evaluate(() => window.dispatchEvent(new Event('beforeunload')));
    await pause(1000);
    const closing = await dump(tab);
    assert.equal(closing.scene, 'Game', 'the game stays as it was');
    assert.deepEqual(shown(closing), shown(placed));
    assert.equal(await tab.evaluate(() => window.audioNodes.length), 1, 'no second sound device');
    await tab.reload();
    assert.deepEqual(shown(await openGame(tab, tab.finger)), shown(placed));
    assert.deepEqual(await logged(tab), []);
  });
});

browserCase('the back key on the menu ends the app and opens it again: the old sound device calls nothing once it is closed', async (h) => {
  await visit(h, { device: DESKTOP, init: [[recordAudioNodes]] }, async ({ open }) => {
    const tab = await open();
    await waitUntil(tab, () => JSON.parse(window.tessarune.dump() || 'null')?.scene === 'Main', null, { what: 'the menu' });
    await waitForGame(tab);
    await tab.key('Escape');  // a key opens the sound, and on the menu it ends the app
    await waitUntil(tab, () => window.audioNodes.length >= 2, null, { what: 'the sound opened again' });
    await waitUntil(tab, () => JSON.parse(window.tessarune.dump() || 'null')?.scene === 'Main', null,
                    { what: 'the menu again' });
    // An event queued for an old node before it closed arrives now.
    const stale = await tab.evaluate(() => window.audioNodes.slice(0, -1).map((node) => {
      if (typeof node.onaudioprocess !== 'function') return 'cut off';
      const channel = new Float32Array(node.bufferSize);
      try {
        node.onaudioprocess({ outputBuffer: { numberOfChannels: 2, getChannelData: () => channel } });
        return 'called';
      } catch (error) {
        return String(error);
      }
    }));
    assert.deepEqual(stale, stale.map(() => 'cut off'));
    assert.deepEqual(await logged(tab), []);
  });
});
