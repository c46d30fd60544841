// The page as a player meets it, in every engine: start, place a block by
// touch and by mouse, reload and resume, an offline start, two tabs, share,
// and what the page does for the phone.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { DESKTOP } from './engines.mjs';
import {
  browserCase, centre, clickAndWaitForReload, differingPixels, dump, isVisible, logged, openGame, pause, placeBlock, saved,
  setHidden, shown, skipTutorial, visit, waitForGame, waitForVisible, waitUntil,
} from './play.mjs';
import { publishNewBuild, rewrite } from './site.mjs';

browserCase('phone: touch places a block; reload, a hidden page and an offline start keep the game', async (h) => {
  await visit(h, {}, async ({ site, open }) => {
    let tab = await open();
    await openGame(tab, tab.finger);

    // The canvas covers the page, at the screen's pixel density.
    const canvas = await tab.evaluate(() => {
      const c = document.getElementById('canvas');
      return { size: [c.width, c.height], css: [c.clientWidth, c.clientHeight], page: [innerWidth, innerHeight],
               scale: devicePixelRatio };
    });
    assert.deepEqual(canvas.css, canvas.page);
    assert.deepEqual(canvas.size, canvas.css.map((side) => Math.round(side * canvas.scale)));
    if (!h.engine.limits.scale) assert.deepEqual([...canvas.css, canvas.scale], [390, 844, 3]);

    const placed = await placeBlock(tab, tab.finger);
    assert.ok(placed.score > 0 && placed.bestScore === placed.score, `score ${placed.score}, best ${placed.bestScore}`);
    await saved(tab);

    // A touch the system cancels moves nothing.
    if (tab.finger.cancel) {
      const holder = placed.holders.findIndex((held) => held);
      await tab.finger.cancel(centre(placed.layout.holders[Math.max(0, holder)]));
      await pause(300);
      assert.deepEqual(shown(await dump(tab)), shown(placed));
    } else {
      h.note('no cancelled touch: the driver sends none');
    }

    // A reload closes the page as a player would and opens it again.
    await tab.reload();
    let resumed = await openGame(tab, tab.finger);
    assert.deepEqual(shown(resumed), shown(placed));

    // Hidden, the page saves at once; shown again, it plays on.
    const moved = await placeBlock(tab, tab.finger);
    assert.ok(moved.score > placed.score);
    await setHidden(tab, true);
    await saved(tab);
    await setHidden(tab, false);
    await pause(300);
    assert.deepEqual(shown(await dump(tab)), shown(moved));

    // A hidden page may be ended with no warning: a tab opened after the
    // first was hidden and ended finds the move made just before hiding.
    await setHidden(tab, true);
    await saved(tab);
    const errors = await logged(tab);
    if (tab.kill) {
      await tab.kill();
    } else {
      h.note(`the hidden tab is closed, not ended: ${h.engine.limits.kill}`);
      await tab.close();
    }
    tab = await open();
    resumed = await openGame(tab, tab.finger);
    assert.deepEqual(shown(resumed), shown(moved));

    // After one visit the service worker has the files: offline, the game
    // still starts and shows the saved game.
    await tab.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await tab.reload();
    await openGame(tab, tab.finger);
    site.setOffline(true);
    await tab.reload();
    resumed = await openGame(tab, tab.finger);
    assert.deepEqual(shown(resumed), shown(moved));
    assert.deepEqual([...errors, ...(await logged(tab))], []);
  });
});

browserCase('phone: the layer that shows a change over the canvas alters the page only where it lies', async (h) => {
  await visit(h, {}, async ({ open }) => {
    const tab = await open();
    await skipTutorial(tab);
    await openGame(tab, tab.finger);
    // The deal's last frames change only the holders, which the layer shows
    // (a slow machine's frames take a while to come to rest).
    await pause(2000);
    const box = await waitUntil(tab, () => {
      const layer = document.getElementById('layer');
      const r = layer.getBoundingClientRect();
      return layer.hidden ? null : [r.x, r.y, r.width, r.height];
    }, null, { timeout: 8000, what: 'the game screen at rest showing its last change in the layer' });
    const withLayer = await tab.screenshot();
    await tab.evaluate(() => { document.getElementById('layer').style.visibility = 'hidden'; });
    const withoutLayer = await tab.screenshot();
    assert.equal(await differingPixels(tab, [withLayer, withoutLayer], box), 0);
  });
});

// Loses the page's WebGL context as a phone does for a page in the
// background; resolves to whether the page asked to have it back, or null
// where the browser cannot lose it on request.
const loseContext = (tab) => tab.evaluate(() => new Promise((resolve) => {
  const canvas = document.getElementById('canvas');
  const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
  const loser = gl && gl.getExtension('WEBGL_lose_context');
  if (!loser) return resolve(null);
  window.contextLoser = loser;
  // Looked at once every listener has run.
  canvas.addEventListener('webglcontextlost', (event) => setTimeout(() => resolve(event.defaultPrevented)), { once: true });
  loser.loseContext();
}));

const restoreContext = (tab) => tab.evaluate(() => new Promise((resolve) => {
  document.getElementById('canvas').addEventListener('webglcontextrestored', () => resolve(true), { once: true });
  setTimeout(() => resolve(false), 5000);
  window.contextLoser.restoreContext();
}));

browserCase('a lost WebGL context: the game plays on unseen, and once the context is back the whole screen is drawn again', async (h) => {
  await visit(h, {}, async ({ open }) => {
    const tab = await open();
    await skipTutorial(tab);
    await openGame(tab, tab.finger);
    const placed = await placeBlock(tab, tab.finger);
    await pause(1500);  // the next deal, and the screen at rest
    const before = await tab.screenshot();

    const isAsked = await loseContext(tab);
    if (isAsked === null) return h.note('no WEBGL_lose_context: a context cannot be lost on request');
    assert.equal(isAsked, true, 'the page asks for the context back');
    await pause(500);
    assert.deepEqual(shown(await dump(tab)), shown(placed), 'the game keeps its state while the context is gone');
    assert.equal(await restoreContext(tab), true, 'the context came back');
    await waitUntil(tab, () => JSON.parse(window.tessarune.dump()).pictureCurrent, null, { what: 'the picture drawn' });
    assert.equal(await differingPixels(tab, [before, await tab.screenshot()]), 0, 'the screen as it was');

    // Touch still reaches the game, and what it does is saved.
    const moved = await placeBlock(tab, tab.finger);
    assert.ok(moved.score > placed.score);
    await saved(tab);
    await tab.reload();
    assert.deepEqual(shown(await openGame(tab, tab.finger)), shown(moved));
    assert.deepEqual(await logged(tab), []);
  });
});

browserCase('desktop: a mouse drag places a block, a reload keeps it, and a refused write is made whole', async (h) => {
  await visit(h, { device: DESKTOP }, async ({ open }) => {
    const tab = await open();
    await openGame(tab, tab.mouse);
    const placed = await placeBlock(tab, tab.mouse);
    assert.ok(placed.bestScore > 0);
    await saved(tab);
    await tab.reload();
    assert.deepEqual(shown(await openGame(tab, tab.mouse)), shown(placed));

    // A write IndexedDB refuses (a full disk) is made whole by the next save.
    await tab.evaluate(() => {
      window.realPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = () => { throw new DOMException('no room', 'QuotaExceededError'); };
    });
    const refused = await placeBlock(tab, tab.mouse);
    assert.ok(refused.bestScore > placed.bestScore);
    await saved(tab);
    assert.ok((await logged(tab, ['warning'])).some((w) => w.includes('could not be written')), 'the refusal was noticed');
    await tab.evaluate(() => { IDBObjectStore.prototype.put = window.realPut; });
    await setHidden(tab, true);
    await saved(tab);
    // A second tab plays only once the player asks it to.
    const second = await open();
    await waitForVisible(second, '#play-here');
    await second.click('#play-here');
    assert.deepEqual(shown(await openGame(second, second.mouse)), shown(refused));
    assert.deepEqual([...(await logged(tab)), ...(await logged(second))], []);
  });
});

// Without the lock manager the tabs ask each other over a channel.
const withoutLocks = () => { delete Navigator.prototype.locks; };
const TAB_MODES = [{ mode: 'locks', init: [] }, { mode: 'no locks', init: [[withoutLocks]] }];

browserCase('two tabs: the second shows the notice, "Play here" moves the game, and the tab left behind writes nothing', async (h) => {
  for (const { mode, init } of TAB_MODES) {
    await visit(h, { init }, async ({ open }) => {
      const a = await open();
      if (mode === 'locks' && !(await a.evaluate(() => !!navigator.locks))) h.note('no Web Locks: both runs use the channel');
      await skipTutorial(a);
      await openGame(a, a.finger);
      await saved(a);
      const b = await open();
      await waitForVisible(b, '#elsewhere');
      assert.equal(await b.evaluate(() => document.querySelector('#elsewhere p').textContent),
                   'Tessarune is open in another tab', mode);
      assert.equal((await dump(b)).tab, 'elsewhere', mode);

      // The first tab plays on until the second asks for the game. The
      // player switches between them: a tab behind the other gets frames
      // only once a second.
      await a.front();
      const moved = await placeBlock(a, a.finger);
      assert.equal(moved.tab, 'playing', mode);
      await b.front();
      await b.click('#play-here');
      await waitForVisible(a, '#elsewhere');
      assert.equal((await dump(a)).tab, 'elsewhere', mode);
      await b.front();
      const taken = await openGame(b, b.finger);
      assert.deepEqual(shown(taken), shown(moved), mode);
      assert.equal(taken.tab, 'playing', mode);

      // The tab left behind saves nothing more, not even when it is hidden.
      const movedInB = await placeBlock(b, b.finger);
      await saved(b);
      await setHidden(a, true);
      await saved(a);
      await b.reload();
      assert.deepEqual(shown(await openGame(b, b.finger)), shown(movedInB), mode);

      // "Play here" in the first tab brings the game back there, as the second left it.
      await a.front();
      await setHidden(a, false);
      await clickAndWaitForReload(a, '#play-here');
      assert.deepEqual(shown(await openGame(a, a.finger)), shown(movedInB), mode);
      await waitForVisible(b, '#elsewhere');
      assert.deepEqual([...(await logged(a)), ...(await logged(b))], [], mode);
    });
  }
});

browserCase('two tabs started together without Web Locks: one plays, the other shows the notice, and what the one plays is kept', async (h) => {
  await visit(h, { init: [[withoutLocks]] }, async ({ site, session, open }) => {
    for (let round = 1; round <= 3; ++round) {
      const tabs = [await session.tab(), await session.tab()];
      // Both pages load at one instant, as a browser reopens its tabs.
      const at = Date.now() + 1000;
      await Promise.all(tabs.map((tab) => tab.evaluate(([to, when]) => {
        setTimeout(() => location.assign(to), when - Date.now());
      }, [site.url, at])));
      const tabState = () => JSON.parse((window.tessarune && window.tessarune.dump()) || 'null')?.tab;
      for (const tab of tabs) await waitUntil(tab, tabState, null, { timeout: 30000, what: `round ${round}: the tab playing or not` });
      await pause(1000);  // a claim heard late
      const states = [];
      for (const tab of tabs) states.push(await tab.evaluate(tabState));
      assert.deepEqual([...states].sort(), ['elsewhere', 'playing'], `round ${round}`);

      const player = tabs[states.indexOf('playing')];
      await player.front();
      if (round === 1) await skipTutorial(player);
      const before = await openGame(player, player.finger);
      const moved = await placeBlock(player, player.finger);
      assert.ok(moved.score > before.score);
      await saved(player);
      const errors = [];
      for (const tab of tabs) {
        errors.push(...(await logged(tab)));
        await tab.close();
      }
      assert.deepEqual(errors, [], `round ${round}`);
      const next = await open();
      await waitUntil(next, tabState, null, { timeout: 30000, what: `round ${round}: the next tab playing or not` });
      if ((await next.evaluate(tabState)) === 'elsewhere') {
        // A page whose window has just closed may still answer for a moment.
        h.note(`round ${round}: a closed tab still answered; the next one is played with "Play here"`);
        await next.click('#play-here');
        await waitUntil(next, () => !Module.tessarunePage.isElsewhere, null, { what: 'the next tab playing' });
      }
      assert.deepEqual(shown(await openGame(next, next.finger)), shown(moved), `round ${round}`);
      await next.close();
    }
  });
});

browserCase('a first visit downloads each of the game\'s files once: the service worker takes its copies of the hashed ones from the browser\'s cache', async (h) => {
  await visit(h, {}, async ({ site, open }) => {
    const tab = await open();
    await waitForGame(tab);
    const worker = readFileSync(join(site.folder, 'sw.js'), 'utf8');
    const files = JSON.parse(worker.match(/const FILES = (\[[^\]]*\])/)[1]);
    await waitUntil(tab, async (count) => {
      const names = (await caches.keys()).filter((name) => name.startsWith('tessarune-'));
      return names.length === 1 && (await (await caches.open(names[0])).keys()).length === count;
    }, files.length, { timeout: 30000, what: 'the service worker holding every file' });
    const sent = [...site.sent];
    const hashed = sent.filter(([path]) => /\.[0-9a-f]{16}\./.test(path));
    assert.equal(hashed.length, 3, 'the loader, the wasm and the data');
    const total = sent.reduce((sum, [, sizes]) => sum + sizes.reduce((a, b) => a + b, 0), 0);
    const own = sent.reduce((sum, [, sizes]) => sum + Math.max(...sizes), 0);
    h.note(`a first visit: ${total} bytes sent for the page's ${own}`);
    if (h.engine.limits.httpCache) {
      const times = hashed.map(([path, sizes]) => `${path} ${sizes.length}x`).join(', ');
      return h.note(`not held to once: ${h.engine.limits.httpCache} (${times})`);
    }
    assert.deepEqual(hashed.filter(([, sizes]) => sizes.length !== 1), [], 'each hashed file sent once');
    assert.ok(total <= 1.1 * own, `${total} bytes sent for ${own}`);
  });
});

browserCase('an update from a host that sends Last-Modified and no Cache-Control reaches the page on its menu, and the saved game stays', async (h) => {
  await visit(h, { asMostHostsDo: true }, async ({ site, open }) => {
    const tab = await open();
    await openGame(tab, tab.finger);
    const placed = await placeBlock(tab, tab.finger);
    await saved(tab);
    await tab.evaluate(() => navigator.serviceWorker.ready.then(() => true));

    const marker = '<!-- the next build -->';
    const page0 = readFileSync(join(site.folder, 'index.html'), 'utf8');
    rewrite(join(site.folder, 'index.html'), page0.replace('</body>', `${marker}</body>`));
    publishNewBuild(site.folder);
    // One reload opens the menu and looks for the new worker; once it has
    // the new files the page loads them by itself. A page busy drawing may
    // wait a minute for the browser to look.
    await tab.reload();
    await waitUntil(tab, (m) => document.documentElement.outerHTML.includes(m), marker,
                    { timeout: 100000, what: 'the new build on the page' });
    assert.deepEqual(shown(await openGame(tab, tab.finger)), shown(placed));
    assert.deepEqual(await logged(tab), []);
  });
});

// What the page asks of the phone, recorded in window.calls: storage
// persistence, vibration, the share sheet, the clipboard, the wake lock.
function stubPhone({ canShareFiles = false, clipboard = 'works' } = {}) {
  const calls = (window.calls = { persist: 0, vibrate: [], share: [], clipboard: [], wakeLock: [] });
  const storage = navigator.storage || {};
  storage.persisted = () => Promise.resolve(false);
  storage.persist = () => { calls.persist++; return Promise.resolve(true); };
  if (!navigator.storage) Object.defineProperty(navigator, 'storage', { configurable: true, value: storage });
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

const calls = (tab) => tab.evaluate(() => window.calls);

browserCase('storage persistence is asked once, with the first saved game', async (h) => {
  await visit(h, { init: [[stubPhone]] }, async ({ open }) => {
    const tab = await open();
    await waitForGame(tab);
    await pause(500);
    assert.equal((await calls(tab)).persist, 0, 'not before a game is saved');
    await openGame(tab, tab.finger);
    await placeBlock(tab, tab.finger);
    await placeBlock(tab, tab.finger);
    await saved(tab);
    assert.equal((await calls(tab)).persist, 1);
    const lines = await logged(tab, ['log']);
    assert.ok(lines.includes('tessarune: storage persistence granted'), lines.join('\n'));
    assert.deepEqual(await logged(tab), []);
  });
});

browserCase('share: the system sheet with the picture where files can be shared, else the clipboard and a toast once it answered', async (h) => {
  const shares = [
    { name: 'share sheet', canShareFiles: true, toast: null },
    { name: 'clipboard', canShareFiles: false, clipboard: 'works', toast: 'Link copied' },
    { name: 'clipboard refused', canShareFiles: false, clipboard: 'fails', toast: 'Could not copy the link' },
  ];
  for (const c of shares) {
    await visit(h, { init: [[stubPhone, c]] }, async ({ open }) => {
      const tab = await open();
      await waitForGame(tab);
      const menu = await dump(tab);
      await tab.finger.tap(centre(menu.layout.controls.share));
      await pause(250);
      assert.equal((await dump(tab)).toast, null, `${c.name}: nothing is said before the clipboard answers`);
      await pause(750);
      const { share, clipboard } = await calls(tab);
      assert.equal((await dump(tab)).toast, c.toast, c.name);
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
      assert.deepEqual(await logged(tab), [], c.name);
    });
  }
});

// Holder 0 holds a single square; row 9 lacks only its first cell.
async function setUpOneMoveFromAClear(tab) {
  const row = Array.from({ length: 9 }, (_, i) => `9-${i + 1}=2`).join('|');
  await tab.evaluate((cells) => {
    window.tessarune.set('isTutorial', 1);
    window.tessarune.set('previousScore', 5);
    window.tessarune.set('previousSlot', cells);
    window.tessarune.set('previousBlocks', '0={"type":[],"totalBlocks":0,"colorID":4,"blockID":1}');
  }, row);
  await saved(tab);
}

browserCase('vibration: a clear buzzes while the Settings switch is on, and not once it is off', async (h) => {
  await visit(h, { init: [[stubPhone]] }, async ({ open }) => {
    const tab = await open();
    for (const isOn of [true, false]) {
      await waitUntil(tab, () => JSON.parse(window.tessarune.dump() || 'null')?.scene === 'Main', null,
                      { what: 'the menu' });
      await waitForGame(tab);
      if (!isOn) {
        for (const control of ['settings', 'vibration', 'close-settings']) {
          await tab.finger.tap(centre((await dump(tab)).layout.controls[control]));
          await pause(600);
        }
        assert.equal((await dump(tab)).store._isVibration, 0);
      }
      await setUpOneMoveFromAClear(tab);
      await tab.reload();
      await openGame(tab, tab.finger);
      const target = await tab.evaluate(() => window.tessarune.fingerFor(0, 9, 0));
      await tab.finger.drag(target.from, target.to);
      await waitUntil(tab, () => JSON.parse(window.tessarune.dump()).board[9] === '..........', null,
                      { timeout: 5000, what: 'the clear' });
      assert.deepEqual((await calls(tab)).vibrate, isOn ? [[30]] : []);
      await tab.key('Escape');  // back to the menu
    }
    assert.deepEqual(await logged(tab), []);
  });
});

browserCase('the screen stays awake while a game runs, and the menu offers installation until the app is installed', async (h) => {
  await visit(h, { init: [[stubPhone]] }, async ({ open }) => {
    const tab = await open();
    await skipTutorial(tab);
    const isInstallShown = () => isVisible(tab, '#install');
    const offerInstall = () => tab.evaluate(() => {
      const offer = new Event('beforeinstallprompt', { cancelable: true });
      offer.prompt = () => { window.calls.prompted = (window.calls.prompted || 0) + 1; return Promise.resolve(); };
      offer.userChoice = Promise.resolve({ outcome: 'accepted' });
      window.dispatchEvent(offer);
    });
    const tapControl = async (control) => {
      await tab.finger.tap(centre((await dump(tab)).layout.controls[control]));
      await pause(600);
    };
    assert.equal(await isInstallShown(), false, 'no offer yet');
    await offerInstall();
    assert.equal(await isInstallShown(), true, 'offered on the menu');

    await openGame(tab, tab.finger);
    assert.equal(await isInstallShown(), false, 'not over a game');
    assert.deepEqual((await calls(tab)).wakeLock, ['held']);
    await tapControl('pause');
    await tapControl('resume');
    await setHidden(tab, true);
    await pause(300);
    await setHidden(tab, false);
    await pause(300);
    assert.deepEqual((await calls(tab)).wakeLock, ['held', 'released', 'held', 'released', 'held'], 'pause and hiding let go');
    // The pause panel's Menu button leaves the game: the menu keeps no lock.
    await tapControl('pause');
    await tab.finger.tap(centre((await dump(tab)).layout.controls.menu));
    await waitUntil(tab, () => JSON.parse(window.tessarune.dump()).scene === 'Main', null, { what: 'the menu' });
    await pause(500);
    assert.deepEqual((await calls(tab)).wakeLock.slice(5), ['released'], 'the menu holds none');

    assert.equal(await isInstallShown(), true, 'offered on the menu again');
    await tab.click('#install');
    assert.equal((await calls(tab)).prompted, 1);
    assert.equal(await isInstallShown(), false, 'a prompt opens once');
    await offerInstall();
    await tab.evaluate(() => window.dispatchEvent(new Event('appinstalled')));
    assert.equal(await isInstallShown(), false, 'installed');
    assert.deepEqual(await logged(tab), []);
  });
});
