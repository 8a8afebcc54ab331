// Two players at one tablet (`?twoplayers`): two fingers down at once, one in each half of
// the screen, each drag a pawn of its own side, and both pawns set off. Touch points are
// given straight to Chromium (CDP Input.dispatchTouchEvent), two in one event, as a tablet
// reports them. The views from both edges are written to build/web/screenshots/.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { boardCell, logLines, phonePage, REPO, sharedSite, waitForLine } from './harness.mjs';

const TABLET = { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const SHOTS = join(REPO, 'build', 'web', 'screenshots');

const shared = sharedSite();

const cell = (page, x, y) => boardCell(page, x, y, 0);

const events = async (page) => (await logLines(page)).filter((l) => l.startsWith('event '));
const ordered = (side, x, y) => new Function(`return !!window.__tavloTest && window.__tavloTest.lines.some(
  (l) => l.text.startsWith('event ') && / order Pawn\\d+${side} -> ${x},${y}$/.test(l.text));`);

// Two fingers pressed together, moved together in steps, lifted together.
async function twoFingerDrag(cdp, a, b, steps = 8) {
  const points = (t) => [
    { x: a.from.x + (a.to.x - a.from.x) * t, y: a.from.y + (a.to.y - a.from.y) * t, id: 1 },
    { x: b.from.x + (b.to.x - b.from.x) * t, y: b.from.y + (b.to.y - b.from.y) * t, id: 2 },
  ];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(0) });
  for (let i = 1; i <= steps; i++)
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(i / steps) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The page's picture turned half a turn: what the player at the top edge sees.
async function turned(page, png) {
  const data = await page.evaluate(async (b64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.translate(c.width, c.height);
    g.rotate(Math.PI);
    g.drawImage(img, 0, 0);
    return c.toDataURL('image/png').split(',')[1];
  }, png.toString('base64'));
  return Buffer.from(data, 'base64');
}

describe('two players at one tablet', () => {
  test('two fingers at once, one in each half, move a pawn of each side', async () => {
    const { context, page, problems } = await phonePage(shared.browser, TABLET);
    await page.goto(`${shared.site.url}?twoplayers`);
    await waitForLine(page, 'session: ready');
    const cdp = await context.newCDPSession(page);
    const white = { from: await cell(page, 4, 1), to: await cell(page, 4, 3) };
    const black = { from: await cell(page, 3, 6), to: await cell(page, 3, 4) };
    const middle = await cell(page, 3.5, 1.5);
    // The intro's cards and the countdown hold input back for a time the test does not
    // know: tap the card away and try again until both orders are in.
    let both = false;
    for (let i = 0; i < 60 && !both; i++) {
      await page.touchscreen.tap(middle.x, middle.y);
      await twoFingerDrag(cdp, white, black);
      try {
        await page.waitForFunction(ordered('white', 4, 3), null, { timeout: 400, polling: 50 });
        await page.waitForFunction(ordered('black', 3, 4), null, { timeout: 400, polling: 50 });
        both = true;
      } catch { /* play has not begun yet */ }
    }
    assert.ok(both, `not both orders: ${JSON.stringify(await events(page))}`);
    // Both orders came from the one gesture: given in the same frame.
    const times = (await events(page))
      .filter((l) => / order Pawn\d+(white -> 4,3|black -> 3,4)$/.test(l))
      .map((l) => l.split(/\s+/)[1]);
    assert.equal(times.length, 2, JSON.stringify(times));
    assert.equal(times[0], times[1], 'both pawns set off together');
    await waitForLine(page, 'arrive Pawn', 5000);
    await page.waitForTimeout(600);

    mkdirSync(SHOTS, { recursive: true });
    const shot = await page.screenshot();
    writeFileSync(join(SHOTS, 'two_players_from_bottom.png'), shot);
    writeFileSync(join(SHOTS, 'two_players_from_top.png'), await turned(page, shot));
    assert.deepEqual(problems, []);
    await context.close();
  });
});
