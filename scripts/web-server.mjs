#!/usr/bin/env node
// A small static server for the web page's folder: serve-web and the browser tests use it.
//
//   node scripts/web-server.mjs FOLDER [--port 8080] [--host 127.0.0.1] [--log]
//
// --log prints a line for every answer: "served STATUS BODY_BYTES PATH" (tests count downloads).
// Only regular files inside FOLDER are served: the request's path is decoded, normalised and
// checked to stay inside it (no "..", no dot files, no links out); anything else is a 404, a
// request that cannot be read is a 400, and no request stops the server. A file with a
// precompressed sibling made at build time (FILE.br, FILE.gz) goes out as that sibling when the
// browser accepts its encoding (brotli first); nothing is compressed while the request waits.
// Every answer says "no-cache" with an ETag, so a browser asks again cheaply (304) and the page's
// service worker keeps what it needs for offline play. Imported, it offers createSiteServer()
// and resolveInside() for tests.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.wasm': 'application/wasm',
  '.png': 'image/png', '.ico': 'image/x-icon', '.ogg': 'audio/ogg', '.wav': 'audio/wav', '.glb': 'model/gltf-binary',
  '.ttf': 'font/ttf', '.css': 'text/css; charset=utf-8', '.txt': 'text/plain; charset=utf-8',
  '.bin': 'application/octet-stream',
};
const bodyBytes = Symbol('body bytes'); // of an answer, for the log
const maxUrlLength = 4096; // longer than any path of the site; a longer one is a 414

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

// The encodings a request's Accept-Encoding allows (q above 0), of those the site has.
export function acceptedEncodings(header) {
  const allowed = new Set();
  for (const item of String(header || '').slice(0, 1024).split(',')) {
    const [name, ...params] = item.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([\d.]+)\s*$/.exec(p)).find(Boolean);
    if (q && !(Number(q[1]) > 0)) continue;
    if (name === 'br' || name === 'gzip') allowed.add(name);
  }
  return allowed;
}

function answer(response, status, text, extra = {}) {
  if (response.headersSent) {
    response.destroy();
    return;
  }
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store',
                               'X-Content-Type-Options': 'nosniff', ...extra });
  response.end(text + '\n');
}

// Opens the file (or its precompressed sibling) to serve: { handle, stat, encoding } or null.
async function openToServe(file, encodings) {
  for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz'], [null, '']]) {
    if (encoding && !encodings.has(encoding)) continue;
    let handle;
    try {
      handle = await fs.promises.open(file + suffix, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
      const stat = await handle.stat();
      if (stat.isFile()) return { handle, stat, encoding };
      await handle.close();
    } catch {
      await handle?.close().catch(() => {});
    }
  }
  return null; // gone since it was found, or not a file any more
}

async function serve(root, request, response, hooks) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    answer(response, 405, 'method not allowed', { Allow: 'GET, HEAD' });
    return;
  }
  const url = String(request.url || '');
  if (url.length > maxUrlLength) {
    answer(response, 414, 'address too long');
    return;
  }
  // Only a path from the site's root (never an absolute form, "*" or an authority).
  if (!url.startsWith('/') || url.startsWith('//')) {
    answer(response, 400, 'bad request');
    return;
  }
  const file = resolveInside(root, url);
  if (!file) {
    answer(response, 404, 'not found');
    return;
  }
  if (hooks.afterResolve) await hooks.afterResolve(file);
  const ext = path.extname(file).toLowerCase();
  const opened = await openToServe(file, acceptedEncodings(request.headers['accept-encoding']));
  if (!opened) {
    answer(response, 404, 'not found');
    return;
  }
  const { handle, stat, encoding } = opened;
  const tag = `"${stat.size.toString(36)}-${Math.floor(stat.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}"`;
  const headers = { 'Content-Type': types[ext] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                    'X-Content-Type-Options': 'nosniff', Vary: 'Accept-Encoding', ETag: tag };
  if (encoding) headers['Content-Encoding'] = encoding;
  if (String(request.headers['if-none-match'] || '').split(',').some((t) => t.trim() === tag)) {
    await handle.close();
    response.writeHead(304, headers).end();
    return;
  }
  headers['Content-Length'] = stat.size;
  response[bodyBytes] = request.method === 'HEAD' ? 0 : stat.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    await handle.close();
    response.end();
    return;
  }
  const body = handle.createReadStream({ start: 0, end: Math.max(0, stat.size - 1), autoClose: true });
  body.on('error', () => response.destroy());
  response.on('close', () => body.destroy());
  body.pipe(response);
}

// The server for the folder `root` (a real path). `hooks.afterResolve(file)`, for tests, runs
// between finding a file and opening it; `hooks.served(status, bytes, url)` after each answer.
export function createSiteServer(root, hooks = {}) {
  const server = http.createServer({ maxHeaderSize: 16384, requestTimeout: 30000, headersTimeout: 10000 },
                                   (request, response) => {
    if (hooks.served) {
      response.on('finish', () => hooks.served(response.statusCode, response[bodyBytes] || 0, String(request.url).slice(0, 300)));
    }
    serve(root, request, response, hooks).catch((error) => {
      console.error(`melodex: ${request.method} ${String(request.url).slice(0, 200)}: ${error.message}`);
      answer(response, 500, 'server error');
    });
  });
  // A request the HTTP parser cannot read (huge headers, garbage): a short answer, then close.
  server.on('clientError', (error, socket) => {
    if (!socket.writable || error.code === 'ECONNRESET') {
      socket.destroy();
      return;
    }
    const status = error.code === 'HPE_HEADER_OVERFLOW' ? '431 Request Header Fields Too Large' : '400 Bad Request';
    socket.end(`HTTP/1.1 ${status}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
  });
  return server;
}

function main() {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
  };
  let root = null;
  try {
    root = args[0] && !args[0].startsWith('--') ? fs.realpathSync(path.resolve(args[0])) : null;
  } catch (error) {
    console.error(`web-server.mjs: ${args[0]}: ${error.code === 'ENOENT' ? 'no such folder' : error.message}`);
    process.exit(2);
  }
  const port = Number(option('--port', '8080'));
  const host = option('--host', '127.0.0.1');
  if (!root || !fs.statSync(root).isDirectory() || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: web-server.mjs FOLDER [--port 8080] [--host 127.0.0.1] [--log]');
    process.exit(2);
  }
  const log = args.includes('--log');
  const server = createSiteServer(root, log ? { served: (status, bytes, url) => console.log(`served ${status} ${bytes} ${url}`) } : {});
  server.on('error', (error) => {
    console.error(`web-server.mjs: cannot serve on ${host}:${port}: ${error.message}`);
    process.exit(1);
  });
  server.listen(port, host, () => {
    const shown = host === '0.0.0.0' ? 'localhost' : host.includes(':') ? `[${host}]` : host;
    console.log(`melodex: serving ${root} at http://${shown}:${server.address().port}/`);
  });
}

if (process.argv[1] && import.meta.url === pathToFileURL(fs.realpathSync(process.argv[1])).href) main();
