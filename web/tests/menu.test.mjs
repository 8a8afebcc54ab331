// The menus on a phone, by touch: the first start plays the tutorial and a restart opens
// the main menu, the side menu leads to the settings, a language change redraws the menus in it and is
// kept, and a training match started from the menus is left with the back gesture and
// the quit question.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { canvasPoint, logLines, phonePage, sharedSite, waitForLine } from './harness.mjs';

const shared = sharedSite();

// Waits for the `n`th log line that contains `fragment` (counting from the page's start).
async function waitForNth(page, fragment, n, timeout = 8000) {
  await page.waitForFunction(([f, k]) => !!window.__tavloTest &&
    window.__tavloTest.lines.filter((l) => l.text.includes(f)).length >= k, [fragment, n], { timeout });
}

async function tap(page, x, y) {
  const p = await canvasPoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

describe('the menus on a phone', () => {
  test('first start, settings, a language kept, a match started and left', async () => {
    const { context, page, problems } = await phonePage(shared.browser);
    await page.goto(shared.site.url);
    // A first start plays the beginner tutorial; a restart opens the main menu instead.
    await waitForLine(page, 'new step 1', 10000);
    let lines = await logLines(page);
    assert.ok(lines.includes('Start login Manager'), 'the start-up ran');
    assert.match(await page.evaluate(() => localStorage.getItem('tavlo:SerializedProfile')) || '', /Guest\d{6}/,
      'the guest profile is saved');
    await waitForLine(page, 'tutorial started', 15000);
    await page.reload();
    await waitForLine(page, 'Go to : MainMenu', 10000);
    lines = await logLines(page);
    assert.ok(!lines.includes('new step 1'), 'the tutorial is not played again');
    assert.ok(!lines.includes('step 1'), 'nor the guidance to training');
    await page.waitForTimeout(500);  // the main menu's clip (taps wait while it plays)

    // The guidance leads into training; back to the main menu.
    await tap(page, 0, 40);
    await waitForLine(page, 'Go to : Training');
    await page.waitForTimeout(500);  // the screens' clips (the key waits while they play)
    await page.evaluate(() => history.back());  // the phone's back gesture
    await waitForNth(page, 'Go to : MainMenu', 2);

    // The side menu, then the settings, then French.
    await page.waitForTimeout(400);
    await tap(page, -300, 585);
    await page.waitForTimeout(700);  // the menu slides in
    await tap(page, -110, -220);
    await waitForLine(page, 'Go to : Settings');
    await page.waitForTimeout(500);
    await tap(page, 0, -89);
    await waitForNth(page, 'Start menu flow True', 1);
    await waitForNth(page, 'Go to : MainMenu', 3);
    assert.equal(await page.evaluate(() => localStorage.getItem('tavlo:language')), 'i:1', 'French is kept');

    // A training match from the menus, given up with the back gesture.
    await page.waitForTimeout(400);
    await tap(page, 0, 40);
    await waitForNth(page, 'Go to : Training', 2);
    await page.waitForTimeout(400);
    await tap(page, 0, 200);
    await page.waitForFunction(() => {
      const p = Module._tavlo_test_board && Module._tavlo_test_board();
      if (!p) return false;
      let end = p;
      while (Module.HEAPU8[end]) end++;
      const cells = JSON.parse(new TextDecoder().decode(Module.HEAPU8.slice(p, end)));
      Module._free(p);
      return cells.length > 0;
    }, null, { timeout: 10000, polling: 100 });
    // Play has begun once the computer gives its first order.
    await page.waitForFunction(() => window.__tavloTest.lines.some((l) => l.text.startsWith('event ') && l.text.includes(' order ')),
      null, { timeout: 30000 });
    await page.evaluate(() => history.back());  // asks whether to leave
    await page.waitForTimeout(300);
    await tap(page, -125, -110);  // leave
    await waitForNth(page, 'Go to : MainMenu', 4, 10000);

    lines = await page.evaluate(() => window.__tavloTest.lines.filter((l) => l.level === 'error').map((l) => l.text));
    assert.deepEqual(lines, [], 'no error in the game log');
    assert.deepEqual(problems, []);
    await context.close();
  });
});
