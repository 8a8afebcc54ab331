// Text through the browser's canvas: lines are broken to the box, shrink-to-fit settles
// on a size that fits, alignment places the lines, and every script comes out as ink.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launch, phonePage, serve, TEST_SITE, waitForLine } from './harness.mjs';

let site, browser, page;
before(async () => {
  site = await serve(TEST_SITE);
  browser = await launch();
  ({ page } = await phonePage(browser));
  await page.goto(site.url);
  await waitForLine(page, 'session: ready');
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

const WRAP = 1, SHRINK = 2, BOLD = 4, NATURAL = 8;
const LEFT = 0, CENTRE = 1, RIGHT = 2;

// Lays `text` out in the page (test build only) and answers the layout.
function layout(text, { box = [300, 200], size = 32, flags = WRAP, align = LEFT, language = '' } = {}) {
  return page.evaluate(([t, b, s, f, a, lang]) => {
    const cstring = (v) => {
      const bytes = new TextEncoder().encode(v);
      const p = Module._malloc(bytes.length + 1);
      Module.HEAPU8.set(bytes, p);
      Module.HEAPU8[p + bytes.length] = 0;
      return p;
    };
    const p = cstring(t), l = cstring(lang);
    const out = Module._tavlo_test_text_layout(p, b[0], b[1], s, f, a, l);
    Module._free(p);
    Module._free(l);
    let end = out;
    while (Module.HEAPU8[end]) end++;
    const json = new TextDecoder().decode(Module.HEAPU8.slice(out, end));
    Module._free(out);
    return JSON.parse(json);
  }, [text, box, size, flags, align, language]);
}

const ink = (l) => l.glyphs.reduce((n, g) => n + g[4], 0);

describe('text from the browser', () => {
  test('every script comes out as ink on one line', async () => {
    for (const text of ['Tavlo', 'Échecs en temps réel', 'Шахматы', '实时国际象棋', 'リアルタイム', 'शतरंज', 'شطرنج', '체스']) {
      const l = await layout(text, { box: [1000, 100], size: 28 });
      assert.equal(l.lines, 1, text);
      assert.ok(ink(l) > 40, `${text}: ${ink(l)} covered pixels`);
      assert.ok(l.width > 10 && l.width < 1000, `${text}: width ${l.width}`);
    }
  });

  test('lines break at spaces, at forced breaks, and inside words too long for the box', async () => {
    const cases = [
      { text: 'one two three four five six seven', box: [120, 400], atLeast: 3 },
      { text: 'first\nsecond\nthird', box: [1000, 400], exactly: 3 },
      { text: 'Unbreakablewordthatistoolongforthebox', box: [80, 400], atLeast: 3 },
      { text: '没有空格的中文句子也要换行才对', box: [100, 400], atLeast: 3 },
    ];
    for (const c of cases) {
      const l = await layout(c.text, { box: c.box, size: 20 });
      if (c.exactly) assert.equal(l.lines, c.exactly, c.text);
      else assert.ok(l.lines >= c.atLeast, `${c.text}: ${l.lines} lines`);
      assert.ok(l.width <= c.box[0] + 1, `${c.text}: a line is ${l.width} wide in a box of ${c.box[0]}`);
      assert.equal(l.glyphs.length, l.lines, `${c.text}: one mask per line`);
    }
    const unwrapped = await layout('one two three four five six seven', { box: [120, 400], size: 20, flags: 0 });
    assert.equal(unwrapped.lines, 1, 'without wrapping the text stays on one line');
  });

  test('shrink to fit lowers the size until the text fits, and no further than the minimum', async () => {
    const fits = await layout('A long title that needs room', { box: [200, 40], size: 48, flags: SHRINK });
    assert.ok(fits.size < 48 && fits.width <= 200 && fits.height <= 40, JSON.stringify(fits));
    const small = await layout('Hi', { box: [200, 100], size: 30, flags: SHRINK });
    assert.equal(small.size, 30, 'a text that fits keeps its size');
    const floor = await layout('x'.repeat(400), { box: [50, 10], size: 40, flags: SHRINK });
    assert.equal(floor.size, 8, 'stops at the minimum size');
  });

  test('alignment places each line in the box', async () => {
    const [left, centre, right] = await Promise.all([LEFT, CENTRE, RIGHT].map((align) =>
      layout('abc', { box: [400, 50], size: 24, align })));
    const width = left.width;
    assert.ok(Math.abs(left.glyphs[0][0] + 2) < 0.01, 'left: at the left edge');
    assert.ok(Math.abs(centre.glyphs[0][0] + 2 - (400 - width) / 2) < 0.01, 'centre');
    assert.ok(Math.abs(right.glyphs[0][0] + 2 - (400 - width)) < 0.01, 'right');
    const bold = await layout('abc', { box: [400, 50], size: 24, flags: BOLD });
    assert.ok(ink(bold) > ink(left), 'bold has more ink');
  });

  test('natural alignment starts a right-to-left paragraph at the right', async () => {
    const arabic = await layout('شطرنج سريع', { box: [400, 50], size: 24, flags: WRAP | NATURAL, align: LEFT, language: 'ar' });
    const span = arabic.spans[0];
    assert.ok(Math.abs(span[0] + span[2] - 400) < 0.01, `ends at the right edge: ${JSON.stringify(span)}`);
    const latin = await layout('fast chess', { box: [400, 50], size: 24, flags: WRAP | NATURAL, align: LEFT });
    assert.equal(latin.spans[0][0], 0, 'a left-to-right paragraph stays at the left');
  });

  test('lines map back to their bytes of the text, spaces at a wrap left out', async () => {
    const bytes = (text, l) => l.spans.map((s) => new TextDecoder().decode(new TextEncoder().encode(text).slice(s[4], s[5])));
    const one = await layout('ab', { box: [1000, 50], size: 20 });
    const l = await layout('ab cd ef', { box: [one.width * 1.5, 400], size: 20 });
    assert.deepEqual(bytes('ab cd ef', l), ['ab', 'cd', 'ef']);
    const cut = await layout('ab cd', { box: [1, 400], size: 20 });
    assert.deepEqual(bytes('ab cd', cut), ['a', 'b', 'c', 'd'], 'cut between letters, no line of spaces');
    const accents = await layout('e\u0301e\u0301e\u0301', { box: [1, 400], size: 20 });
    assert.deepEqual(bytes('e\u0301e\u0301e\u0301', accents), ['e\u0301', 'e\u0301', 'e\u0301'], 'a mark stays with its letter');
    assert.ok(l.spans.every((s, i) => i === 0 || s[1] > l.spans[i - 1][1]), 'baselines go down');
    assert.deepEqual(l.glyphs.map((g) => g[5]), [0, 1, 2], 'each mask names its line');
  });

  test('sizes and boxes from content cannot blow up', async () => {
    for (const [size, box] of [[1e9, [100, 100]], [NaN, [100, 100]], [-5, [100, 100]], [20, [NaN, Infinity]]]) {
      const l = await layout('Tavlo', { box, size, flags: WRAP });
      assert.ok(l.size >= 1 && l.size <= 1024, `size ${size} became ${l.size}`);
      assert.ok(l.glyphs.every((g) => g[2] * g[3] <= 1100 * 1300 * 6), `a mask of ${l.glyphs.map((g) => g[2] + 'x' + g[3])}`);
    }
  });

  test('an empty text lays out as nothing', async () => {
    const l = await layout('', { box: [100, 100] });
    assert.equal(l.glyphs.length, 0);
    assert.equal(l.width, 0);
  });
});
