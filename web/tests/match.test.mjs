// The match on a phone: tapping a pawn and then a cell it may go to moves it, and so does
// dragging one, read back from the game's event log (the test build's hook on the log)
// and from the board itself.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { boardCell, logLines, phonePage, sharedSite, waitForLine } from './harness.mjs';

const shared = sharedSite();

const cell = (page, x, y) => boardCell(page, x, y);

const board = (page) => page.evaluate(() => {
  const p = Module._tavlo_test_board();
  let end = p;
  while (Module.HEAPU8[end]) end++;
  const text = new TextDecoder().decode(Module.HEAPU8.slice(p, end));
  Module._free(p);
  return JSON.parse(text);
});
const at = (pieces, x, y) => pieces.find((p) => p[0] === x && p[1] === y);

// Waits (bounded) until the white pawns stand on their row: the armies have arrived.
async function untilArmiesStand(page) {
  await page.waitForFunction(() => {
    const p = Module._tavlo_test_board && Module._tavlo_test_board();
    if (!p) return false;
    let end = p;
    while (Module.HEAPU8[end]) end++;
    const cells = JSON.parse(new TextDecoder().decode(Module.HEAPU8.slice(p, end)));
    Module._free(p);
    return cells.filter((c) => c[1] === 1 && c[3] && !c[4]).length === 8;
  }, null, { timeout: 20000, polling: 100 });
}

// Repeats `act` until the board shows `done` (input is blocked during the intro and the
// countdown, whose length the test does not know), at most `tries` times.
async function until(page, act, done, tries = 40) {
  for (let i = 0; i < tries; i++) {
    await act();
    try {
      await page.waitForFunction(done, null, { timeout: 500, polling: 50 });
      return true;
    } catch { /* not yet: the match is still starting */ }
  }
  return false;
}

// The match's event lines ("event <time> order Pawn_x -> 4,3", "... arrive Pawn_x 4,3").
const events = async (page) => (await logLines(page)).filter((l) => l.startsWith('event '));
const orderTo = (x, y) => new RegExp(`order (Pawn\\S*) -> ${x},${y}$`);

// A page function: true once the log holds an order of a pawn to (x, y).
const ordered = (x, y) => new Function(`return !!window.__tavloTest && window.__tavloTest.lines.some(
  (l) => l.text.startsWith('event ') && / order Pawn\\S* -> ${x},${y}$/.test(l.text));`);

// A CSS point in the frame's pixels, as the game sees it.
const toFrame = (page, p) => page.evaluate(({ x, y }) => {
  const c = document.getElementById('tavlo-canvas'), r = c.getBoundingClientRect();
  return { x: (x - r.left) * (c.width / r.width), y: (y - r.top) * (c.height / r.height) };
}, p);

// Taps through the intro's cards (the objective card, below the board) and orders the e2
// pawn to e4 until the order is taken: the countdown, of a length the test does not know,
// blocks orders until it is over.
async function tapE2ToE4(page) {
  const card = await page.evaluate(() => {
    const r = document.getElementById('tavlo-canvas').getBoundingClientRect();
    const s = Math.min(r.width / 720, r.height / 1280);
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 + 470 * s };
  });
  const e2 = await cell(page, 4, 1), e4 = await cell(page, 4, 3);
  const tapped = await until(page, async () => {
    await page.touchscreen.tap(card.x, card.y);
    await page.touchscreen.tap(e2.x, e2.y);
    await page.touchscreen.tap(e4.x, e4.y);
  }, ordered(4, 3));
  assert.ok(tapped, `no order to e4: ${JSON.stringify(await events(page))}`);
}

describe('the match on a phone', () => {
  test('tapping a pawn, then a cell ahead of it, moves it; so does a drag', async () => {
    const { context, page, problems } = await phonePage(shared.browser);
    await page.goto(`${shared.site.url}?level=training_open`);
    await waitForLine(page, 'session: ready');
    await untilArmiesStand(page);

    await tapE2ToE4(page);
    const e2Pawn = (await events(page)).map((l) => l.match(orderTo(4, 3))).find(Boolean)[1];
    await waitForLine(page, `arrive ${e2Pawn} 4,3`, 5000);
    assert.equal(at(await board(page), 4, 1), undefined, 'e2 is empty');
    assert.equal(at(await board(page), 4, 3)?.[2], e2Pawn);

    // A drag starts a third of a cell away: two cells are well past it.
    const d2 = await cell(page, 3, 1), d4 = await cell(page, 3, 3);
    const [f2, f4] = [await toFrame(page, d2), await toFrame(page, d4)];
    assert.ok(Math.hypot(f4.x - f2.x, f4.y - f2.y) > 100, 'the drag is long enough to count');
    // The pieces were made before the page's sounds were: they still sound once these are.
    await page.evaluate(() => { Module.tavlo.audio.peak = 0; });
    // The match is running now: one drag, without a tap on d4 that could pass for one.
    await page.mouse.move(d2.x, d2.y);
    await page.mouse.down();
    await page.mouse.move(d4.x, d4.y, { steps: 8 });
    await page.mouse.up();
    await page.waitForFunction(ordered(3, 3), null, { timeout: 3000, polling: 50 });
    const d2Pawn = (await events(page)).map((l) => l.match(orderTo(3, 3))).find(Boolean)[1];
    await waitForLine(page, `arrive ${d2Pawn} 3,3`, 5000);
    assert.equal(at(await board(page), 3, 1), undefined, 'd2 is empty');
    await page.waitForFunction(() => Module.tavlo.audio.peak > 0.01, null, { timeout: 3000 });  // the pawn's sounds
    assert.deepEqual(problems, []);
    await context.close();
  });
  test('hiding the page during play pauses the match and saves the profile; showing it resumes', async () => {
    const { context, page, problems } = await phonePage(shared.browser);
    await page.goto(`${shared.site.url}?level=training_open`);
    await waitForLine(page, 'session: ready');
    await untilArmiesStand(page);
    await tapE2ToE4(page);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);

    // Any stored profile is dropped (a fresh one lives in memory only), so only the save
    // on hiding can put it there.
    const profileKeys = () => page.evaluate(() => Object.keys(localStorage).filter((k) => k.includes('SerializedProfile')));
    await page.evaluate((keys) => keys.forEach((k) => localStorage.removeItem(k)), await profileKeys());
    await setHidden(true);  // the phone locks mid-match
    const lines = await waitForLine(page, 'suspend: profile saved');
    const paused = lines.findIndex((l) => l.startsWith('suspend: match paused'));
    assert.ok(paused >= 0 && paused < lines.indexOf('suspend: profile saved'), 'paused, then saved');
    assert.equal((await profileKeys()).length, 1, 'the profile is saved again');
    const frames = await page.evaluate(() => window.__tavloFrameMs.length);
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.__tavloFrameMs.length), frames, 'no frames while hidden');

    await setHidden(false);
    await waitForLine(page, 'resume: match resumed');
    // Play goes on: the d2 pawn takes an order.
    const d2 = await cell(page, 3, 1), d3 = await cell(page, 3, 2);
    await page.touchscreen.tap(d2.x, d2.y);
    await page.touchscreen.tap(d3.x, d3.y);
    await page.waitForFunction(ordered(3, 2), null, { timeout: 3000, polling: 50 });
    assert.deepEqual(problems, []);
    await context.close();
  });
  // Only the rows that changed are copied to the canvas: after a pawn's move and its
  // cooldown the canvas must still show exactly the game's frame, in both ways of showing.
  for (const mode of ['2d', 'gl']) {
    test(`the canvas shows the game's frame after play (${mode})`, async () => {
      const { context, page, problems } = await phonePage(shared.browser);
      await page.goto(`${shared.site.url}?level=training_open&present=${mode}`);
      await waitForLine(page, 'session: ready');
      await untilArmiesStand(page);
      await tapE2ToE4(page);
      await waitForLine(page, 'arrive Pawn', 5000);
      await page.waitForTimeout(500);  // the cooldown ring turns meanwhile
      // Read in an animation frame right after the game's own (registered before this
      // one) showed a frame: a WebGL canvas keeps its picture only until it is composited.
      const diff = await page.evaluate(() => new Promise((done) => {
        let seen = window.__tavloPresentMs.length;
        const check = () => {
          if (window.__tavloPresentMs.length === seen) {
            seen = window.__tavloPresentMs.length;
            requestAnimationFrame(check);
            return;
          }
          const out = Module._malloc(8);
          const ptr = Module._tavlo_test_frame(out);
          const w = Module.HEAP32[out >> 2], h = Module.HEAP32[(out >> 2) + 1];
          Module._free(out);
          const c = document.getElementById('tavlo-canvas');
          const probe = document.createElement('canvas');
          probe.width = w;
          probe.height = h;
          const g = probe.getContext('2d');
          g.drawImage(c, 0, 0);
          const shown = g.getImageData(0, 0, w, h).data;
          const frame = Module.HEAPU8.subarray(ptr, ptr + w * h * 4);
          let off = 0, first = -1;
          for (let i = 0; i < w * h * 4; i += 4) {
            if (Math.abs(shown[i] - frame[i]) > 2 || Math.abs(shown[i + 1] - frame[i + 1]) > 2 || Math.abs(shown[i + 2] - frame[i + 2]) > 2) {
              off++;
              if (first < 0) first = i / 4;
            }
          }
          done({ w, h, canvas: [c.width, c.height], off, first });
        };
        requestAnimationFrame(check);
      }));
      assert.deepEqual(diff.canvas, [diff.w, diff.h]);
      assert.equal(diff.off, 0, `${diff.off} pixels differ, the first at row ${Math.floor(diff.first / diff.w)}`);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});
