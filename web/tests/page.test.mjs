// The page in a phone: it starts cleanly, draws, takes taps and drags (touch and mouse),
// keeps its data across a reload, and pauses while hidden.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launch, logLines, phonePage, serve, SITE, TEST_SITE, waitForFrames, waitForLine } from './harness.mjs';

let site, browser;
// The widget scene (the page's ?widgets): a fixed board the tests know the layout of.
const widgets = (s) => `${s.url}?widgets`;
before(async () => {
  site = await serve(TEST_SITE);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

// Where the widget scene shows board cell (x, y) (rows from the bottom), in CSS pixels:
// its 720 x 1280 canvas is fitted to the screen and centred, y up; the board's centre is
// 170 units above the canvas's, a cell 84 units wide.
async function cellCentre(page, x, y) {
  return page.evaluate(([cx, cy]) => {
    const r = document.getElementById('tavlo-canvas').getBoundingClientRect();
    const s = Math.min(r.width / 720, r.height / 1280);
    return { x: r.left + r.width / 2 + (cx - 3.5) * 84 * s, y: r.top + r.height / 2 - (170 + (cy - 3.5) * 84) * s };
  }, [x, y]);
}

// A CSS point in the frame's pixels, as the game sees it.
async function toFrame(page, p) {
  return page.evaluate(({ x, y }) => {
    const c = document.getElementById('tavlo-canvas'), r = c.getBoundingClientRect();
    return { x: (x - r.left) * (c.width / r.width), y: (y - r.top) * (c.height / r.height) };
  }, p);
}

// The canvas's colour at a CSS point, read back from what the page shows.
async function pixelAt(page, p) {
  return page.evaluate(({ x, y }) => {
    const c = document.getElementById('tavlo-canvas'), r = c.getBoundingClientRect();
    const probe = document.createElement('canvas');
    probe.width = c.width;
    probe.height = c.height;
    const g = probe.getContext('2d');
    g.drawImage(c, 0, 0);
    return Array.from(g.getImageData(Math.floor((x - r.left) * c.width / r.width), Math.floor((y - r.top) * c.height / r.height), 1, 1).data);
  }, p);
}

async function touch(page) {
  const cdp = await page.context().newCDPSession(page);
  return (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}

// Waits for `count` animation frames of the browser, the page's own clock.
const browserFrames = (page, count) => page.evaluate((n) => new Promise((done) => {
  const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), count);

describe('the page in a phone', () => {
  test('starts the training match asked for cleanly and keeps drawing it', async () => {
    const { context, page, problems } = await phonePage(browser);
    await page.goto(`${site.url}?level=training_open`);
    await waitForLine(page, 'session: ready');
    await waitForFrames(page, 90, 20000);  // through the intro into play
    const bad = await page.evaluate(() => window.__tavloTest.lines.filter((l) => l.level === 'error'));
    assert.deepEqual(bad, [], 'no error in the game log');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('loads without a console error and draws the board', async () => {
    const { context, page, problems } = await phonePage(browser);
    await page.goto(widgets(site));
    await waitForFrames(page, 3);
    const lines = await waitForLine(page, 'session: ready');
    assert.match(lines.find((l) => l.startsWith('content: ')) || '', /^content: \d+ files checked$/,
      'the content built into the page loads and checks');
    const bad = await page.evaluate(() => window.__tavloTest.lines.filter((l) => l.level !== 'info'));
    assert.deepEqual(bad, [], 'no warning or error in the game log');
    // Empty cells of a row alternate between two colours.
    const row = await Promise.all([0, 1, 2, 3].map(async (x) => pixelAt(page, await cellCentre(page, x, 3))));
    assert.deepEqual(row[0], row[2], 'every other cell is alike');
    assert.deepEqual(row[1], row[3], 'every other cell is alike');
    assert.notDeepEqual(row[0], row[1], 'neighbouring cells differ');
    const ms = await page.evaluate(() => window.__tavloFrameMs);
    assert.ok(ms.every((v) => typeof v === 'number' && v >= 0), `frame times: ${ms}`);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('sizes the frame by the pixel ratio, within the pixel budget, as a portrait column', async () => {
    const cases = [
      { name: 'phone at 3x', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
      { name: 'small phone at 1x', viewport: { width: 320, height: 568 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
      { name: 'desktop window', viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 },
    ];
    for (const c of cases) {
      const { context, page, problems } = await phonePage(browser, c);
      await page.goto(widgets(site));
      await waitForFrames(page, 2);
      const got = await page.evaluate(() => {
        const cv = document.getElementById('tavlo-canvas'), r = cv.getBoundingClientRect();
        return { w: cv.width, h: cv.height, cssW: r.width, cssH: r.height, scrollW: document.documentElement.scrollWidth,
          budget: Module.tavlo.pixelBudget };
      });
      const ratio = c.deviceScaleFactor;
      assert.ok(got.budget >= 400 * 1000, `a budget of ${got.budget} pixels blurs the game`);
      assert.ok(got.w * got.h <= got.budget * 1.01, `${c.name}: ${got.w}x${got.h} is past the budget`);
      assert.ok(got.w >= Math.min(got.cssW * ratio, got.cssW * Math.sqrt(got.budget / (got.cssW * got.cssH))) - 1,
        `${c.name}: ${got.w} pixels for ${got.cssW} CSS pixels`);
      assert.ok(got.cssW <= (got.cssH * 9) / 16 + 1, `${c.name}: ${got.cssW}x${got.cssH} is not portrait`);
      assert.ok(got.cssH >= c.viewport.height - 1, `${c.name}: uses the full height`);
      assert.ok(got.scrollW <= c.viewport.width, `${c.name}: the page scrolls sideways`);
      assert.deepEqual(problems, [], c.name);
      await context.close();
    }
  });

  test('a tap reaches the game, starts the sound, and a second finger is ignored', async () => {
    const { context, page, problems } = await phonePage(browser);
    await page.goto(widgets(site));
    await waitForLine(page, 'session: ready');
    assert.equal(await page.evaluate(() => !!Module.tavlo.audio), false, 'no sound before the first tap');
    const a = await cellCentre(page, 3, 4);
    await page.touchscreen.tap(a.x, a.y);
    await waitForLine(page, 'session: tap 1 at');
    await page.waitForFunction(() => Module.tavlo.audio && Module.tavlo.audio.ctx.state === 'running', null, { timeout: 5000 });
    assert.equal(await page.evaluate(() => Module.tavlo.audio.ctx.sampleRate), 48000, 'at the rate the game renders');

    const b = await cellCentre(page, 5, 4);
    const send = await touch(page);
    await send('touchStart', [{ x: a.x, y: a.y, id: 1 }]);
    await send('touchStart', [{ x: a.x, y: a.y, id: 1 }, { x: b.x, y: b.y, id: 2 }]);
    await send('touchEnd', [{ x: a.x, y: a.y, id: 1 }]);  // the second finger lifts first
    await send('touchEnd', []);
    const lines = await waitForLine(page, 'session: tap 2 at');
    const [x, y] = lines.find((l) => l.startsWith('session: tap 2 at')).split(' at ')[1].split(',').map(Number);
    const fa = await toFrame(page, a);
    assert.ok(Math.abs(x - fa.x) <= 2 && Math.abs(y - fa.y) <= 2, `the tap was the first finger's: ${lines.join(' | ')}`);
    await page.waitForFunction(() => Module.tavlo.audio.peak > 0.01, null, { timeout: 5000 });  // the taps' sound
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a drag moves a piece, by touch and by mouse', async () => {
    const { context, page, problems } = await phonePage(browser);
    await page.goto(widgets(site));
    await waitForLine(page, 'session: ready');
    const from = await cellCentre(page, 4, 1), mid = await cellCentre(page, 4, 2), to = await cellCentre(page, 4, 3);
    const send = await touch(page);
    await send('touchStart', [{ x: from.x, y: from.y, id: 1 }]);
    for (const p of [mid, to]) await send('touchMove', [{ x: p.x, y: p.y, id: 1 }]);
    await send('touchEnd', []);
    await waitForLine(page, 'widgets: piece dropped on cell 4,3');

    const far = await cellCentre(page, 2, 4);
    await page.mouse.move(to.x, to.y);
    await page.mouse.down();
    await page.mouse.move(far.x, far.y, { steps: 5 });
    await page.mouse.up();
    const lines = await waitForLine(page, 'widgets: piece dropped on cell 2,4');
    assert.ok(!lines.some((l) => l.startsWith('session: tap')), `a drag also tapped: ${lines.join(' | ')}`);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('what the game stores survives a reload, next to other pages\' keys', async () => {
    const { context, page, problems } = await phonePage(browser);
    await page.goto(widgets(site));
    await page.evaluate(() => localStorage.setItem('someone-else', 'untouched'));
    await waitForLine(page, 'session: ready');
    const c = await cellCentre(page, 3, 4);
    await page.touchscreen.tap(c.x, c.y);
    await waitForLine(page, 'session: tap 1 at');
    assert.equal(await page.evaluate(() => localStorage.getItem('tavlo:webTapCount')), 'i:1',
      'the same key and value as on the desktop, under our prefix');
    await page.reload();
    await waitForLine(page, 'session: restored 1 taps');
    assert.equal(await page.evaluate(() => localStorage.getItem('someone-else')), 'untouched');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a full storage is reported, not lost in silence', async () => {
    const { context, page } = await phonePage(browser);
    await context.addInitScript(() => {
      Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
    });
    await page.goto(widgets(site));
    await waitForLine(page, 'session: ready');
    const c = await cellCentre(page, 3, 4);
    await page.touchscreen.tap(c.x, c.y);
    const lines = await waitForLine(page, 'could not save');
    assert.ok(lines.some((l) => l.includes('"webTapCount"') && l.includes('the browser storage is full')), lines.join(' | '));
    await context.close();
  });

  test('hiding the page cancels a press, pauses and saves; showing it resumes', async () => {
    const { context, page, problems } = await phonePage(browser);
    await page.goto(widgets(site));
    await waitForLine(page, 'session: ready');
    await waitForFrames(page, 2);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const from = await cellCentre(page, 4, 1), to = await cellCentre(page, 4, 3);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 3 });
    await waitForFrames(page, (await page.evaluate(() => window.__tavloFrameMs.length)) + 2);
    await setHidden(true);  // the phone locks with a piece in hand
    await waitForLine(page, 'session: paused and saved');
    await page.mouse.up();  // a release the page no longer owns
    const frozen = await page.evaluate(() => window.__tavloFrameMs.length);
    await browserFrames(page, 10);
    assert.equal(await page.evaluate(() => window.__tavloFrameMs.length), frozen, 'no frames while hidden');
    await setHidden(false);
    await waitForLine(page, 'session: resumed');
    await waitForFrames(page, frozen + 2);
    const lines = await waitForLine(page, 'session: press cancelled');
    assert.ok(!lines.some((l) => l.startsWith('session: tap')), 'the lost release was no tap');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the shipping page starts cleanly and carries no test hook', async () => {
    const shipping = await serve(SITE);
    const { context, page, problems } = await phonePage(browser);
    await page.goto(widgets(shipping));
    await waitForFrames(page, 3);
    const c = await cellCentre(page, 3, 4);
    await page.touchscreen.tap(c.x, c.y);
    await page.waitForFunction(() => localStorage.getItem('tavlo:webTapCount') === 'i:1', null, { timeout: 5000 });
    assert.equal(await page.evaluate(() => typeof window.__tavloTest), 'undefined');
    assert.equal(await page.evaluate(() => typeof Module._tavlo_test_text_layout), 'undefined');
    assert.deepEqual(problems, []);
    await context.close();
    shipping.server.close();
  });

  test('the game is told the device language', async () => {
    const { context, page } = await phonePage(browser, { locale: 'pt-BR' });
    await page.goto(widgets(site));
    await waitForLine(page, 'session: language pt-BR');
    await context.close();
  });
});
