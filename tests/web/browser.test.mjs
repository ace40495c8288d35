// The web page in a real browser: Debian's Chromium (WebGL 2 on SwiftShader) driven by
// playwright-core, at a phone's shape with touch. It serves the page's folder (the web build's
// apps/web/site) on localhost and plays it as a player would, by touch:
//   1. from the main menu, one answer to the results screen (and the time to the first
//      interactive frame, the code's and the first screen's compressed sizes);
//   2. the tab closed at once and opened again: the solved flag is kept;
//   3. offline after the first visit: reloaded without a network, it plays again; a browser that
//      asks for less motion starts with the settings' Reduce motion on;
//   3b. two tabs at once: the second says that it does not save, each answers a different
//      instrument, the first closes, and after a reload both answers are kept;
//   4. AR through the WebXR emulation runtime (iwer, a synthetic room): the AR controls show; the
//      switch starts a session whose hit test stands the instrument on the floor, and ending
//      it (by the switch or by the browser) returns to the normal mode; a session asked for too
//      long after the tap waits for the next one, and one the player declines leaves AR mode.
// Every wait is for a sign (a state the game reports), bounded by a generous limit.
//
//   node tests/web/browser.test.mjs [SITE] [--screenshots FOLDER]
//
// SITE defaults to build/web/apps/web/site; the browser is MELODEX_CHROMIUM or chromium on PATH.
import { chromium } from 'playwright-core';
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const project = path.resolve(here, '../..');
const args = process.argv.slice(2);
const shotsAt = args.indexOf('--screenshots');
const shots = shotsAt >= 0 ? path.resolve(args[shotsAt + 1]) : null;
const site = path.resolve(args.find((a, i) => !a.startsWith('--') && args[i - 1] !== '--screenshots') ||
                          path.join(project, 'build/web/apps/web/site'));
const limit = 60000; // ms: generous, for a busy two-core machine

function findChromium() {
  if (process.env.MELODEX_CHROMIUM) return process.env.MELODEX_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (apt-get install chromium), or set MELODEX_CHROMIUM');
}

// Serves a copy of the site (a check changes its listing) and keeps the server's log of answers.
const served = []; // { status, bytes, path }
const servedCopy = fs.mkdtempSync(path.join(os.tmpdir(), 'melodex-site-'));
fs.cpSync(site, servedCopy, { recursive: true });
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(project, 'scripts/web-server.mjs'), servedCopy, '--port', '0', '--log'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    let pending = '';
    server.stdout.on('data', (chunk) => {
      pending += chunk.toString();
      const lines = pending.split('\n');
      pending = lines.pop();
      for (const line of lines) {
        const m = /at (http:\/\/\S+)/.exec(line);
        if (m) resolve({ server, url: m[1] });
        const s = /^served (\d+) (\d+) (\S+)/.exec(line);
        if (s) served.push({ status: Number(s[1]), bytes: Number(s[2]), path: decodeURIComponent(s[3].split('?')[0]) });
      }
    });
    server.on('exit', (code) => reject(new Error(`the web server stopped (${code})`)));
  });
}

// --- the game, through its query hook (watch-only script commands) and real touches ---
async function query(page, command) {
  const answer = await page.evaluate((c) => window.Module && Module.query ? Module.query(c) : '', command);
  if (answer.startsWith('error:')) throw new Error(`${command}: ${answer}`);
  return answer;
}
async function waitFor(page, command, ms = limit) {
  const end = Date.now() + ms;
  for (;;) {
    const answer = await query(page, command).catch((e) => { throw e; });
    if (answer) return answer;
    if (Date.now() > end) throw new Error(`${command}: still waiting after ${ms / 1000} s`);
    await page.waitForTimeout(50);
  }
}
// Taps the element's centre with a finger; `label`: the first control under it showing that text.
// With `used`, it waits until the tapped control takes no more taps (a letter put in the answer),
// so that the next tap aims at the screen as that one left it.
async function tap(page, element, label, used = false) {
  const command = label ? `reach ${element} "${label}"` : `reach ${element}`;
  const where = await waitFor(page, command);
  const m = /^(\S+) at (-?[\d.]+),(-?[\d.]+) size ([\d.]+)x([\d.]+)/.exec(where.trim());
  if (!m) throw new Error(`${command}: cannot read "${where}"`);
  const [x, y, w, h] = m.slice(2).map(Number);
  const { scale, height } = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { scale: c.width / c.clientWidth, height: c.height };
  });
  await page.touchscreen.tap((x + w / 2) / scale, (height - (y + h / 2)) / scale);
  for (const end = Date.now() + limit; used && await query(page, `reach ${m[1]}`); await page.waitForTimeout(20))
    if (Date.now() > end) throw new Error(`${command}: the tap at ${x + w / 2},${y + h / 2} did not take the letter`);
}
async function waitStarted(page) {
  await page.waitForFunction(() => window.melodexStartedAt, null, { timeout: limit });
}

// The name of the strings' instrument on tile n (the level selection opens on the strings).
function answerOf(tile) {
  const group = JSON.parse(fs.readFileSync(path.join(site, 'content/catalogue/groups/01_Strings.asset.json')));
  const info = JSON.parse(fs.readFileSync(path.join(site, 'content', group.fields.instruments[tile - 1])));
  return info.fields.instrumentName;
}

const arSwitch = 'Menus/Quiz/Frame/ArControls/ArModeSwitch';
async function playAnswer(page, tile, shotPrefix, arAvailable = false) {
  const name = answerOf(tile);
  await tap(page, 'Menus/MainMenu/Frame/Play');
  if (shotPrefix) await screenshot(page, `${shotPrefix}-levels.png`, 'Menus/Groups/Frame/Tiles/Tile8');
  await tap(page, `Menus/Groups/Frame/Tiles/Tile${tile}`);
  await waitFor(page, 'reach Menus/Quiz/Frame/Letters/Letter1');
  // Chromium without an XR device has no WebXR AR: the AR controls stay hidden.
  if (!arAvailable && await query(page, `reach ${arSwitch}`))
    throw new Error('the AR switch is shown in a browser without WebXR AR');
  const letters = [...name.replace(/ /g, '').toUpperCase()];
  for (const [i, letter] of letters.entries()) {
    await tap(page, 'Menus/Quiz/Frame/Letters', letter, true);
    if (shotPrefix && i === 2) await screenshot(page, `${shotPrefix}-quiz.png`);
  }
  await waitFor(page, `expect Menus/Results/Frame/Panel/Title "${name}"`);
  if (shotPrefix) await screenshot(page, `${shotPrefix}-results.png`, 'Menus/Results/Frame/Panel/Close');
}

async function screenshot(page, file, settledElement) {
  if (!shots) return;
  if (settledElement) await waitFor(page, `reach ${settledElement}`);
  await page.waitForTimeout(600); // let the pop-in tweens end: a picture, not a check
  await page.screenshot({ path: path.join(shots, file) });
  console.log(`   screenshot ${path.relative(project, path.join(shots, file))}`);
}

// The page's requests that started by `at` (ms after navigation) and their bytes on the wire.
async function wireBefore(page, at) {
  return page.evaluate((until) => {
    const all = [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')];
    const mine = all.filter((e) => e.startTime <= until && !/\/(icons\/[^/]*|app\.webmanifest)$/.test(new URL(e.name).pathname));
    return { requests: mine.map((e) => new URL(e.name).pathname.split('/').pop() || '/'),
             bytes: mine.reduce((n, e) => n + (e.transferSize || 0), 0) };
  }, at);
}

// From navigation to the main menu taking taps, in ms after navigation, on a fresh page.
async function firstInteractive(context, network) {
  const page = await context.newPage();
  if (network) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', network);
  }
  await page.goto(url);
  await waitFor(page, 'reach Menus/MainMenu/Frame/Play');
  const at = await page.evaluate(() => performance.now());
  const wire = await wireBefore(page, at);
  await page.close();
  return { at, wire };
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// --- sizes ---
function compressed(files) {
  let raw = 0, gzip = 0, brotli = 0;
  for (const f of files) {
    const bytes = fs.readFileSync(path.join(site, f));
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, { level: 9 }).length;
    brotli += zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
  return `${kb(raw)} raw, ${kb(gzip)} gzip, ${kb(brotli)} brotli`;
}

const results = [];
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push(true);
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    results.push(false);
    console.log(`FAIL ${name}: ${error.stack || error}`);
  }
}

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const { server, url } = await startServer();
const launchOptions = {
  executablePath: findChromium(),
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
};
const browser = await chromium.launch(launchOptions);
const failures = [];
let arPage = null; // the AR checks' page
let floorHeight = 0; // of its room
try {
  const listing = JSON.parse(fs.readFileSync(path.join(site, 'files.json')));
  console.log(`   code (melodex.wasm + melodex.js): ${compressed(['melodex.wasm', 'melodex.js'])}`);
  console.log(`   first screen's content (${listing.first.length} files in first.bin): ${compressed(['first.bin'])}`);
  console.log(`   page (index.html with its script, sw.js): ${compressed(['index.html', 'sw.js'])}`);

  await check('the web server answers only for files inside the page\'s folder', async () => {
    const site = new URL(url);
    for (const bad of ['/../README.md', '/%2e%2e/%2e%2e/README.md', '/content/..%2f..%2fREADME.md', '/.git/config',
                       '/content/%00', '/content/..\\..\\x']) {
      // A raw request: fetch() would tidy the dots away before sending.
      const status = await new Promise((resolve, reject) => {
        const r = http.get({ host: site.hostname, port: site.port, path: bad }, (res) => { res.resume(); resolve(res.statusCode); });
        r.on('error', reject);
      });
      if (status !== 404) throw new Error(`${bad}: answered ${status}`);
    }
  });

  const context = await browser.newContext(phone);
  let page = await context.newPage();
  page.on('pageerror', (e) => failures.push(e.message));
  const requested = [];
  const synchronous = [];
  context.on('request', (r) => {
    if (r.serviceWorker()) return;
    requested.push(new URL(r.url()).pathname);
    if (r.resourceType() === 'xhr') synchronous.push(new URL(r.url()).pathname);
  });

  await check('plays one answer by touch, from the main menu to the results screen', async () => {
    await page.goto(url);
    await waitFor(page, 'reach Menus/MainMenu/Frame/Play');
    const interactive = await page.evaluate(() => performance.now());
    const t = await page.evaluate(() => [window.melodexFilesAt, window.melodexCodeAt, window.melodexStartedAt]);
    const arrived = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((e) => /melodex\.wasm|first\.bin/.test(e.name))
      .map((e) => `${e.name.split('/').pop()} ${(e.responseEnd / 1000).toFixed(2)} s`).join(', '));
    console.log(`   arrived after navigation: ${arrived}`);
    const s = (ms) => `${(ms / 1000).toFixed(2)} s`;
    console.log(`   after navigation: first screen's files ${s(t[0])}, code ready ${s(t[1])}, first scene ` +
                `${s(t[2])}, main menu interactive (first interactive frame) ${s(interactive)}`);
    // What the page asked for before the game started (the browser's own requests for the
    // manifest and the icons aside) and before its first interactive frame (which, on a fast
    // link, includes the start of the main menu's music), and what came over the wire for it.
    const beforeStart = await wireBefore(page, t[2]);
    const early = await wireBefore(page, interactive);
    console.log(`   before the game started: ${beforeStart.requests.length} requests ` +
                `(${beforeStart.requests.join(', ')}), ${(beforeStart.bytes / 1024).toFixed(0)} KB on the wire; before ` +
                `the first interactive frame: ${early.requests.length} (${early.requests.join(', ')}), ` +
                `${(early.bytes / 1024).toFixed(0)} KB`);
    if (beforeStart.requests.length > 4 || beforeStart.bytes > 1024 * 1024)
      throw new Error(`${beforeStart.requests.length} requests, ${beforeStart.bytes} bytes before the game started`);
    // (The tiles' icon atlas is fetched right after the start on purpose: see files.json's "soon".)
    const tooEarly = requested.filter((p) => /^\/content\/(models|sounds\/instruments)/.test(p));
    if (tooEarly.length) throw new Error(`fetched before they were needed: ${tooEarly.join(', ')}`);
    const alongside = [...new Set(requested.filter((p) => p.startsWith('/content/')))].map((p) => decodeURIComponent(p.slice(1)));
    console.log(`   fetched by the first screen besides first.bin (${alongside.map((p) => path.basename(p)).join(', ')}): ` +
                compressed(alongside));
    await screenshot(page, 'web-main.png');
    const silent = await page.evaluate(() => Module.audioStates());
    await playAnswer(page, 1, 'web');
    const audio = await page.evaluate(() => Module.audioStates());
    // (Headless Chromium lets sound start without a gesture, so "before" may be running already.)
    if (!audio.length || audio.some((state) => state !== 'running'))
      throw new Error(`the audio is ${audio.join(', ') || 'not there'} after the taps (before them: ${silent.join(', ')})`);
    console.log(`   audio before the first tap: ${silent.join(', ')}; after: ${audio.join(', ')}`);
    const fetched = requested.filter((p) => /^\/content\/(models|sounds|icons)\//.test(p));
    // Not a check: it depends on how fast the player is (the page fetches the "soon" pictures early).
    console.log(`   synchronous fetches (a file the game read at once before the page had it): ${synchronous.length} (${synchronous.map((p) => path.basename(p)).join(", ")})`);
    console.log(`   fetched on demand by then: ${fetched.length} files (${[...new Set(fetched.map((p) => p.split('/')[2]))].join(', ')})`);
    // Turned sideways: the canvas follows at the device pixel ratio and the game lays out anew.
    const before = await query(page, 'where Menus/Results/Frame/Panel/Close');
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => {
      const c = document.getElementById('canvas');
      return c.width === 844 * devicePixelRatio && c.height === 390 * devicePixelRatio;
    }, null, { timeout: limit });
    const end = Date.now() + limit;
    while ((await query(page, 'where Menus/Results/Frame/Panel/Close')) === before) {
      if (Date.now() > end) throw new Error('the layout did not follow the rotation');
      await page.waitForTimeout(50);
    }
    await page.setViewportSize(phone.viewport);
    const outside = requested.filter((p) => !/^\/(content\/|icons\/|[^/]*$)/.test(p));
    if (outside.length) throw new Error(`requests outside the page's folder: ${outside.join(', ')}`);
  });

  await check('keeps the solved flag when the tab is closed at once and opened again', async () => {
    await page.close(); // right after the answer: no time for anything to be written later
    page = await context.newPage();
    page.on('pageerror', (e) => failures.push(e.message));
    await page.goto(url);
    await waitFor(page, 'reach Menus/MainMenu/Frame/Play');
    await page.keyboard.press('Enter'); // a desktop browser's keyboard plays too: Enter is Play
    await waitFor(page, 'reach Menus/Groups/Frame/Tiles/Tile1');
    let progress = '';
    for (const end = Date.now() + 10000; !/: [1-9]\d*%/.test(progress); await page.waitForTimeout(50)) {
      progress = (await query(page, 'print Menus/Groups/Frame/Percentage')).trim();
      if (Date.now() > end) throw new Error(`the strings' completion shows "${progress}", not the answer kept`);
    }
    console.log(`   the strings' completion: ${progress}`);
  });

  await check('C offers the capture as a download of capture.png', async () => {
    await page.goto(url);
    await waitFor(page, 'reach Menus/MainMenu/Frame/Play');
    const [download] = await Promise.all([page.waitForEvent('download', { timeout: limit }), page.keyboard.press('c')]);
    if (download.suggestedFilename() !== 'capture.png') throw new Error(`downloaded as ${download.suggestedFilename()}`);
    const chunks = [];
    for await (const chunk of await download.createReadStream()) chunks.push(chunk);
    const bytes = Buffer.concat(chunks);
    if (bytes.length < 100 || bytes.subarray(1, 4).toString() !== 'PNG') throw new Error(`not a PNG: ${bytes.length} bytes`);
    await waitFor(page, 'expect Tools/CaptureNotice/Label "Capture saved to your downloads, as capture.png"');
    console.log(`   the capture: ${bytes.length} bytes of PNG`);
  });

  await check('a tap on Play while the main menu still fades in is taken', async () => {
    // The tap comes once Play is drawn (the fader lifting, the menu fading in under it) and before
    // the fade is over; a load where the query answers only after the fade is tried again.
    let caught = false;
    for (let attempt = 0; attempt < 3 && !caught; ++attempt) {
      await page.goto(url);
      await waitFor(page, 'drawn Menus/MainMenu/Frame/Play'); // seen, perhaps still fading in
      const settled = await query(page, 'reach Menus/MainMenu/Frame/Play');
      const where = (await query(page, 'where Menus/MainMenu/Frame/Play')).trim();
      const m = /at (-?[\d.]+),(-?[\d.]+) size ([\d.]+)x([\d.]+)/.exec(where);
      if (!m) throw new Error(`cannot read "${where}"`);
      const [x, y, w, h] = m.slice(1).map(Number);
      const { scale, height } = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return { scale: c.width / c.clientWidth, height: c.height };
      });
      await page.touchscreen.tap((x + w / 2) / scale, (height - (y + h / 2)) / scale);
      caught = !settled;
      await waitFor(page, 'reach Menus/Groups/Frame/Tiles/Tile1'); // the tap was taken
    }
    if (!caught) throw new Error('in three loads the tap never came while the main menu was still fading in');
  });

  await check('plays offline after the first visit, every byte of it downloaded once', async () => {
    await page.waitForFunction(() => navigator.serviceWorker.controller && window.melodexOffline, null,
                               { timeout: limit });
    // Each file came over the wire once, whatever the page, its worker and the reopened tab asked.
    const bodies = new Map();
    for (const a of served) if (a.status === 200 && a.bytes > 0) bodies.set(a.path, (bodies.get(a.path) || 0) + 1);
    const twice = [...bodies].filter(([, n]) => n > 1).map(([p, n]) => `${p} ${n} times`);
    const total = served.filter((a) => a.status === 200).reduce((n, a) => n + a.bytes, 0);
    console.log(`   the first visit and the reopened tab: ${bodies.size} files, ${(total / 1048576).toFixed(2)} MB ` +
                `on the wire, ${served.filter((a) => a.status === 304).length} revalidations without a body`);
    if (twice.length) throw new Error(`downloaded again: ${twice.join(', ')}`);
    await context.setOffline(true);
    await page.reload();
    await waitStarted(page);
    await playAnswer(page, 2);
    await context.setOffline(false);
  });

  await check('after a new build changes one content file, a returning player downloads that file and ' +
              'nothing else (but the listing)', async () => {
    // The new build: one model's checksum changes in the listing (the file itself stays valid for
    // the game's own check).
    const listingFile = path.join(servedCopy, 'files.json');
    const list = JSON.parse(fs.readFileSync(listingFile));
    const changed = list.files.find((f) => f.path === 'content/models/instruments/Cello.glb');
    changed.xxh3 = changed.xxh3.split('').reverse().join('');
    list.version = 'changed';
    for (const ending of ['.br', '.gz']) fs.rmSync(listingFile + ending, { force: true });
    fs.writeFileSync(listingFile, JSON.stringify(list, null, 1));
    const later = new Date(Date.now() + 5000); // a new file on the server: a new ETag
    for (const ending of ['', '.br', '.gz']) {
      const file = path.join(servedCopy, changed.path + ending);
      if (fs.existsSync(file)) fs.utimesSync(file, later, later);
    }
    await page.evaluate(() => { window.melodexOffline = false; });
    const from = served.length;
    await page.reload();
    await waitStarted(page);
    await page.waitForFunction(() => window.melodexOffline, null, { timeout: limit });
    const bodies = served.slice(from).filter((a) => a.status === 200 && a.bytes > 0);
    const names = bodies.map((a) => a.path);
    console.log(`   downloaded by the returning player: ${names.join(', ')} ` +
                `(${(bodies.reduce((n, a) => n + a.bytes, 0) / 1024).toFixed(0)} KB; ` +
                `${served.length - from - bodies.length} answers without a body)`);
    const unexpected = names.filter((n) => n !== '/files.json' && n !== '/' + changed.path);
    if (unexpected.length || !names.includes('/' + changed.path))
      throw new Error(`downloaded ${names.join(', ')}`);
  });
  await context.close();

  await check('two tabs: the second says it does not save; both tabs\' answers are kept after a reload', async () => {
    const notice = 'print Menus/MainMenu/Frame/SavingNotice';
    const tabs = await browser.newContext(phone); // storage of its own, empty
    const first = await tabs.newPage();
    first.on('pageerror', (e) => failures.push(e.message));
    await first.goto(url);
    await waitFor(first, 'reach Menus/MainMenu/Frame/Play');
    const second = await tabs.newPage();
    second.on('pageerror', (e) => failures.push(e.message));
    await second.goto(url);
    await waitFor(second, 'reach Menus/MainMenu/Frame/Play');
    const says = async (page) => (await query(page, notice)).replace(/^\S+: ?/, '').trim();
    let said = '';
    for (const end = Date.now() + limit; !/another window/.test(said); await second.waitForTimeout(50)) {
      said = await says(second);
      if (Date.now() > end) throw new Error(`the second tab's main menu says "${said}"`);
    }
    const firstSays = await says(first);
    if (firstSays) throw new Error(`the first tab's main menu says "${firstSays}"`);
    console.log(`   the second tab: "${said}"`);

    await playAnswer(first, 1);
    await playAnswer(second, 2);
    await first.close(); // the second tab takes the storage over and stores its answer
    for (const end = Date.now() + limit; await says(second); await second.waitForTimeout(50))
      if (Date.now() > end) throw new Error('the second tab still says it does not save after the first closed');

    await second.reload();
    await waitFor(second, 'reach Menus/MainMenu/Frame/Play');
    await tap(second, 'Menus/MainMenu/Frame/Play');
    await waitFor(second, 'reach Menus/Groups/Frame/Tiles/Tile1');
    let progress = '';
    for (const end = Date.now() + 10000; !/: 25%/.test(progress); await second.waitForTimeout(50)) {
      progress = (await query(second, 'print Menus/Groups/Frame/Percentage')).trim();
      if (Date.now() > end) throw new Error(`the strings' completion shows "${progress}", not both answers (25%)`);
    }
    console.log(`   after a reload, the strings' completion: ${progress}`);
    await tabs.close();
  });

  await check('is installable: Chromium finds the web manifest valid and its icons load', async () => {
    // (A browser's profile of its own: Chromium installs nothing from an incognito one.)
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'melodex-profile-'));
    const c = await chromium.launchPersistentContext(profile, { ...launchOptions, ...phone });
    const p = c.pages()[0] || await c.newPage();
    await p.goto(url);
    await waitFor(p, 'reach Menus/MainMenu/Frame/Play');
    const cdp = await c.newCDPSession(p);
    const manifest = await cdp.send('Page.getAppManifest');
    if (manifest.errors && manifest.errors.length)
      throw new Error(`the manifest's errors: ${JSON.stringify(manifest.errors)}`);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length) throw new Error(`not installable: ${JSON.stringify(installabilityErrors)}`);
    const parsed = JSON.parse(manifest.data);
    for (const icon of parsed.icons) {
      const size = await p.evaluate(async (src) => {
        const image = new Image();
        image.src = src;
        await image.decode();
        return `${image.naturalWidth}x${image.naturalHeight}`;
      }, icon.src);
      if (size !== icon.sizes) throw new Error(`${icon.src}: ${size}, not ${icon.sizes}`);
    }
    const links = await p.evaluate(() => [...document.querySelectorAll('link[rel~="icon"], link[rel="apple-touch-icon"]')]
      .map((l) => l.href));
    for (const link of links) {
      const r = await p.request.get(link);
      if (!r.ok()) throw new Error(`${link}: HTTP ${r.status()}`);
    }
    console.log(`   installable: ${parsed.display}, ${parsed.orientation}, icons ` +
                `${parsed.icons.map((i) => `${i.sizes} ${i.purpose}`).join(', ')}; ${links.length} page icons`);
    await c.close();
    fs.rmSync(profile, { recursive: true, force: true });
  });

  // The page says what is wrong, in a context of its own with no service worker in the way.
  const failing = { ...phone, serviceWorkers: 'block' };
  const failures_ = [
    ['no WebAssembly', 'delete window.WebAssembly;', null, /no WebAssembly/, false],
    ['no WebGL 2', `delete window.WebGL2RenderingContext;`, null, /WebGL 2/, false],
    ['the code\'s download fails', '', '**/melodex.wasm', /code could not be loaded|code could not be downloaded/, true],
    ['the first screen\'s download fails', '', '**/first.bin', /could not be downloaded/, true],
  ];
  for (const [what, init, blocked, shown, retried] of failures_) {
    await check(`says what is wrong when ${what}${retried ? ', and Try again loads the game' : ''}`, async () => {
      const c = await browser.newContext(failing);
      if (init) await c.addInitScript({ content: init });
      if (blocked) await c.route(blocked, (route) => route.abort('connectionfailed'));
      const p = await c.newPage();
      await p.goto(url);
      await p.waitForSelector('#message', { state: 'visible', timeout: limit });
      const text = await p.locator('#message span').textContent();
      if (!shown.test(text)) throw new Error(`the page says "${text}"`);
      const spinning = await p.evaluate(() => document.getElementById('loading').classList.contains('shown'));
      if (spinning) throw new Error('the spinner still turns beside the message');
      if (await p.locator('#retry').isVisible() !== retried) throw new Error(`Try again shown: ${!retried}`);
      console.log(`   ${what}: "${text}"`);
      if (retried) {
        await c.unroute(blocked);
        await p.locator('#retry').click();
        await waitFor(p, 'reach Menus/MainMenu/Frame/Play');
      }
      await c.close();
    });
  }

  await check('a model whose download fails shows a notice, and choosing the instrument again fetches it', async () => {
    const c = await browser.newContext(failing);
    const model = 'content/models/instruments/Violin.glb';
    let asked = 0;
    await c.route(`**/${model}`, (route) => { asked += 1; route.abort('connectionfailed'); });
    const p = await c.newPage();
    await p.goto(url);
    await tap(p, 'Menus/MainMenu/Frame/Play');
    await tap(p, 'Menus/Groups/Frame/Tiles/Tile1');
    await p.waitForSelector('#notice', { state: 'visible', timeout: limit });
    const text = await p.locator('#notice').textContent();
    if (!/Violin\.glb/.test(text)) throw new Error(`the notice says "${text}"`);
    console.log(`   notice: "${text}" (${asked} requests)`);
    await c.unroute(`**/${model}`);
    const fetched = p.waitForResponse((r) => r.url().endsWith(model) && r.ok(), { timeout: limit });
    await tap(p, 'Menus/Quiz/Frame/TitleBar/Back');
    await tap(p, 'Menus/Groups/Frame/Tiles/Tile1');
    await fetched;
    await c.close();
  });

  if (shots) {
    const landscape = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2,
                                                 hasTouch: true, isMobile: true });
    const p = await landscape.newPage();
    await p.goto(url);
    await waitFor(p, 'reach Menus/MainMenu/Frame/Play');
    await playAnswer(p, 1, 'web-landscape');
    await landscape.close();
  }

  await check('a browser that asks for less motion opens the settings with Reduce motion on', async () => {
    // The switch's centre shows the theme's strong primary colour while on, the pale track's while
    // off: read from the canvas, which keeps its pixels.
    const pixelAt = async (p, element) => {
      const where = await waitFor(p, `reach ${element}`);
      const m = /at (-?[\d.]+),(-?[\d.]+) size ([\d.]+)x([\d.]+)/.exec(where);
      const [x, y, w, h] = m.slice(1).map(Number);
      return p.evaluate(async ([cx, cy]) => {
        const c = document.getElementById('canvas');
        const image = new Image();
        image.src = c.toDataURL();
        await image.decode();
        const flat = document.createElement('canvas');
        flat.width = c.width;
        flat.height = c.height;
        const g = flat.getContext('2d');
        g.drawImage(image, 0, 0);
        return [...g.getImageData(Math.round(cx), Math.round(c.height - cy), 1, 1).data];
      }, [x + w / 2, y + h * 0.5]);
    };
    for (const [reducedMotion, on] of [['reduce', true], ['no-preference', false]]) {
      const still = await browser.newContext({ ...phone, reducedMotion });
      const p = await still.newPage();
      p.on('pageerror', (e) => failures.push(e.message));
      await p.goto(url);
      await tap(p, 'Menus/MainMenu/Frame/Settings');
      await waitFor(p, 'reach Menus/Settings/Frame/Dialog/Done');
      const toggle = await pixelAt(p, 'Menus/Settings/Frame/Dialog/ReduceMotion');
      await still.close();
      const strong = Math.max(...toggle.slice(0, 3)) - Math.min(...toggle.slice(0, 3)) > 80;
      if (strong !== on)
        throw new Error(`prefers-reduced-motion: ${reducedMotion}: the switch shows ${toggle}`);
    }
  });

  await check('AR: with WebXR AR (iwer, a synthetic room) the AR controls show', async () => {
    const runtime = fs.readFileSync(path.join(here, 'node_modules/iwer/build/iwer.min.js'), 'utf8');
    const sem = fs.readFileSync(path.join(here, 'node_modules/@iwer/sem/build/iwer-sem.min.js'), 'utf8');
    // The smallest of the captured rooms that come with the package (a small office, 100 KB).
    const room = fs.readFileSync(path.join(here, 'node_modules/@iwer/sem/captures/office_small.json'), 'utf8');
    floorHeight = JSON.parse(room).spatialEntities.find((e) => e.semanticLabel_META === 'FLOOR').locatable_META.position.y;
    const ar = await browser.newContext(phone);
    await ar.addInitScript({ content: runtime + '\n' + sem + `
      window.melodexXrDevice = new IWER.XRDevice(IWER.metaQuest3);
      window.melodexXrDevice.installRuntime({ forceInstall: true });
      window.melodexXrDevice.installSEM(IWER_SEM.SyntheticEnvironmentModule);
      window.melodexXrDevice.sem.loadEnvironment(${room});
      // As a real browser does: an immersive session only within a user gesture. A test may age
      // the gesture (melodexXrGestureOld: only a request from inside a tap's handler passes) or
      // have the player decline (melodexXrDecline).
      const xrSystem = navigator.xr, requestSession = xrSystem.requestSession.bind(xrSystem);
      window.melodexXrRequests = [];
      xrSystem.requestSession = function (mode, init) {
        const inTap = !!(window.event && window.event.isTrusted);
        window.melodexXrRequests.push(inTap ? 'in a tap' : 'after a tap');
        if (!navigator.userActivation.isActive || (window.melodexXrGestureOld && !inTap))
          return Promise.reject(new DOMException('The requested session requires user activation.', 'SecurityError'));
        if (window.melodexXrDecline)
          return Promise.reject(new DOMException('The user declined the session.', 'NotAllowedError'));
        return requestSession(mode, init);
      };
      // As a phone's browser does: the session's layer has a framebuffer of its own (the
      // emulation draws into the canvas itself), when a test asks for it.
      const nativeFramebuffer = Object.getOwnPropertyDescriptor(XRWebGLLayer.prototype, 'framebuffer').get;
      Object.defineProperty(XRWebGLLayer.prototype, 'framebuffer', { get() {
        if (!window.melodexXrOwnLayer) return nativeFramebuffer.call(this);
        if (!this.melodexFramebuffer) {
          const gl = this.context, width = gl.drawingBufferWidth, height = gl.drawingBufferHeight;
          const colour = gl.createTexture();
          gl.bindTexture(gl.TEXTURE_2D, colour);
          gl.texStorage2D(gl.TEXTURE_2D, 1, gl.RGBA8, width, height);
          const depth = gl.createRenderbuffer();
          gl.bindRenderbuffer(gl.RENDERBUFFER, depth);
          gl.renderbufferStorage(gl.RENDERBUFFER, gl.DEPTH24_STENCIL8, width, height);
          this.melodexFramebuffer = gl.createFramebuffer();
          gl.bindFramebuffer(gl.FRAMEBUFFER, this.melodexFramebuffer);
          gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, colour, 0);
          gl.framebufferRenderbuffer(gl.FRAMEBUFFER, gl.DEPTH_STENCIL_ATTACHMENT, gl.RENDERBUFFER, depth);
          gl.bindFramebuffer(gl.FRAMEBUFFER, null);
        }
        return this.melodexFramebuffer;
      } });
      // And as a phone's browser does, that framebuffer is cleared before each of the session's
      // frames; after each, whether the game drew the title bar (opaque, a tenth of the screen
      // from the top, across its middle) is noted.
      const requestFrame = XRSession.prototype.requestAnimationFrame;
      window.melodexXrFramesDrawn = [];
      XRSession.prototype.requestAnimationFrame = function (callback) {
        const session = this;
        return requestFrame.call(this, function (time, frame) {
          const layer = session.renderState.baseLayer;
          const own = layer && layer.melodexFramebuffer;
          if (!window.melodexXrOwnLayer || !own) return callback(time, frame);
          const gl = layer.context, bound = gl.getParameter(gl.FRAMEBUFFER_BINDING);
          const clearColour = gl.getParameter(gl.COLOR_CLEAR_VALUE), scissor = gl.isEnabled(gl.SCISSOR_TEST);
          gl.bindFramebuffer(gl.FRAMEBUFFER, own);
          gl.disable(gl.SCISSOR_TEST);
          gl.clearColor(0, 0, 0, 0);
          gl.clear(gl.COLOR_BUFFER_BIT);
          gl.clearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
          if (scissor) gl.enable(gl.SCISSOR_TEST);
          gl.bindFramebuffer(gl.FRAMEBUFFER, bound);
          callback(time, frame);
          const pixel = new Uint8Array(4), afterBound = gl.getParameter(gl.FRAMEBUFFER_BINDING);
          gl.bindFramebuffer(gl.FRAMEBUFFER, own);
          gl.readPixels(gl.drawingBufferWidth >> 1, Math.floor(gl.drawingBufferHeight * 0.87), 1, 1, gl.RGBA,
                        gl.UNSIGNED_BYTE, pixel);
          gl.bindFramebuffer(gl.FRAMEBUFFER, afterBound);
          window.melodexXrFramesDrawn.push(pixel[3] > 200);
        });
      };` });
    arPage = await ar.newPage();
    arPage.on('pageerror', (e) => failures.push(e.message));
    await arPage.goto(url);
    await tap(arPage, 'Menus/MainMenu/Frame/Play');
    await tap(arPage, 'Menus/Groups/Frame/Tiles/Tile1');
    await waitFor(arPage, `reach ${arSwitch}`);
  });

  await check('AR: the switch starts a WebXR session, the instrument stands on the room\'s floor, ' +
              'and ending the session (by the switch, or by the browser) returns to the normal mode', async () => {
    if (!arPage) throw new Error('no AR page (the check before failed)');
    const p = arPage;
    const report = () => p.evaluate(() => Module.arReport());
    const waitReport = async (pattern, what) => {
      for (const end = Date.now() + limit; ; await p.waitForTimeout(50)) {
        const r = await report();
        if (pattern.test(r)) return r;
        if (Date.now() > end) throw new Error(`${what}: still "${r}" after ${limit / 1000} s`);
      }
    };
    const normalMode = async (why) => {
      await waitReport(/^ar Ready placed none$/, `${why}: back to the normal mode`);
      if (await p.evaluate(() => !!Module.melodexXr)) throw new Error(`${why}: the session is still out`);
      await waitFor(p, 'reach Menus/Quiz/Frame/Letters/Letter1'); // the page's own frames run the quiz again
    };
    // The headset turns to the room's open side and looks 60 degrees down at its floor.
    await p.evaluate(() => {
      const yaw = Math.PI / 2, pitch = -60 * Math.PI / 360; // half angles
      const [sy, cy, sp, cp] = [Math.sin(yaw), Math.cos(yaw), Math.sin(pitch), Math.cos(pitch)];
      window.melodexXrDevice.quaternion.set(cy * sp, sy * cp, -sy * sp, cy * cp); // yaw, then pitch
    });
    const started = Date.now();
    await tap(p, arSwitch);
    await tap(p, 'Menus/ArMessage/Frame/Panel/Ok'); // what AR mode asks of the player
    await waitReport(/^ar SessionTracking/, 'the session');
    const sessionAt = Date.now() - started;
    // (The emulation's first frame casts its hit test before the headset's turn: a wall ahead.)
    const onFloor = (r) => {
      const m = /placed (\S+) scale 1$/.exec(r);
      return m && Math.abs(Number(m[1].split(',')[1]) - floorHeight) <= 0.03;
    };
    const placed = await waitReport({ test: onFloor }, `the instrument on the floor (at ${floorHeight.toFixed(3)} m)`);
    const [x, y, z] = /placed (\S+) /.exec(placed)[1].split(',').map(Number);
    const eye = await p.evaluate(() => { const q = window.melodexXrDevice.position; return [q.x, q.y, q.z]; });
    console.log(`   AR: session tracking after ${(sessionAt / 1000).toFixed(2)} s, the instrument at ` +
                `${x.toFixed(2)},${y.toFixed(2)},${z.toFixed(2)} after ${((Date.now() - started) / 1000).toFixed(2)} s ` +
                `(the headset at ${eye.map((v) => v.toFixed(2)).join(',')})`);
    if (z < 0.3) throw new Error(`the instrument is not on the floor ahead: ${placed}`);
    if (shots) await screenshot(p, 'web-ar.png');
    const planes = await p.evaluate(() => Module.melodexXr && Module.melodexXr.session ? 1 : 0);
    if (!planes) throw new Error('no session object on the page');
    await tap(p, arSwitch); // the player turns AR off
    await normalMode('the switch turned off');
    await tap(p, arSwitch); // again (the message is not asked twice), and this time the browser ends it
    await waitReport(/^ar SessionTracking/, 'the second session');
    await p.evaluate(() => Module.melodexXr.session.end());
    await normalMode('the browser ended the session');
  });

  await check('AR: a session asked for too long after the tap waits for the next tap, and one the ' +
              'player declines returns to the normal mode', async () => {
    if (!arPage) throw new Error('no AR page (the check before failed)');
    const p = arPage;
    const report = () => p.evaluate(() => Module.arReport());
    await p.evaluate(() => { window.melodexXrGestureOld = true; window.melodexXrRequests = []; });
    await tap(p, arSwitch);
    await p.waitForSelector('#ar-start', { state: 'visible', timeout: limit });
    if (!/^ar SessionInitializing/.test(await report())) throw new Error(`before the tap: ${await report()}`);
    if (shots) await screenshot(p, 'web-ar-tap.png');
    const box = await p.locator('#ar-start span').boundingBox();
    await p.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await p.waitForFunction(() => /^ar SessionTracking/.test(Module.arReport()), null, { timeout: limit })
      .catch(async (e) => { throw new Error(`after the tap: ${await report()}, asked ${await p.evaluate(() => window.melodexXrRequests.join(', '))}: ${e.message}`); });
    const asked = await p.evaluate(() => window.melodexXrRequests.join(', '));
    if (asked !== 'after a tap, in a tap') throw new Error(`the session was asked for: ${asked}`);
    if (await p.locator('#ar-start').isVisible()) throw new Error('the tap prompt stays after the session started');
    await p.waitForFunction(() => /^ar SessionTracking hits [1-9].* scale 1$/.test(Module.arReport()), null,
                            { timeout: limit }); // the session's frames lay the screen out at its view's size
    await tap(p, arSwitch);
    await p.waitForFunction(() => /^ar Ready placed none$/.test(Module.arReport()), null, { timeout: limit });

    await p.evaluate(() => { window.melodexXrGestureOld = false; window.melodexXrDecline = true; });
    await tap(p, arSwitch);
    await p.waitForFunction(() => window.melodexXrRequests.length === 3, null, { timeout: limit });
    await p.waitForFunction(() => /^ar Ready placed none$/.test(Module.arReport()) && !Module.melodexXr, null,
                            { timeout: limit });
    await waitFor(p, 'reach Menus/Quiz/Frame/Letters/Letter1'); // the normal mode's quiz again
    if (await p.locator('#ar-start').isVisible()) throw new Error('a declined session asks for a tap');
  });

  await check('AR: a session that draws into a layer of its own, cleared each frame, shows the game ' +
              'in every frame; the page\'s canvas is see-through meanwhile, still takes the touches, ' +
              'and is back when the session ends', async () => {
    if (!arPage) throw new Error('no AR page (the check before failed)');
    const p = arPage;
    await p.evaluate(() => { window.melodexXrDecline = false; window.melodexXrOwnLayer = true; });
    await tap(p, arSwitch);
    await p.waitForFunction(() => /^ar SessionTracking hits [1-9].* scale 1$/.test(Module.arReport()), null,
                            { timeout: limit });
    const during = await p.evaluate(() => document.getElementById('canvas').style.opacity);
    if (during !== '0') throw new Error(`the canvas's opacity during the session: "${during}"`);
    // Each of the session's frames, from a cleared layer, shows the game (the first few may still
    // lay the screen out at the view's size).
    const from = await p.evaluate(() => window.melodexXrFramesDrawn.length + 5);
    await p.waitForFunction((n) => window.melodexXrFramesDrawn.length >= n + 20, from, { timeout: limit });
    const drawn = await p.evaluate((n) => window.melodexXrFramesDrawn.slice(n), from);
    if (drawn.some((d) => !d))
      throw new Error(`of ${drawn.length} frames of the session, ${drawn.filter((d) => !d).length} show nothing of the game`);
    await tap(p, arSwitch); // through the see-through canvas
    await p.waitForFunction(() => /^ar Ready placed none$/.test(Module.arReport()), null, { timeout: limit });
    const after = await p.evaluate(() => document.getElementById('canvas').style.opacity);
    if (after !== '') throw new Error(`the canvas's opacity after the session: "${after}"`);
    await waitFor(p, 'reach Menus/Quiz/Frame/Letters/Letter1');
    await p.context().close();
  });
  await check('figures: the first interactive frame of a fresh visit, Chromium held to two cores; and ' +
              'on a 1.6 Mbit/s link with 150 ms of latency', async () => {
    // (Printed, not checked: times depend on the machine.)
    const wrapper = path.join(os.tmpdir(), `melodex-chromium-two-cores-${process.pid}.sh`);
    fs.writeFileSync(wrapper, `#!/bin/sh\nexec taskset -c 0,1 ${launchOptions.executablePath} "$@"\n`, { mode: 0o755 });
    const held = await chromium.launch({ ...launchOptions, executablePath: wrapper });
    try {
      const runs = [];
      for (let i = 0; i < 10; ++i) {
        const c = await held.newContext(phone);
        runs.push((await firstInteractive(c)).at);
        await c.close();
      }
      console.log(`   first interactive frame, 10 fresh contexts on two cores: median ${(median(runs) / 1000).toFixed(2)} s ` +
                  `(${runs.map((r) => (r / 1000).toFixed(2)).join(' ')})`);
      const slow = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
      const slowRuns = [];
      let wire = null;
      for (let i = 0; i < 3; ++i) {
        const c = await held.newContext(phone);
        const r = await firstInteractive(c, slow);
        slowRuns.push(r.at);
        wire = r.wire;
        await c.close();
      }
      console.log(`   first interactive frame on 1.6 Mbit/s, 150 ms: median of 3 ${(median(slowRuns) / 1000).toFixed(2)} s ` +
                  `(${slowRuns.map((r) => (r / 1000).toFixed(2)).join(' ')}); before it ${wire.requests.length} requests, ` +
                  `${(wire.bytes / 1024).toFixed(0)} KB on the wire`);
    } finally {
      await held.close();
      fs.rmSync(wrapper, { force: true });
    }
  });
} finally {
  await browser.close();
  server.kill();
  fs.rmSync(servedCopy, { recursive: true, force: true });
}
if (failures.length) console.log(`page errors:\n  ${failures.join('\n  ')}`);
const passed = results.filter(Boolean).length;
console.log(`${passed} of ${results.length} browser tests passed`);
process.exit(passed === results.length && !failures.length ? 0 : 1);
