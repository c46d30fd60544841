// Writes a Brotli (.br) and a gzip (.gz) copy beside each file of the page
// that compresses, at the strongest settings, for a server to send as they are.
// Usage: node precompress.mjs FOLDER
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const COMPRESSIBLE = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest']);
const folder = process.argv[2];
for (const name of readdirSync(folder)) {
  if (!COMPRESSIBLE.has(extname(name))) continue;
  const file = join(folder, name);
  const body = readFileSync(file);
  writeFileSync(`${file}.gz`, gzipSync(body, { level: 9 }));
  writeFileSync(`${file}.br`, brotliCompressSync(body, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    },
  }));
}
