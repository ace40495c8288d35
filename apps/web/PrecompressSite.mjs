// Precompresses the web page's folder at build time: beside every file that compresses (text,
// JSON, code, models, first.bin), FILE.br (brotli, best quality) and FILE.gz (gzip, best), each
// only where it is smaller than the file. A server or static host sends the sibling the browser
// accepts (scripts/web-server.mjs does), so nothing is compressed while a player waits.
// A sibling newer than its file is kept; one whose file is gone or no longer gains is removed.
//
//   node apps/web/PrecompressSite.mjs SITE_FOLDER
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const compressible = new Set(['.html', '.js', '.mjs', '.json', '.webmanifest', '.wasm', '.glb', '.bin', '.ttf',
                              '.css', '.txt', '.wav', '.svg', '.ico']);
const site = process.argv[2];
if (!site || !fs.statSync(site, { throwIfNoEntry: false })?.isDirectory()) {
  console.error('usage: PrecompressSite.mjs SITE_FOLDER');
  process.exit(2);
}

function* filesUnder(folder) {
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) yield* filesUnder(full);
    else if (entry.isFile()) yield full;
  }
}

const encoders = [
  ['.br', (bytes) => zlib.brotliCompressSync(bytes, { params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } })],
  ['.gz', (bytes) => zlib.gzipSync(bytes, { level: 9 })],
];
let made = 0, kept = 0, removed = 0;
for (const file of filesUnder(site)) {
  const suffix = path.extname(file);
  if (suffix === '.br' || suffix === '.gz') {
    const source = file.slice(0, -suffix.length);
    if (!fs.existsSync(source) || !compressible.has(path.extname(source).toLowerCase())) {
      fs.rmSync(file);
      removed += 1;
    }
    continue;
  }
  if (!compressible.has(suffix.toLowerCase())) continue;
  const stat = fs.statSync(file);
  let bytes = null;
  for (const [ending, encode] of encoders) {
    const target = file + ending;
    const existing = fs.statSync(target, { throwIfNoEntry: false });
    if (existing && existing.mtimeMs >= stat.mtimeMs) {
      kept += 1;
      continue;
    }
    bytes ??= fs.readFileSync(file);
    const packed = encode(bytes);
    if (packed.length < bytes.length) {
      fs.writeFileSync(target + '.part', packed);
      fs.renameSync(target + '.part', target); // whole or not at all
      made += 1;
    } else if (existing) {
      fs.rmSync(target);
      removed += 1;
    }
  }
}
console.log(`precompressed: ${made} made, ${kept} current, ${removed} removed`);
