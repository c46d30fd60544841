// Plays the browser build in chromium, Firefox and WebKit, served from
// loopback: every case of the *_cases.mjs files beside this one runs in each
// engine, through the driver of engines.mjs.
// Usage: node tests/web/browser_test.mjs DIST [ENGINE,...]   (default: all
// three; the drivers' npm modules on NODE_PATH; the browsers are the Debian
// packages' chromium, firefox-esr and webkit2gtk-driver, Xvfb for the last two)
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { ENGINES, stopDisplay } from './engines.mjs';
import { cases } from './play.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const dist = process.argv[2] || process.env.TESSARUNE_WEB_DIST;
const names = (process.argv[3] || process.env.TESSARUNE_ENGINES || 'chromium,firefox,webkit').split(',');
assert.ok(dist, 'usage: node tests/web/browser_test.mjs DIST [ENGINE,...]');
for (const name of names) assert.ok(ENGINES[name], `no engine "${name}": ${Object.keys(ENGINES).join(', ')}`);

for (const file of readdirSync(here).filter((name) => name.endsWith('_cases.mjs')).sort()) {
  await import(join(here, file));
}

after(stopDisplay);

for (const name of names) {
  describe(name, () => {
    let engine;
    before(async () => {
      engine = await ENGINES[name]();
      for (const limit of Object.values(engine.limits)) console.log(`# ${name}: ${limit}`);
    });
    after(() => engine && engine.close());
    for (const c of cases) {
      const runsHere = !c.engines || c.engines.includes(name);
      // A case that hangs fails, with what it waited for, instead of holding the run.
      test(c.name, runsHere ? { timeout: 300000 } : { skip: `needs ${c.engines.join(' or ')}` },
           (t) => c.run({ engine, dist, note: (text) => t.diagnostic(`${name}: ${text}`) }));
    }
  });
}
