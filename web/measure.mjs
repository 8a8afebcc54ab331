// Measures the web build (not a test: it prints figures and judges nothing).
//   node measure.mjs [--site DIR] [--seconds S] [--query Q]
// (--query widgets measures the widget scene, where every ring turns in every frame)
// - download size: every file of the site gzipped (-9), as a server would send it;
// - time from navigation to the first drawn frame on localhost, first visit (network)
//   and second visit (from the service worker's cache), median of 5;
// - CPU milliseconds per frame over S seconds (default 10) in headless Chromium, from
//   window.__tavloFrameMs, for each way of putting the frame on the canvas, with a
//   pointer dragging around the whole time.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';
import { cpus } from 'node:os';

import { launch, phonePage, serve, SITE, waitForFrames } from './tests/harness.mjs';

const args = process.argv.slice(2);
const opt = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const site = opt('--site', SITE);
const seconds = Number(opt('--seconds', 10));
const query = opt('--query', '');

function files(dir) {
  return readdirSync(dir).flatMap((f) => (statSync(join(dir, f)).isDirectory() ? files(join(dir, f)) : [join(dir, f)]));
}
const pct = (xs, p) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor((p / 100) * s.length))];
};
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

console.log(`Tavlo web build: ${site}`);
console.log(`machine: ${cpus().length} cores, ${cpus()[0]?.model ?? 'unknown cpu'}`);

let raw = 0, packed = 0;
const rows = [];
for (const f of files(site).filter((f) => !/\.(woff2?|ttf|otf)$/.test(f))) {
  const data = readFileSync(f);
  const gz = gzipSync(data, { level: 9 }).length;
  raw += data.length;
  packed += gz;
  rows.push(`  ${relative(site, f).padEnd(24)} ${kb(data.length).padStart(10)} ${kb(gz).padStart(10)} gzipped`);
}
console.log('\ndownload size (fonts excluded: text comes from the browser)');
console.log(rows.join('\n'));
console.log(`  ${'total'.padEnd(24)} ${kb(raw).padStart(10)} ${kb(packed).padStart(10)} gzipped  (goal: under 2.5 MB)`);

const { server, url } = await serve(site);
const browser = await launch();
try {
  const firstFrame = async (page) => page.evaluate(() => window.__tavloFirstFrameAt);
  const cold = [], warm = [];
  for (let i = 0; i < 5; i++) {
    const { context, page } = await phonePage(browser);
    await page.goto(url);
    await waitForFrames(page, 1);
    cold.push(await firstFrame(page));
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 10000 });
    await page.goto(url);
    await waitForFrames(page, 1);
    warm.push(await firstFrame(page));
    await context.close();
  }
  console.log('\nnavigation to first frame (localhost, median of 5; goal: under 1 s)');
  console.log(`  first visit   ${pct(cold, 50).toFixed(0)} ms   (all: ${cold.map((v) => v.toFixed(0)).join(', ')})`);
  console.log(`  second visit  ${pct(warm, 50).toFixed(0)} ms   (all: ${warm.map((v) => v.toFixed(0)).join(', ')})`);

  console.log(`\nCPU time per frame over ${seconds} s with a pointer dragging${query ? ` (?${query})` : ''} (goal: median under 2 ms)`);
  for (const mode of ['2d', 'gl']) {
    const { context, page } = await phonePage(browser);
    await page.goto(`${url}?present=${mode}${query ? `&${query}` : ''}`);
    await waitForFrames(page, 5);
    const size = await page.evaluate(() => [Module.tavlo.width, Module.tavlo.height]);
    const start = await page.evaluate(() => window.__tavloFrameMs.length);
    const r = await page.evaluate(() => document.getElementById('tavlo-canvas').getBoundingClientRect().toJSON());
    const deadline = Date.now() + seconds * 1000;
    await page.mouse.move(r.x + r.width / 2, r.y + r.height * 0.62);
    await page.mouse.down();
    for (let k = 0; Date.now() < deadline; k++) {
      const a = (k / 30) * Math.PI;
      await page.mouse.move(r.x + r.width * (0.5 + 0.35 * Math.cos(a)), r.y + r.height * (0.5 + 0.25 * Math.sin(a)));
    }
    await page.mouse.up();
    const ms = await page.evaluate((from) => window.__tavloFrameMs.slice(from), start);
    const shown = await page.evaluate(() => window.__tavloPresentMs.slice(-300));
    console.log(`  ${mode === '2d' ? 'canvas 2D putImageData' : 'WebGL texture        '}  ${size[0]}x${size[1]}  ` +
      `${ms.length} frames  median ${pct(ms, 50).toFixed(2)} ms  p95 ${pct(ms, 95).toFixed(2)} ms  max ${Math.max(...ms).toFixed(2)} ms; ` +
      `of which showing it: median ${pct(shown, 50).toFixed(2)} ms`);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
