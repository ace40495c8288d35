#!/usr/bin/env node
// Makes a folder for any static host from the web page's folder: the page, the code, the content,
// the precompressed copies and `_headers`, the headers file that Netlify, Cloudflare Pages and
// others read (the types this server sends, "no-cache" so that a new build is seen at once, and
// nosniff). scripts/build-site runs it; README's "Publishing the page" says how to use the folder.
//
//   node scripts/export-site.mjs SITE_FOLDER OUT_FOLDER
import fs from 'node:fs';
import path from 'node:path';
import { types } from './web-server.mjs';

const [from, to] = process.argv.slice(2);
if (!from || !to || !fs.statSync(path.join(from, 'index.html'), { throwIfNoEntry: false })?.isFile()) {
  console.error('usage: export-site.mjs SITE_FOLDER OUT_FOLDER (SITE_FOLDER holds the built index.html)');
  process.exit(2);
}
fs.rmSync(to, { recursive: true, force: true });
fs.cpSync(from, to, { recursive: true, filter: (source) => !path.basename(source).startsWith('.') });

const lines = ['/*', '  Cache-Control: no-cache', '  X-Content-Type-Options: nosniff', ''];
for (const [ending, type] of Object.entries(types)) lines.push(`/*${ending}`, `  Content-Type: ${type}`, '');
fs.writeFileSync(path.join(to, '_headers'), lines.join('\n'));

let files = 0, bytes = 0;
const walk = (folder) => {
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) walk(full);
    else { files += 1; bytes += fs.statSync(full).size; }
  }
};
walk(to);
console.log(`${to}: ${files} files, ${(bytes / 1048576).toFixed(1)} MB, with _headers`);
