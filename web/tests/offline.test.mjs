// Offline play: after one visit the service worker has the game, so it loads with the
// server gone; a new build's worker replaces the old cache instead of piling up.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { chromium } from 'playwright-core';

import { chromiumPath, launch, PHONE, phonePage, serve, TEST_SITE, waitForFrames, waitForLine } from './harness.mjs';

let browser;
const folders = [];
before(async () => { browser = await launch(); });
after(async () => {
  await browser?.close();
  for (const f of folders) rmSync(f, { recursive: true, force: true });
});

// Each test gets its own copy of the site and its own server, which it may take away.
async function siteCopy() {
  const folder = mkdtempSync(join(tmpdir(), 'tavlo-site-'));
  folders.push(folder);
  cpSync(TEST_SITE, folder, { recursive: true });
  return { folder, ...(await serve(folder)) };
}

function stop(server) {
  server.closeAllConnections();
  server.close();
}

const controlled = (page) => page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 10000 });
const cacheNames = (page) => page.evaluate(() => caches.keys());
// Polls the page's caches until they are `want` (bounded); answers the last names seen.
const untilCaches = (page, want, timeout = 10000) => page.evaluate(async ([names, ms]) => {
  const deadline = performance.now() + ms;
  for (;;) {
    const k = await caches.keys();
    if (JSON.stringify(k) === JSON.stringify(names) || performance.now() > deadline) return k;
    await new Promise((r) => setTimeout(r, 50));
  }
}, [want, timeout]);
const version = (folder) => readFileSync(join(folder, 'version.txt'), 'utf8').trim();

describe('offline play', () => {
  test('the page can be installed to the home screen', async () => {
    const site = await siteCopy();
    // Installing is refused in private windows, which new contexts are: use a profile.
    const profile = mkdtempSync(join(tmpdir(), 'tavlo-profile-'));
    folders.push(profile);
    const context = await chromium.launchPersistentContext(profile, { executablePath: chromiumPath(), headless: true, ...PHONE });
    try {
      const page = await context.newPage();
      await page.goto(site.url);
      await controlled(page);
      const cdp = await context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const { errors } = await cdp.send('Page.getAppManifest');
      assert.deepEqual(errors, [], 'the manifest parses cleanly');
    } finally {
      await context.close();
      stop(site.server);
    }
  });

  test('the game loads offline after the first visit', async () => {
    const site = await siteCopy();
    const { context, page, problems } = await phonePage(browser);
    await page.goto(site.url);
    await waitForLine(page, 'session: ready');
    await controlled(page);
    assert.deepEqual(await cacheNames(page), [`tavlo-${version(site.folder)}`]);

    stop(site.server);
    await context.setOffline(true);
    await page.reload();
    await waitForFrames(page, 3);
    await waitForLine(page, 'session: ready');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a new version replaces the cache and is what the next visit gets', async () => {
    const site = await siteCopy();
    const { context, page, problems } = await phonePage(browser);
    await page.goto(site.url);
    await controlled(page);
    const first = `tavlo-${version(site.folder)}`;
    assert.deepEqual(await cacheNames(page), [first]);

    // A rebuild: a changed file, and the stamp that the build gives the worker.
    const shell = join(site.folder, 'index.html');
    writeFileSync(shell, readFileSync(shell, 'utf8').replace('</body>', '<i id="second-build"></i></body>'));
    execFileSync('cmake', [`-DSITE=${site.folder}`, `-DTEMPLATE=${join(TEST_SITE, '..', '..', '..', 'web', 'sw.js.in')}`,
      '-P', join(TEST_SITE, '..', '..', '..', 'web', 'tools', 'stamp_site.cmake')]);
    const second = `tavlo-${version(site.folder)}`;
    assert.notEqual(second, first, 'a changed file changes the version');

    await page.reload();  // the browser checks for a new worker on navigation
    assert.deepEqual(await untilCaches(page, [second]), [second], 'the old cache is gone');
    stop(site.server);
    await context.setOffline(true);
    await page.reload();
    await waitForLine(page, 'session: ready');
    assert.ok(await page.$('#second-build'), 'the page is the new build');
    assert.deepEqual(problems, []);
    await context.close();
  });
});
