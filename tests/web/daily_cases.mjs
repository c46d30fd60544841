// The daily link: a day's board from the page's address.
import assert from 'node:assert/strict';

import { browserCase, dump, logged, pause, skipTutorial, visit, waitForGame, waitUntil } from './play.mjs';

browserCase('a daily link opens that day\'s board; a day to come, a malformed or an absurd one opens the menu with nothing broken', async (h) => {
  await visit(h, {}, async ({ site, open }) => {
    const tab = await open();
    await skipTutorial(tab);
    // The page's own calendar day, as the game reads it.
    const today = await tab.evaluate(() => {
      const now = new Date();
      const two = (n) => String(n).padStart(2, '0');
      return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
    });
    for (const value of ['2999-01-01', '2027-02-30', '0000-01-01', 'today', `${today}x`, '%E2%80%8B' + today]) {
      await tab.goto(`${site.url}?daily=${value}`);
      await waitForGame(tab);
      await pause(1500);
      const state = await dump(tab);
      assert.equal(state.scene, 'Main', value);
      assert.equal(state.daily, null, value);
      assert.ok(state.layout.controls.daily && state.layout.controls.play, `the menu works after ${value}`);
    }
    await tab.goto(`${site.url}?daily=${today}`);
    await waitUntil(tab, () => JSON.parse(window.tessarune.dump() || 'null')?.scene === 'Game', null,
                    { timeout: 30000, what: 'the day\'s board' });
    await pause(1500);
    const state = await dump(tab);
    assert.deepEqual(state.daily, { date: today, bestToday: 0 });
    assert.ok(state.holders.every((held) => held), 'the day\'s first set is dealt');
    assert.deepEqual(await logged(tab), []);
  });
});
