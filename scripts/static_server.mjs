// A static file server on the loopback interface, for the browser build.
// Usage: node scripts/static_server.mjs FOLDER [PORT]   (PORT 0: any free port)
// Imported, startStaticServer(folder, port) resolves to the listening server;
// with { asMostHostsDo: true } it sends Last-Modified and no Cache-Control,
// as most static hosts do, and answers If-Modified-Since.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
};

// A name with the build's content hash in it (tessarune.0123456789abcdef.wasm)
// never changes what it holds, so a browser may keep it for a year unasked.
const HASHED = /\.[0-9a-f]{16}\.[a-z]+$/;

// The precompressed copies beside each file, best first, and the encoding
// each is sent with.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

function accepted(request) {
  const header = request.headers['accept-encoding'] || '';
  return new Set(header.split(',').map((part) => part.trim().split(';')[0]).filter(Boolean));
}

// The file to send for PATH and how it is encoded: a precompressed copy when
// the browser takes its encoding, else the file itself.
async function pick(file, request) {
  const takes = accepted(request);
  for (const [encoding, suffix] of ENCODINGS) {
    if (!takes.has(encoding)) continue;
    try {
      return { body: await readFile(file + suffix), encoding };
    } catch {
      // no copy in this encoding
    }
  }
  return { body: await readFile(file), encoding: null };
}

export function startStaticServer(folder, port = 0, { asMostHostsDo = false } = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const { body, encoding } = await pick(file, request);
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
        Vary: 'Accept-Encoding',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      if (asMostHostsDo) {
        headers['Last-Modified'] = (await stat(file)).mtime.toUTCString();
        if (request.headers['if-modified-since'] === headers['Last-Modified']) {
          response.writeHead(304, headers).end();
          return;
        }
      } else {
        // Anything unhashed is always asked again, so a new build is seen at
        // once; offline the service worker answers instead.
        headers['Cache-Control'] = HASHED.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache';
      }
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port = '8080'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node scripts/static_server.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await startStaticServer(folder, Number(port));
  console.log(`Serving ${resolve(folder)} on http://localhost:${server.address().port}/`);
}
