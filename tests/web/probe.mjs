import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
const site = '/work/main/build/web/apps/web/site';
const server = spawn(process.execPath, ['/work/main/scripts/web-server.mjs', site, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((res) => server.stdout.on('data', (c) => { const m = /at (http:\/\/\S+)/.exec(c.toString()); if (m) res(m[1]); }));
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] });
const ctx = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: +(process.argv[2] || 3), hasTouch: true, isMobile: true });
const page = await ctx.newPage();
await page.addInitScript(() => {
  window.probe = []; let last = ''; let frames = 0; let prev = 0;
  const tick = (t) => {
    frames++;
    if (window.Module && Module.query && window.melodexStartedAt) {
      const w = Module.query('where Menus/MainMenu/Frame/Play');
      const r = Module.query('reach Menus/MainMenu/Frame/Play');
      const s = (w ? 'shown ' + w.split(' at ')[1] : 'none') + ' | ' + (r ? 'REACH' : '-');
      if (s !== last) { window.probe.push(`${t.toFixed(0)} f${frames} dt${(t - prev).toFixed(0)} ${s}`); last = s; }
    } else if (frames % 10 == 0) window.probe.push(`${t.toFixed(0)} f${frames} dt${(t-prev).toFixed(0)} loading`);
    prev = t;
    if (!last.includes('REACH')) requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
});
await page.goto(url);
await page.waitForFunction(() => window.probe.some((l) => l.includes('REACH')), null, { timeout: 30000 });
console.log((await page.evaluate(() => window.probe)).join('\n'));
console.log(await page.evaluate(() => [melodexFilesAt, melodexCodeAt, melodexStartedAt].map((x) => x.toFixed(0)).join(' ')));
await browser.close(); server.kill();
