#!/usr/bin/env node
// A small static server for the web page's folder: serve-web and the browser tests use it.
//
//   node scripts/web-server.mjs FOLDER [--port 8080] [--host 127.0.0.1]
//
// Only files inside FOLDER are served: the request's path is decoded, normalised and checked to
// stay inside it (no "..", no dot files, no links out); anything else is a 404. Text, JSON, code
// and models go out gzip- or brotli-compressed when the browser accepts it. Every answer says
// "no-cache": the page's service worker keeps what it needs for offline play.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const root = args[0] && !args[0].startsWith('--') ? fs.realpathSync(path.resolve(args[0])) : null;
if (!root) {
  console.error('usage: web-server.mjs FOLDER [--port 8080] [--host 127.0.0.1]');
  process.exit(2);
}
const port = Number(option('--port', '8080'));
const host = option('--host', '127.0.0.1');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.wasm': 'application/wasm',
  '.png': 'image/png', '.ogg': 'audio/ogg', '.wav': 'audio/wav', '.glb': 'model/gltf-binary', '.ttf': 'font/ttf',
  '.css': 'text/css; charset=utf-8', '.txt': 'text/plain; charset=utf-8',
};
const compressible = new Set(['.html', '.js', '.mjs', '.json', '.webmanifest', '.wasm', '.glb', '.ttf', '.css', '.txt']);

// The file a URL path names inside root, or null.
export function resolveInside(rootFolder, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0') || decoded.includes('\\')) return null;
  const parts = decoded.split('/').filter((p) => p.length > 0);
  if (parts.some((p) => p === '..' || p.startsWith('.'))) return null;
  let file = path.join(rootFolder, ...parts);
  try {
    if (fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    const real = fs.realpathSync(file);
    if (real !== rootFolder && !real.startsWith(rootFolder + path.sep)) return null;
    return fs.statSync(real).isFile() ? real : null;
  } catch {
    return null;
  }
}

const server = http.createServer((request, response) => {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const file = resolveInside(root, new URL(request.url, 'http://x').pathname);
  if (!file) {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
    return;
  }
  const ext = path.extname(file).toLowerCase();
  const headers = { 'Content-Type': types[ext] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                    'X-Content-Type-Options': 'nosniff' };
  const accepted = String(request.headers['accept-encoding'] || '');
  let body = fs.createReadStream(file);
  if (compressible.has(ext) && /\bbr\b/.test(accepted)) {
    headers['Content-Encoding'] = 'br';
    body = body.pipe(zlib.createBrotliCompress({ params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 5 } }));
  } else if (compressible.has(ext) && /\bgzip\b/.test(accepted)) {
    headers['Content-Encoding'] = 'gzip';
    body = body.pipe(zlib.createGzip({ level: 6 }));
  } else {
    headers['Content-Length'] = fs.statSync(file).size;
  }
  headers.Vary = 'Accept-Encoding';
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    response.end();
    body.destroy?.();
    return;
  }
  body.pipe(response);
});
server.listen(port, host, () => {
  const shown = host === '0.0.0.0' ? 'localhost' : host;
  console.log(`melodex: serving ${root} at http://${shown}:${server.address().port}/`);
});
