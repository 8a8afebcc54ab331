// Measures the web build (not a test: it prints figures and judges nothing).
//   node measure.mjs [--site DIR] [--test-site DIR] [--seconds S] [--query Q]
// - download size: every file of the site gzipped (-9), as a server would send it;
// - time from navigation to the first drawn frame on localhost, first visit (network)
//   and second visit (from the service worker's cache), median of 5;
// - CPU milliseconds per frame over S seconds (default 10) in headless Chromium, from
//   window.__tavloFrameMs, for each way of putting the frame on the canvas: by default
//   during a match in play, pieces ordered about by taps the whole time (on the test
//   site, whose log says when play begins and which orders were taken); with --query Q
//   (widgets: the widget scene, where every ring turns in every frame) on that page of
//   the site with a pointer dragging around.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';
import { cpus } from 'node:os';

import { launch, phonePage, serve, SITE, TEST_SITE, waitForFrames, waitForLine } from './tests/harness.mjs';

const args = process.argv.slice(2);
const opt = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const site = opt('--site', SITE);
const testSite = opt('--test-site', TEST_SITE);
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

  const frameLine = (mode, size, ms, shown, extra, stepped) =>
    console.log(`  ${mode === '2d' ? 'canvas 2D putImageData' : 'WebGL texture        '}  ${size[0]}x${size[1]}  ` +
      `${ms.length} frames  median ${pct(ms, 50).toFixed(2)} ms  p95 ${pct(ms, 95).toFixed(2)} ms  max ${Math.max(...ms).toFixed(2)} ms; ` +
      `of which ${stepped ? `the scene's step: median ${pct(stepped, 50).toFixed(2)} ms (p95 ${pct(stepped, 95).toFixed(2)}), ` : ''}` +
      `showing it: median ${pct(shown, 50).toFixed(2)} ms (p95 ${pct(shown, 95).toFixed(2)})${extra}`);

  if (query) {
    console.log(`\nCPU time per frame over ${seconds} s with a pointer dragging (?${query}) (goal: median under 2 ms)`);
    for (const mode of ['2d', 'gl']) {
      const { context, page } = await phonePage(browser);
      await page.goto(`${url}?present=${mode}&${query}`);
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
      frameLine(mode, size, ms, shown, '');
      await context.close();
    }
  } else {
    await measureMatch(browser, frameLine);
  }
} finally {
  await browser.close();
  server.close();
}

// The match in play: taps through the intro, waits for the countdown to give way to play,
// then keeps ordering white pieces about (a tap on the piece, a tap on a cell) for the
// measured seconds. Counts the orders, arrivals and captures the log shows meanwhile.
async function measureMatch(browser, frameLine) {
  const { server: testServer, url: testUrl } = await serve(testSite);
  try {
    console.log(`\nCPU time per frame over ${seconds} s of a match in play, white pieces ordered by taps (goal: median under 2 ms)`);
    for (const mode of ['2d', 'gl']) {
      const { context, page } = await phonePage(browser);
      await page.goto(`${testUrl}?level=training_open&present=${mode}`);
      await waitForLine(page, 'session: ready', 10000);
      const geo = await page.evaluate(() => {
        const r = document.getElementById('tavlo-canvas').getBoundingClientRect();
        return { left: r.left, top: r.top, w: r.width, h: r.height, s: Math.min(r.width / 720, r.height / 1280) };
      });
      // Board cell (x, y) in CSS pixels: the board's centre sits 40 units below the
      // canvas's, a cell 84 units wide, y up.
      const cell = (x, y) => ({ x: geo.left + geo.w / 2 + (x - 3.5) * 84 * geo.s, y: geo.top + geo.h / 2 - (-40 + (y - 3.5) * 84) * geo.s });
      const tap = async (p) => page.touchscreen.tap(p.x, p.y);
      const count = (what) => page.evaluate((w) => window.__tavloTest.lines.filter((l) => l.text.startsWith('event ') && l.text.includes(` ${w} `)).length, what);
      const card = { x: geo.left + geo.w / 2, y: geo.top + geo.h / 2 + 470 * geo.s };
      const playBy = Date.now() + 30000;
      while ((await count('order')) === 0) {
        if (Date.now() > playBy) throw new Error('the match never came into play');
        await tap(card);
        await tap(cell(4, 1));
        await tap(cell(4, 3));
        await page.waitForTimeout(200);
      }
      // White's orders, round and round: pawns forward, knights and bishops out, the queen
      // up; an order the game refuses (a piece still cooling down, a cell taken) is skipped.
      const moves = [];
      for (let x = 0; x < 8; x++) moves.push([x, 1, x, 3]);
      moves.push([1, 0, 0, 2], [6, 0, 7, 2], [2, 0, 4, 2], [5, 0, 3, 2], [3, 0, 3, 1]);
      for (let x = 0; x < 8; x++) moves.push([x, 3, x, 4]);
      moves.push([0, 2, 1, 0], [7, 2, 6, 0], [4, 2, 2, 0], [3, 2, 5, 0], [3, 1, 3, 0]);
      for (let x = 0; x < 8; x++) moves.push([x, 4, x, 5]);
      const size = await page.evaluate(() => [Module.tavlo.width, Module.tavlo.height]);
      const before = { order: await count('order'), arrive: await count('arrive'), capture: await count('capture') };
      const start = await page.evaluate(() => window.__tavloFrameMs.length);
      const deadline = Date.now() + seconds * 1000;
      for (let k = 0; Date.now() < deadline; k++) {
        const [fx, fy, tx, ty] = moves[k % moves.length];
        await tap(cell(fx, fy));
        await tap(cell(tx, ty));
        await page.waitForTimeout(120);
      }
      const ms = await page.evaluate((from) => window.__tavloFrameMs.slice(from), start);
      const shown = await page.evaluate(() => window.__tavloPresentMs.slice(-300));
      const stepped = await page.evaluate((from) => window.__tavloStepMs.slice(from), start);
      const after = { order: await count('order'), arrive: await count('arrive'), capture: await count('capture') };
      frameLine(mode, size, ms, shown,
        `; ${after.order - before.order} orders, ${after.arrive - before.arrive} arrivals, ${after.capture - before.capture} captures`, stepped);
      await context.close();
    }
  } finally {
    testServer.close();
  }
}
