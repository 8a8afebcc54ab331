// The army screen and the shop on a phone, by touch: a player with pawns to spend buys a
// crown from the king's card, wears it at once, and the next training match lights its
// skill button, which then acts on a tapped piece of their own.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launch, phonePage, REPO, serve, TEST_SITE, waitForLine } from './harness.mjs';

let site, browser;
before(async () => {
  site = await serve(TEST_SITE);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

// A point of the 720 x 1280 canvas (origin at the centre, y up) in CSS pixels.
function point(page, x, y) {
  return page.evaluate(([cx, cy]) => {
    const r = document.getElementById('tavlo-canvas').getBoundingClientRect();
    const s = Math.min(r.width / 720, r.height / 1280);
    return { x: r.left + r.width / 2 + cx * s, y: r.top + r.height / 2 - cy * s };
  }, [x, y]);
}

async function tap(page, x, y, settle = 450) {
  const p = await point(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
  await page.waitForTimeout(settle);  // the clip it starts (taps wait while screens change)
}

const SHOTS = join(REPO, 'build', 'web', 'screenshots');

describe('the army and the shop on a phone', () => {
  test('a crown bought on the king card is worn in the next match, its skill in hand', async () => {
    const { context, page, problems } = await phonePage(browser);
    await page.goto(site.url);
    await waitForLine(page, 'tutorial started', 15000);
    // The player has won enough to afford the crown: the stored balance says so. (Written
    // as the next page starts, since the leaving page saves the profile it holds.)
    await context.addInitScript(() => {
      if (sessionStorage.getItem('rich')) return;
      sessionStorage.setItem('rich', '1');
      const raw = localStorage.getItem('tavlo:SerializedProfile');
      const json = JSON.parse(raw.slice(2));
      json.PawnCount = 450;
      localStorage.setItem('tavlo:SerializedProfile', raw.slice(0, 2) + JSON.stringify(json));
    });
    await page.reload();
    await waitForLine(page, 'Go to : MainMenu', 10000);
    await page.waitForTimeout(500);

    await tap(page, -300, 585, 700);  // the side menu
    await tap(page, -110, 140);       // its army tab
    await waitForLine(page, 'Go to : Army');
    await tap(page, -310, 215);       // the carousel back one card: the king
    await tap(page, 285, -150);       // the crown browser's next crown: the swift one
    await tap(page, 0, -345);         // buy
    await tap(page, 150, -290);       // confirm
    await waitForLine(page, 'purchase: Crown "crown_swift" for 400 pawns');
    await page.waitForTimeout(600);
    mkdirSync(SHOTS, { recursive: true });
    await page.screenshot({ path: join(SHOTS, 'army_king_swift.png') });
    const saved = JSON.parse((await page.evaluate(() => localStorage.getItem('tavlo:SerializedProfile'))).slice(2));
    assert.equal(saved.PawnCount, 50, 'the price is taken and stored at once');
    assert.ok(saved.Inventory.includes('crown_swift'));

    await page.evaluate(() => history.back());  // leaving the army screen saves what it wears
    await waitForLine(page, 'Go to : MainMenu');
    await page.waitForTimeout(500);
    await tap(page, 0, 40);                     // training
    await waitForLine(page, 'Go to : Training');
    await tap(page, 0, 200);                    // its first match
    await page.waitForFunction(() => window.__tavloTest.lines.some((l) => l.text.startsWith('event ') && l.text.includes(' order ')),
      null, { timeout: 30000 });
    // The skill button, then a pawn of white's: the swift crown ends its cooldown.
    let used = false;
    for (let i = 0; i < 20 && !used; i++) {
      await tap(page, -290, -440, 150);
      await tap(page, (0 - 3.5) * 84, -40 + (1 - 3.5) * 84, 300);
      used = await page.evaluate(() => window.__tavloTest.lines.some((l) => l.text.startsWith('Activate skill on : Pawn')));
    }
    await page.screenshot({ path: join(SHOTS, 'match_swift_skill.png') });
    assert.ok(used, 'the skill button lit and acted on the tapped pawn');

    const errors = await page.evaluate(() => window.__tavloTest.lines.filter((l) => l.level === 'error').map((l) => l.text));
    assert.deepEqual(errors, [], 'no error in the game log');
    assert.deepEqual(problems, []);
    await context.close();
  });
});
