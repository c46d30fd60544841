// A copy of the browser build served from loopback for one case: a case may
// put a newer build in its place, take the host off the network, and count
// what the host sent. Scripts given as `init` run first in every load of the
// page, before the page's own, in every engine alike (a WebDriver session
// has no script of its own to run there).
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { startStaticServer } from '../../scripts/static_server.mjs';
import { recordConsole } from './engines.mjs';

// Puts new text in a served file; its precompressed copies would still hold the old.
export function rewrite(file, text) {
  writeFileSync(file, text);
  rmSync(`${file}.br`, { force: true });
  rmSync(`${file}.gz`, { force: true });
}

// `init`: [fn, arg] pairs, each run as fn(arg). `asMostHostsDo`: Last-Modified
// and no Cache-Control, on files published a day ago. `omit`: patterns of
// the names the host answers with 404.
export async function openSite(dist, { init = [], asMostHostsDo = false, omit = [] } = {}) {
  const folder = mkdtempSync(join(tmpdir(), 'tessarune-served-'));
  cpSync(dist, folder, { recursive: true });
  const page = join(folder, 'index.html');
  const scripts = [[recordConsole], ...init].map(([fn, arg]) => `(${fn})(${arg === undefined ? "" : JSON.stringify(arg)});`);
  rewrite(page, readFileSync(page, 'utf8').replace('<head>', `<head>\n<script>${scripts.join('\n')}</script>`));
  for (const name of readdirSync(folder)) {
    if (omit.some((pattern) => pattern.test(name))) rmSync(join(folder, name));
  }
  if (asMostHostsDo) {
    // The browser's cache takes a file a day old as fresh for hours.
    const dayAgo = new Date(Date.now() - 24 * 3600 * 1000);
    for (const name of readdirSync(folder)) utimesSync(join(folder, name), dayAgo, dayAgo);
  }
  const server = await startStaticServer(folder, 0, { asMostHostsDo });
  let isOffline = false;
  const sent = new Map();  // path -> the bytes of each body sent for it
  server.prependListener('request', (request, response) => {
    // Off the network: the connection drops before an answer.
    if (isOffline) return request.socket.destroy();
    const at = new URL(request.url, 'http://localhost').pathname;
    const end = response.end.bind(response);
    response.end = (body, ...rest) => {
      if (response.statusCode === 200 && body) sent.set(at, [...(sent.get(at) || []), body.length]);
      return end(body, ...rest);
    };
  });
  return {
    folder,
    url: `http://127.0.0.1:${server.address().port}/`,
    sent,
    setOffline(offline) {
      isOffline = offline;
      if (offline) server.closeAllConnections();
    },
    close() {
      server.closeAllConnections();
      server.close();
      rmSync(folder, { recursive: true, force: true });
    },
  };
}

// What a new build changes for a returning player: its service worker, under
// a cache name of its own.
export function publishNewBuild(folder) {
  const file = join(folder, 'sw.js');
  const worker = readFileSync(file, 'utf8');
  const name = worker.match(/const CACHE = '([^']+)'/)[1];
  rewrite(file, worker.replace(name, `${name}-next`));
  return `${name}-next`;
}
