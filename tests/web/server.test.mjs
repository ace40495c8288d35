// The page's web server (scripts/web-server.mjs) against malformed and hostile requests: each
// gets its own clear answer (400, 404, 405, 414, 431), and after each the server still serves
// the page. Also the precompressed files by content negotiation and the 304 of a known ETag.
// Raw requests over a socket, so that nothing between normalises them; no npm packages.
//
//   node tests/web/server.test.mjs
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { createSiteServer } from '../../scripts/web-server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const limit = 20000; // ms for one answer: generous for a busy machine

// A small site: the page, a file with precompressed siblings, a dot file, a link out, a pipe,
// and a secret beside the site's folder.
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'melodex-server-'));
const site = path.join(scratch, 'site');
fs.mkdirSync(path.join(site, 'content'), { recursive: true });
fs.writeFileSync(path.join(scratch, 'secret.txt'), 'secret');
const page = '<!doctype html><title>page</title>';
fs.writeFileSync(path.join(site, 'index.html'), page);
const text = 'la '.repeat(1000);
fs.writeFileSync(path.join(site, 'content/words.json'), text);
fs.writeFileSync(path.join(site, 'content/words.json.br'), zlib.brotliCompressSync(text));
fs.writeFileSync(path.join(site, 'content/words.json.gz'), zlib.gzipSync(text));
fs.writeFileSync(path.join(site, 'content/vanishing.json'), '{}');
fs.writeFileSync(path.join(site, '.hidden'), 'hidden');
fs.symlinkSync(path.join(scratch, 'secret.txt'), path.join(site, 'content/link.txt'));
execFileSync('mkfifo', [path.join(site, 'content/pipe.json')]);

const root = fs.realpathSync(site);
const server = createSiteServer(root, {
  // A file that disappears between being found and being opened.
  afterResolve: (file) => { if (file.endsWith('vanishing.json')) fs.rmSync(file, { force: true }); },
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const port = server.address().port;

// Sends bytes as they are; the answer's status, headers and body once the server closes.
function raw(bytes) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    const chunks = [];
    const timer = setTimeout(() => { socket.destroy(); reject(new Error(`no answer in ${limit / 1000} s`)); }, limit);
    socket.on('data', (c) => chunks.push(c));
    socket.on('error', () => {}); // a reset after the answer: what was read counts
    socket.on('close', () => {
      clearTimeout(timer);
      const all = Buffer.concat(chunks);
      const split = all.indexOf('\r\n\r\n');
      const head = all.subarray(0, split < 0 ? all.length : split).toString('latin1').split('\r\n');
      const status = Number((/^HTTP\/1\.1 (\d+)/.exec(head[0]) || [])[1] || 0);
      const headers = Object.fromEntries(head.slice(1).map((l) => {
        const at = l.indexOf(':');
        return [l.slice(0, at).trim().toLowerCase(), l.slice(at + 1).trim()];
      }));
      resolve({ status, headers, body: split < 0 ? Buffer.alloc(0) : all.subarray(split + 4) });
    });
    socket.write(bytes);
  });
}
const get = (target, extra = '') => raw(`GET ${target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n${extra}\r\n`);

let failed = 0;
async function check(name, body) {
  try {
    await body();
    const after = await get('/');
    if (after.status !== 200 || after.body.toString() !== page) throw new Error(`afterwards GET / gave ${after.status}`);
    console.log(`ok   ${name}`);
  } catch (error) {
    failed += 1;
    console.log(`FAIL ${name}: ${error.message}`);
  }
}
function expectStatus(answer, status, what) {
  if (answer.status !== status) throw new Error(`${what}: ${answer.status}, not ${status}`);
  if (/secret|hidden/.test(answer.body.toString())) throw new Error(`${what}: the answer leaks a file outside`);
}

const cases = [
  // [what, the request's bytes, the status expected]
  ['an absolute form with a broken host', 'GET http://[::1 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 400],
  ['an absolute form', 'GET http://x/index.html HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 400],
  ['an asterisk', 'GET * HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 400],
  ['a network path', 'GET //evil/index.html HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 400],
  ['a broken percent-encoding', 'GET /%E0%A4%A HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 404],
  ['an encoded traversal', 'GET /..%2f..%2fsecret.txt HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 404],
  ['an encoded dot-dot', 'GET /%2e%2e/secret.txt HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 404],
  ['a plain traversal', 'GET /content/../../secret.txt HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 404],
  ['a backslash traversal', 'GET /..%5csecret.txt HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 404],
  ['an encoded NUL', 'GET /index.html%00.png HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 404],
  ['a dot file', 'GET /.hidden HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 404],
  ['a link out of the folder', 'GET /content/link.txt HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 404],
  ['a pipe (it must not hang)', 'GET /content/pipe.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 404],
  ['a file removed during the request', 'GET /content/vanishing.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 404],
  ['a missing file', 'GET /content/none.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 404],
  ['a POST', 'POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nConnection: close\r\n\r\n', 405],
  ['an address of 5000 characters', `GET /${'a'.repeat(5000)} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`, 414],
  ['a header of 64 KB', `GET / HTTP/1.1\r\nHost: x\r\nX-Big: ${'b'.repeat(65536)}\r\nConnection: close\r\n\r\n`, 431],
  ['garbage', '\u0000\u0001\u0002 nonsense\r\n\r\n', 400],
  ['a broken request line', 'GET\r\n\r\n', 400],
];
for (const [what, bytes, status] of cases)
  await check(`${what}: ${status}`, async () => expectStatus(await raw(bytes), status, what));

await check('a client that goes away mid-answer', async () => {
  await new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1', () => {
      socket.write('GET /content/words.json HTTP/1.1\r\nHost: x\r\n\r\n');
      socket.once('data', () => { socket.destroy(); resolve(); });
    });
    socket.on('error', resolve);
  });
});

const negotiation = [
  // [Accept-Encoding, the encoding served, how to decode it]
  ['br, gzip', 'br', (b) => zlib.brotliDecompressSync(b)],
  ['gzip;q=1.0, br;q=0', 'gzip', (b) => zlib.gunzipSync(b)],
  ['gzip', 'gzip', (b) => zlib.gunzipSync(b)],
  ['identity', undefined, (b) => b],
  ['', undefined, (b) => b],
];
for (const [accepted, encoding, decode] of negotiation) {
  await check(`Accept-Encoding "${accepted}": ${encoding || 'as it is'}`, async () => {
    const a = await get('/content/words.json', accepted ? `Accept-Encoding: ${accepted}\r\n` : '');
    if (a.status !== 200) throw new Error(`status ${a.status}`);
    if (a.headers['content-encoding'] !== encoding) throw new Error(`Content-Encoding ${a.headers['content-encoding']}`);
    if (a.headers['content-type'] !== 'application/json') throw new Error(`Content-Type ${a.headers['content-type']}`);
    if (Number(a.headers['content-length']) !== a.body.length) throw new Error('Content-Length differs from the body');
    if (decode(a.body).toString() !== text) throw new Error('the body is not the file');
  });
}

await check('a known ETag: 304 without a body', async () => {
  const first = await get('/content/words.json', 'Accept-Encoding: br\r\n');
  const again = await get('/content/words.json', `Accept-Encoding: br\r\nIf-None-Match: ${first.headers.etag}\r\n`);
  if (!first.headers.etag || again.status !== 304 || again.body.length) throw new Error(`status ${again.status}`);
  const other = await get('/content/words.json', `Accept-Encoding: gzip\r\nIf-None-Match: ${first.headers.etag}\r\n`);
  if (other.status !== 200) throw new Error('the brotli ETag matched the gzip file');
});

server.close();
fs.rmSync(scratch, { recursive: true, force: true });
console.log(failed ? `${failed} server checks failed` : 'every server check passed');
process.exit(failed ? 1 : 0);
