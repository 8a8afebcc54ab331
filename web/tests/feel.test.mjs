// The board on a phone: a one-cell drag with a finger moves a pawn; a selected pawn shows
// its timing x-ray; the phone vibrates when the order is taken (navigator.vibrate stubbed
// to record its calls); the screen wake lock is held in play and let go when play stops
// (navigator.wakeLock stubbed the same way). The x-ray view goes to
// build/web/screenshots/xray.png.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { boardCell, logLines, phonePage, REPO, sharedSite, waitForLine } from './harness.mjs';

const SHOTS = join(REPO, 'build', 'web', 'screenshots');

const shared = sharedSite();

const cell = (page, x, y) => boardCell(page, x, y);

// Passed to the page as functions, never as text: the page's content security policy
// forbids evaluating strings.
const readText = (fn) => {
  const p = Module[fn]();
  let e = p;
  while (Module.HEAPU8[e]) e++;
  const t = new TextDecoder().decode(Module.HEAPU8.slice(p, e));
  Module._free(p);
  return JSON.parse(t);
};
const xray = (page) => page.evaluate(readText, '_tavlo_test_xray');
const events = async (page) => (await logLines(page)).filter((l) => l.startsWith('event '));
const ordered = (x, y) => new Function(`return !!window.__tavloTest && window.__tavloTest.lines.some(
  (l) => l.text.startsWith('event ') && / order Pawn\\S* -> ${x},${y}$/.test(l.text));`);

// One finger, pressed, moved in steps, lifted: a drag as a phone reports it.
async function fingerDrag(cdp, from, to, steps = 6) {
  const at = (t) => [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let i = 1; i <= steps; i++)
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(i / steps) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Records what the page asks of the vibration motor and the wake lock.
function stubDevice() {
  window.__vibrations = [];
  window.__wakeLocks = { requested: 0, released: 0 };
  Object.defineProperty(navigator, 'vibrate', {
    configurable: true,
    value: (ms) => { window.__vibrations.push(ms); return true; },
  });
  Object.defineProperty(navigator, 'wakeLock', {
    configurable: true,
    value: {
      request: async (type) => {
        window.__wakeLocks.requested++;
        const listeners = [];
        return {
          type,
          released: false,
          addEventListener: (name, f) => { if (name === 'release') listeners.push(f); },
          release: async function () { this.released = true; window.__wakeLocks.released++; listeners.forEach((f) => f()); },
        };
      },
    },
  });
}

describe('the board on a phone', () => {
  test('a one-cell drag, the x-ray, a vibration, the wake lock held in play only', async () => {
    const { context, page, problems } = await phonePage(shared.browser);
    await page.addInitScript(stubDevice);
    await page.goto(`${shared.site.url}?level=training_open`);
    await waitForLine(page, 'session: ready');
    const cdp = await context.newCDPSession(page);
    const e2 = await cell(page, 4, 1), e3 = await cell(page, 4, 2);
    const card = await page.evaluate(() => {
      const r = document.getElementById('tavlo-canvas').getBoundingClientRect();
      const s = Math.min(r.width / 720, r.height / 1280);
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 + 470 * s };
    });
    // The intro's cards and the countdown hold input back for a time the test does not
    // know: tap the card away and drag again until the order is in.
    let moved = false;
    for (let i = 0; i < 60 && !moved; i++) {
      await page.touchscreen.tap(card.x, card.y);
      await fingerDrag(cdp, e2, e3);
      try {
        await page.waitForFunction(ordered(4, 2), null, { timeout: 400, polling: 50 });
        moved = true;
      } catch { /* play has not begun yet */ }
    }
    assert.ok(moved, `the one-cell drag gave no order: ${JSON.stringify(await events(page))}`);
    await page.waitForFunction(() => window.__vibrations.length > 0, null, { timeout: 2000 });
    assert.ok((await page.evaluate(() => window.__vibrations))[0] > 0, 'the order buzzed');
    await page.waitForFunction(() => window.__wakeLocks.requested > 0, null, { timeout: 2000 });

    // The d2 pawn selected: its lit cells carry their times.
    const d2 = await cell(page, 3, 1);
    await page.touchscreen.tap(d2.x, d2.y);
    let cells = [];
    for (let i = 0; i < 40 && cells.length === 0; i++) {
      cells = await xray(page);
      if (cells.length === 0) await page.waitForTimeout(50);
    }
    const d4 = cells.find((c) => c[0] === 3 && c[1] === 3);
    assert.ok(d4 && d4[2] > 0, `no time on d4: ${JSON.stringify(cells)}`);
    await page.waitForTimeout(200);
    mkdirSync(SHOTS, { recursive: true });
    writeFileSync(join(SHOTS, 'xray.png'), await page.screenshot());

    // The phone locks: the match stops and the screen may sleep again.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await waitForLine(page, 'suspend: match paused');
    await page.waitForFunction(() => window.__wakeLocks.released > 0, null, { timeout: 2000 });
    assert.deepEqual(problems, []);
    await context.close();
  });
});
