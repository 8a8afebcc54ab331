// The online screens on a phone, by touch: each says it needs a connection and leads
// back, and not one request leaves the page's own origin while they are open.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launch, logLines, phonePage, serve, TEST_SITE, waitForLine } from './harness.mjs';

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

async function tap(page, x, y, settle = 600) {
  const p = await point(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
  await page.waitForTimeout(settle);  // the screens' clips
}

async function count(page, fragment) {
  return (await logLines(page)).filter((l) => l.includes(fragment)).length;
}

describe('the online screens on a phone', () => {
  test('each shows its notice and the way back, and nothing leaves the origin', async () => {
    const { context, page, problems } = await phonePage(browser);
    const origin = new URL(site.url).origin;
    // A request the page's policy refuses never starts, but Chromium reports the refusal
    // as a console error, which `problems` holds: either way an attempt is seen.
    const elsewhere = [];
    context.on('request', (r) => {
      const url = r.url();
      if (!url.startsWith('data:') && !url.startsWith('blob:') && new URL(url).origin !== origin)
        elsewhere.push(url);
    });
    // The first start plays the tutorial; the menus come with the next start.
    await page.goto(site.url);
    await waitForLine(page, 'tutorial started', 15000);
    await page.reload();
    await waitForLine(page, 'Go to : MainMenu', 10000);
    await page.waitForTimeout(600);

    // Ranked: the third mode of the ring.
    await tap(page, 300, 40, 500);
    await tap(page, 300, 40, 500);
    await tap(page, 0, 40);
    await waitForLine(page, 'online: ranked matchmaking needs a connection');
    await tap(page, 0, -160);  // its way back
    assert.equal(await count(page, 'Go to : MainMenu'), 2, 'back on the main menu');

    // Friends: the fourth mode; its way back leads to the ranked screen, then home.
    await tap(page, 300, 40, 500);
    await tap(page, 0, 40);
    await waitForLine(page, 'online: friend invite needs a connection');
    await tap(page, 0, -160);
    await waitForLine(page, 'Go to : OnlineMenu');
    await page.evaluate(() => history.back());
    await page.waitForTimeout(600);
    assert.equal(await count(page, 'Go to : MainMenu'), 3);

    // The leaderboard, from the side menu, closed by its button.
    await tap(page, -300, 585, 700);
    await tap(page, -110, -100);
    await waitForLine(page, 'online: leaderboard needs a connection');
    await tap(page, 0, -140);

    // The sign-in of the settings.
    await tap(page, -300, 585, 700);
    await tap(page, -110, -220);
    await waitForLine(page, 'Go to : Settings');
    await tap(page, 200, 112);
    await waitForLine(page, 'online: sign-in needs a connection');
    await tap(page, 0, -140);
    await page.evaluate(() => history.back());
    await page.waitForTimeout(600);
    assert.equal(await count(page, 'Go to : MainMenu'), 4);

    await page.waitForTimeout(1000);  // anything sent late would show now
    assert.deepEqual(elsewhere, [], 'no request leaves the origin');
    const errors = await page.evaluate(() => window.__tavloTest.lines.filter((l) => l.level === 'error').map((l) => l.text));
    assert.deepEqual(errors, [], 'no error in the game log');
    assert.deepEqual(problems, []);
    await context.close();
  });
});
