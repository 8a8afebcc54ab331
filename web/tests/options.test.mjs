// The match options on a phone, by touch: the settings' row opens the panel, a switch is
// stored in the page's storage at once and shown again after a reload, and the panel
// closes with its button.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launch, phonePage, serve, TEST_SITE, waitForLine } from './harness.mjs';

let site, browser;
before(async () => {
  site = await serve(TEST_SITE);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

// A point of the menu's 720 x 1280 canvas (origin at the centre, y up) in CSS pixels.
function point(page, x, y) {
  return page.evaluate(([cx, cy]) => {
    const r = document.getElementById('tavlo-canvas').getBoundingClientRect();
    const s = Math.min(r.width / 720, r.height / 1280);
    return { x: r.left + r.width / 2 + cx * s, y: r.top + r.height / 2 - cy * s };
  }, [x, y]);
}

async function tap(page, x, y) {
  const p = await point(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// From the main menu: the side menu, the settings, the match options row's button.
async function openPanel(page) {
  await tap(page, -300, 585);
  await page.waitForTimeout(700);  // the side menu slides in
  await tap(page, -110, -220);
  await waitForLine(page, 'Go to : Settings');
  await page.waitForTimeout(500);
  await tap(page, 200, 176);
  await page.waitForTimeout(500);  // the popup's clip
}

describe('the match options on a phone', () => {
  test('opened from the settings, a switch kept across a reload', async () => {
    const { context, page, problems } = await phonePage(browser);
    await page.goto(site.url);
    await waitForLine(page, 'tutorial started', 15000);  // a first start plays the tutorial
    await page.reload();
    await waitForLine(page, 'Go to : MainMenu', 10000);
    await page.waitForTimeout(500);
    await openPanel(page);
    assert.equal(await page.evaluate(() => localStorage.getItem('tavlo:leftHanded')), null);
    await tap(page, 240, 180);  // left-handed layout
    await page.waitForTimeout(200);
    assert.equal(await page.evaluate(() => localStorage.getItem('tavlo:leftHanded')), 'i:1',
      'stored at once');
    await tap(page, 0, -470);  // close
    await page.waitForTimeout(400);

    await page.reload();
    await waitForLine(page, 'Go to : MainMenu', 10000);
    await page.waitForTimeout(500);
    await openPanel(page);
    await tap(page, 240, 180);  // off again
    await page.waitForTimeout(200);
    assert.equal(await page.evaluate(() => localStorage.getItem('tavlo:leftHanded')), 'i:0',
      'the panel showed it on after the reload, so the tap turned it off');
    const errors = await page.evaluate(() => window.__tavloTest.lines.filter((l) => l.level === 'error').map((l) => l.text));
    assert.deepEqual(errors, [], 'no error in the game log');
    assert.deepEqual(problems, []);
    await context.close();
  });
});
