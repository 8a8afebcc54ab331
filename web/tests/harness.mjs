// Shared by the browser tests and the measuring script: serves a built site, and opens
// Debian's Chromium as a phone (portrait viewport, touch, a high pixel ratio).
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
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
