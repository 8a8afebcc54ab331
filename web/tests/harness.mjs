// Shared by the browser tests and the measuring script: serves a built site, and opens
// Debian's Chromium as a phone (portrait viewport, touch, a high pixel ratio).
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { startServer } from '../serve.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
export const REPO = join(HERE, '..', '..');
export const TEST_SITE = process.env.TAVLO_TEST_SITE || join(REPO, 'build', 'web', 'site-test');
export const SITE = process.env.TAVLO_SITE || join(REPO, 'build', 'web', 'site');

export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
  locale: 'en-US',
};

export function chromiumPath() {
  if (process.env.TAVLO_CHROMIUM) return process.env.TAVLO_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch { /* try the next name */ }
  }
  throw new Error('no Chromium on PATH: run ./tavlo setup (it installs the chromium package)');
}

export async function serve(site) {
  if (!existsSync(join(site, 'index.html')))
    throw new Error(`${site} has no index.html: build the web preset first (./tavlo test does)`);
  return startServer(site, { port: 0 });
}

export async function launch() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true });
}

// For a test file: the test site served and Chromium launched before its tests, both
// closed after them. Read `site` and `browser` from the answer inside the tests.
export function sharedSite() {
  const shared = { site: null, browser: null };
  before(async () => {
    shared.site = await serve(TEST_SITE);
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    shared.site?.server.close();
  });
  return shared;
}

// A point of the game's 720 x 1280 canvas (fitted and centred in the page, origin at its
// centre, y up) in CSS pixels.
export function canvasPoint(page, x, y) {
  return page.evaluate(([cx, cy]) => {
    const r = document.getElementById('tavlo-canvas').getBoundingClientRect();
    const s = Math.min(r.width / 720, r.height / 1280);
    return { x: r.left + r.width / 2 + cx * s, y: r.top + r.height / 2 - cy * s };
  }, [x, y]);
}

// Board cell (x, y) (rows from white's side) in CSS pixels: a cell is 84 canvas units
// wide and the board's centre `centreY` units above the canvas's (below when negative:
// -40 in a match for one player, 0 with two).
export function boardCell(page, x, y, centreY = -40) {
  return canvasPoint(page, (x - 3.5) * 84, centreY + (y - 3.5) * 84);
}

// A phone page that records console errors and uncaught exceptions.
export async function phonePage(browser, contextOptions = {}) {
  const context = await browser.newContext({ ...PHONE, ...contextOptions });
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console error: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`uncaught: ${e.message}`));
  return { context, page, problems };
}

// Waits (bounded) until the game has drawn `frames` frames since the page loaded.
export async function waitForFrames(page, frames = 1, timeout = 10000) {
  await page.waitForFunction((n) => Array.isArray(window.__tavloFrameMs) && window.__tavloFrameMs.length >= n,
    frames, { timeout, polling: 'raf' });
}

export async function logLines(page) {
  return page.evaluate(() => (window.__tavloTest ? window.__tavloTest.lines.map((l) => l.text) : []));
}

// Waits (bounded) for a log line containing `fragment`; answers every line so far.
export async function waitForLine(page, fragment, timeout = 5000) {
  await page.waitForFunction((f) => !!window.__tavloTest && window.__tavloTest.lines.some((l) => l.text.includes(f)),
    fragment, { timeout });
  return logLines(page);
}
