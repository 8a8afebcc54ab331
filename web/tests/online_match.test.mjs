// Two phones play each other online through the real game server (on a real Redis): one
// makes a friend room, the other opens its link; both see the match start, each moves a
// pawn by touch at the same time, and each board shows both moves.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

import { REPO, TEST_SITE, boardCell, canvasPoint, launch, logLines, phonePage, waitForLine } from './harness.mjs';
import { startRedis, startServer } from '../../server/tests/harness.mjs';

const SHOTS = join(REPO, 'build', 'web', 'screenshots');

const events = async (page) => (await logLines(page)).filter((l) => l.startsWith('event '));

// Taps the pawn on (x, y0) and then (x, y1) until an order of it to (x, y1) is in the log:
// play starts after a countdown whose end the test does not know.
async function movePawn(page, x, y0, y1) {
  const from = await boardCell(page, x, y0), to = await boardCell(page, x, y1);
  const want = new RegExp(`order Pawn\\S* -> ${x},${y1}$`);
  for (let i = 0; i < 60; i++) {
    await page.touchscreen.tap(from.x, from.y);
    await page.touchscreen.tap(to.x, to.y);
    await new Promise((r) => setTimeout(r, 250));
    if ((await events(page)).some((l) => want.test(l))) return;
  }
  assert.fail(`no order to ${x},${y1}: ${JSON.stringify(await logLines(page))}`);
}

let redis;
let server;
let browser;
before(async () => {
  redis = await startRedis();
  server = await startServer(redis.url, { site: TEST_SITE });
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.stop();
  await redis?.stop();
});

async function tap(page, x, y, settle = 600) {
  const p = await canvasPoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
  await page.waitForTimeout(settle); // the screens' clips
}

test('a friend room from the menus: a code and a link, then both phones play at once', { timeout: 150000 }, async () => {
  const a = await phonePage(browser);
  // The first start plays the tutorial; the menus come with the next start.
  await a.page.goto(server.url);
  await waitForLine(a.page, 'tutorial started', 20000);
  await a.page.reload();
  await waitForLine(a.page, 'Go to : MainMenu', 15000);
  await a.page.waitForTimeout(600);
  // Friends: the fourth mode of the ring; the game server served the page, so the screen
  // offers a room instead of its notice.
  for (let i = 0; i < 3; i++) await tap(a.page, 300, 40, 500);
  await tap(a.page, 0, 40);
  await waitForLine(a.page, 'Go to : FriendInvite', 10000);
  assert.ok(!(await logLines(a.page)).some((l) => l.includes('friend invite needs a connection')));
  await tap(a.page, 0, 170); // play a friend
  const seat = (await waitForLine(a.page, 'online: seat white', 20000)).find((l) => l.includes('online: seat white'));
  const code = seat.split(' ').at(-1);
  assert.match(code, /^[2-9A-HJ-NP-Z]{7}$/);
  await a.page.waitForTimeout(500);
  mkdirSync(SHOTS, { recursive: true });
  await a.page.screenshot({ path: join(SHOTS, 'online_code.png') });

  const b = await phonePage(browser);
  await b.page.goto(`${server.url}?join=${code}`);
  await waitForLine(b.page, 'online: the match begins; this screen plays black', 20000);
  await waitForLine(a.page, 'online: the match begins; this screen plays white', 20000);

  // White pushes the e pawn while black pushes the d pawn (black's rows count from
  // white's side: its pawns stand on row 6).
  await Promise.all([movePawn(a.page, 4, 1, 3), movePawn(b.page, 3, 6, 4)]);
  // Each order reached the other board through the server.
  for (const p of [a.page, b.page]) {
    await waitForLine(p, '-> 4,3', 10000);
    await waitForLine(p, '-> 3,4', 10000);
  }
  await new Promise((r) => setTimeout(r, 1500));
  await Promise.all([a.page.screenshot({ path: join(SHOTS, 'online_white.png') }),
    b.page.screenshot({ path: join(SHOTS, 'online_black.png') })]);
  const arrivedA = (await events(a.page)).filter((l) => / arrive /.test(l));
  const arrivedB = (await events(b.page)).filter((l) => / arrive /.test(l));
  assert.ok(arrivedA.some((l) => l.endsWith('4,3')) && arrivedA.some((l) => l.endsWith('3,4')), arrivedA.join('\n'));
  assert.ok(arrivedB.some((l) => l.endsWith('4,3')) && arrivedB.some((l) => l.endsWith('3,4')), arrivedB.join('\n'));
  assert.deepEqual(a.problems, []);
  assert.deepEqual(b.problems, []);

  // White's page closes: black wins at once (a closed page is a match given up, not a
  // dropped line whose seat is held).
  await a.page.close({ runBeforeUnload: true });
  await waitForLine(b.page, 'round-end black wins', 10000);
  assert.ok(!(await logLines(b.page)).some((l) => l.includes('connection to the server was lost')));
  assert.ok(server.log.some((l) => /over: black wins \(left\)/.test(l)), server.log.slice(-5).join('\n'));
  await a.context.close();
  await b.context.close();
});

test('a page from a server with no rooms says so and plays offline', async () => {
  const { serve } = await import('./harness.mjs');
  const site = await serve(TEST_SITE);
  try {
    const p = await phonePage(browser);
    await p.page.goto(`${site.url}?online=quick`);
    await waitForLine(p.page, 'online: this page was not served by a game server', 20000);
    await p.context.close();
  } finally {
    site.server.close();
  }
});
