// The story map on a phone, by touch: the adventure mode of the ring opens it, its store
// entry leads to the shop, and the back gesture from there to the main menu; node 1 won
// (the test page hurries the match to a win) shows its result, then the map.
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

async function waitForNth(page, fragment, n, timeout = 8000) {
  await page.waitForFunction(([f, k]) => !!window.__tavloTest &&
    window.__tavloTest.lines.filter((l) => l.text.includes(f)).length >= k, [fragment, n], { timeout });
}

describe('the story map on a phone', () => {
  test('opened from the ring, its store entry and back', async () => {
    const { context, page, problems } = await phonePage(browser);
    await page.goto(site.url);
    await waitForLine(page, 'new step 1', 10000);  // a first start plays the tutorial
    await page.reload();
    await waitForLine(page, 'Go to : MainMenu', 10000);
    await page.waitForTimeout(500);
    await tap(page, 300, 40);  // the ring's next mode: adventure
    await page.waitForTimeout(600);
    await tap(page, 0, 40);
    await waitForLine(page, 'Go to : StoryMode');
    await page.waitForTimeout(600);

    await tap(page, 272, -548);  // the store entry
    await waitForLine(page, 'Go to : Shop');
    await page.waitForTimeout(500);
    await page.evaluate(() => history.back());
    await waitForNth(page, 'Go to : MainMenu', 2);  // the shop's back leads to the main menu

    const errors = await page.evaluate(() => window.__tavloTest.lines.filter((l) => l.level === 'error').map((l) => l.text));
    assert.deepEqual(errors, [], 'no error in the game log');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('node 1 won from the map: its result, then the map with node 2 open', async () => {
    const { context, page, problems } = await phonePage(browser);
    await page.goto(site.url);
    await waitForLine(page, 'new step 1', 10000);
    await page.reload();
    await waitForLine(page, 'Go to : MainMenu', 10000);
    await page.waitForTimeout(500);
    await tap(page, 300, 40);
    await page.waitForTimeout(600);
    await tap(page, 0, 40);
    await waitForLine(page, 'Go to : StoryMode');
    await page.waitForTimeout(800);
    await tap(page, 0, -530);  // node 1, where the map opens: its open node
    // The test page's hook plays the part of a player who wins every round.
    await page.waitForFunction(() => {
      Module._tavlo_test_hurry_win();
      return window.__tavloTest.lines.some((l) => l.text.includes('Go to : WinResult'));
    }, null, { timeout: 60000, polling: 250 });
    await waitForNth(page, 'Go to : StoryMode', 2, 20000);
    const stored = await page.evaluate(() => localStorage.getItem('tavlo:SerializedProfile'));
    assert.match(stored, /"CurrentLevel":1\b/, 'node 2 is the open one');
    assert.match(stored, /"xp":75\b/, 'the experience won is kept');

    const errors = await page.evaluate(() => window.__tavloTest.lines.filter((l) => l.level === 'error').map((l) => l.text));
    assert.deepEqual(errors, [], 'no error in the game log');
    assert.deepEqual(problems, []);
    await context.close();
  });
});
