// Screenshots of the match in the phone viewport (not a test): the countdown after the
// intro's card is tapped, and a pawn on its way after an order. Uses the test site, whose
// log says when the order was taken.
//   node screenshots.mjs [--out DIR]   (default build/web/screenshots)
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

import { launch, phonePage, REPO, serve, TEST_SITE, waitForLine } from './tests/harness.mjs';

const args = process.argv.slice(2);
const out = args.includes('--out') ? args[args.indexOf('--out') + 1] : join(REPO, 'build', 'web', 'screenshots');
mkdirSync(out, { recursive: true });

const { server, url } = await serve(TEST_SITE);
const browser = await launch();
try {
  const { context, page } = await phonePage(browser);
  await page.goto(`${url}?level=training_open`);
  await waitForLine(page, 'session: ready', 10000);
  const geo = await page.evaluate(() => {
    const r = document.getElementById('tavlo-canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, w: r.width, h: r.height, s: Math.min(r.width / 720, r.height / 1280) };
  });
  const cell = (x, y) => ({ x: geo.left + geo.w / 2 + (x - 3.5) * 84 * geo.s, y: geo.top + geo.h / 2 - (-40 + (y - 3.5) * 84) * geo.s });
  const card = { x: geo.left + geo.w / 2, y: geo.top + geo.h / 2 + 470 * geo.s };
  const shot = async (name) => {
    const path = join(out, name);
    await page.screenshot({ path });
    console.log(path);
  };
  await page.waitForTimeout(3000);  // the armies arrive and the objective card shows
  await shot('match-intro.png');
  await page.touchscreen.tap(card.x, card.y);
  await page.waitForTimeout(700);
  await shot('match-countdown.png');
  const ordered = () => page.evaluate(() => window.__tavloTest.lines.some((l) => / order Pawn\S* -> 4,3$/.test(l.text)));
  for (let i = 0; i < 60 && !(await ordered()); i++) {
    await page.touchscreen.tap(cell(4, 1).x, cell(4, 1).y);
    await page.touchscreen.tap(cell(4, 3).x, cell(4, 3).y);
    if (!(await ordered())) await page.waitForTimeout(200);
  }
  if (!(await ordered())) throw new Error('the match never took the order');
  await page.waitForTimeout(150);
  await shot('match-travelling.png');
  await page.waitForTimeout(2500);
  await shot('match-arrived.png');
  await context.close();
} finally {
  await browser.close();
  server.close();
}
