// The page in a phone: it starts cleanly, draws, takes taps and drags (touch and mouse),
// keeps its data across a reload, and pauses while hidden.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launch, logLines, phonePage, serve, SITE, TEST_SITE, waitForFrames, waitForLine } from './harness.mjs';

let site, browser;
before(async () => {
  site = await serve(TEST_SITE);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

// Where the stand-in scene draws board cell (x, y) (rows from the bottom), in CSS pixels.
async function cellCentre(page, x, y) {
  return page.evaluate(([cx, cy]) => {
    const r = document.getElementById('tavlo-canvas').getBoundingClientRect();
    const size = Math.min(r.width * 0.92, r.height * 0.6), cell = size / 8;
    return { x: r.left + (r.width - size) / 2 + (cx + 0.5) * cell, y: r.top + r.height * 0.2 + (7 - cy + 0.5) * cell };
  }, [x, y]);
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
  test('loads without a console error and draws the board the right way up', async () => {
    const { context, page, problems } = await phonePage(browser);
    await page.goto(site.url);
    await waitForFrames(page, 3);
    await waitForLine(page, 'demo: ready');
    const light = [232, 220, 196, 255], dark = [150, 112, 84, 255];
    assert.deepEqual(await pixelAt(page, await cellCentre(page, 0, 7)), light, 'top-left cell');
    assert.deepEqual(await pixelAt(page, await cellCentre(page, 0, 0)), dark, 'bottom-left cell');
    const lines = await waitForLine(page, 'content: ');
    assert.match(lines.find((l) => l.startsWith('content: ')), /^content: \d+ files checked, \d+ texts$/,
      'the content built into the page loads and checks');
    const bad = await page.evaluate(() => window.__tavloTest.lines.filter((l) => l.level !== 'info'));
    assert.deepEqual(bad, [], 'no warning or error in the game log');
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
      await page.goto(site.url);
      await waitForFrames(page, 2);
      const got = await page.evaluate(() => {
        const cv = document.getElementById('tavlo-canvas'), r = cv.getBoundingClientRect();
        return { w: cv.width, h: cv.height, cssW: r.width, cssH: r.height, scrollW: document.documentElement.scrollWidth };
      });
      const ratio = c.deviceScaleFactor;
      assert.ok(got.w * got.h <= 1280 * 720 * 1.01, `${c.name}: ${got.w}x${got.h} is past the budget`);
      assert.ok(got.w >= Math.min(got.cssW * ratio, got.cssW * Math.sqrt((1280 * 720) / (got.cssW * got.cssH))) - 1,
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
    await page.goto(site.url);
    await waitForLine(page, 'demo: ready');
    assert.equal(await page.evaluate(() => !!Module.tavlo.audio), false, 'no sound before the first tap');
    const a = await cellCentre(page, 2, 5);
    await page.touchscreen.tap(a.x, a.y);
    await waitForLine(page, 'demo: tap cell 2,5');
    await page.waitForFunction(() => Module.tavlo.audio && Module.tavlo.audio.ctx.state === 'running', null, { timeout: 5000 });
    assert.equal(await page.evaluate(() => Module.tavlo.audio.ctx.sampleRate), 48000, 'at the rate the game renders');
    await page.waitForFunction(() => Module.tavlo.audio.peak > 0.01, null, { timeout: 5000 });  // the tap's sound

    const b = await cellCentre(page, 6, 6);
    const send = await touch(page);
    await send('touchStart', [{ x: a.x, y: a.y, id: 1 }]);
    await send('touchStart', [{ x: a.x, y: a.y, id: 1 }, { x: b.x, y: b.y, id: 2 }]);
    await send('touchEnd', [{ x: a.x, y: a.y, id: 1 }]);  // the second finger lifts first
    await send('touchEnd', []);
    await page.touchscreen.tap(a.x, a.y);  // a marker: everything before it has been handled
    await page.waitForFunction(() => window.__tavloTest.lines.filter((l) => l.text === 'demo: tap cell 2,5').length >= 3,
      null, { timeout: 5000 });
    const lines = await logLines(page);
    assert.ok(!lines.some((l) => l.includes('6,6')), `the second finger acted: ${lines.join(' | ')}`);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a drag moves the token, by touch and by mouse', async () => {
    const { context, page, problems } = await phonePage(browser);
    await page.goto(site.url);
    await waitForLine(page, 'demo: ready');
    const from = await cellCentre(page, 4, 1), mid = await cellCentre(page, 4, 2), to = await cellCentre(page, 4, 3);
    const send = await touch(page);
    await send('touchStart', [{ x: from.x, y: from.y, id: 1 }]);
    for (const p of [mid, to]) await send('touchMove', [{ x: p.x, y: p.y, id: 1 }]);
    await send('touchEnd', []);
    await waitForLine(page, 'demo: drag 4,1 to 4,3');

    const far = await cellCentre(page, 1, 3);
    await page.mouse.move(to.x, to.y);
    await page.mouse.down();
    await page.mouse.move(far.x, far.y, { steps: 5 });
    await page.mouse.up();
    const lines = await waitForLine(page, 'demo: drag 4,3 to 1,3');
    assert.ok(!lines.some((l) => l.startsWith('demo: tap')), `a drag also tapped: ${lines.join(' | ')}`);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('what the game stores survives a reload, next to other pages\' keys', async () => {
    const { context, page, problems } = await phonePage(browser);
    await page.goto(site.url);
    await page.evaluate(() => localStorage.setItem('someone-else', 'untouched'));
    await waitForLine(page, 'demo: ready');
    const c = await cellCentre(page, 3, 4);
    await page.touchscreen.tap(c.x, c.y);
    await waitForLine(page, 'demo: tap cell 3,4');
    assert.equal(await page.evaluate(() => localStorage.getItem('tavlo:demoSelectedCell')), 'i:35',
      'the same key and value as on the desktop, under our prefix');
    await page.reload();
    await waitForLine(page, 'demo: restored cell 3,4');
    assert.equal(await page.evaluate(() => localStorage.getItem('someone-else')), 'untouched');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a full storage is reported, not lost in silence', async () => {
    const { context, page } = await phonePage(browser);
    await context.addInitScript(() => {
      Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
    });
    await page.goto(site.url);
    await waitForLine(page, 'demo: ready');
    const c = await cellCentre(page, 1, 1);
    await page.touchscreen.tap(c.x, c.y);
    const lines = await waitForLine(page, 'could not save');
    assert.ok(lines.some((l) => l.includes('"demoTapCount"') && l.includes('the browser storage is full')), lines.join(' | '));
    await context.close();
  });

  test('hiding the page cancels a drag, pauses and saves; showing it resumes', async () => {
    const { context, page, problems } = await phonePage(browser);
    await page.goto(site.url);
    await waitForLine(page, 'demo: ready');
    await waitForFrames(page, 2);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const from = await cellCentre(page, 4, 1), to = await cellCentre(page, 4, 3);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 3 });
    await waitForLine(page, 'demo: drag begin');
    await setHidden(true);  // the phone locks with a piece in hand
    await waitForLine(page, 'demo: paused and saved');
    await page.mouse.up();  // a release the game must not take as a drop
    const frozen = await page.evaluate(() => window.__tavloFrameMs.length);
    await browserFrames(page, 10);
    assert.equal(await page.evaluate(() => window.__tavloFrameMs.length), frozen, 'no frames while hidden');
    await setHidden(false);
    await waitForLine(page, 'demo: resumed');
    await waitForFrames(page, frozen + 2);
    const lines = await waitForLine(page, 'demo: drag cancelled');
    assert.ok(!lines.some((l) => l.startsWith('demo: drag 4,1 to')), 'a hidden page dropped the piece');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the shipping page starts cleanly and carries no test hook', async () => {
    const shipping = await serve(SITE);
    const { context, page, problems } = await phonePage(browser);
    await page.goto(shipping.url);
    await waitForFrames(page, 3);
    const c = await cellCentre(page, 2, 2);
    await page.touchscreen.tap(c.x, c.y);
    await page.waitForFunction(() => localStorage.getItem('tavlo:demoSelectedCell') === 'i:18', null, { timeout: 5000 });
    assert.equal(await page.evaluate(() => typeof window.__tavloTest), 'undefined');
    assert.equal(await page.evaluate(() => typeof Module._tavlo_test_text_layout), 'undefined');
    assert.deepEqual(problems, []);
    await context.close();
    shipping.server.close();
  });

  test('the game is told the device language', async () => {
    const { context, page } = await phonePage(browser, { locale: 'pt-BR' });
    await page.goto(site.url);
    await waitForLine(page, 'demo: language pt-BR');
    await context.close();
  });
});
