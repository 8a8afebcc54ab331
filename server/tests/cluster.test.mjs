// Two server processes on one Redis share their rooms: a room made on one is found and
// joined through the other, and the match plays.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { freePort, nextMessage, startRedis, startServer } from './harness.mjs';

let redis;
let one;
let two;
before(async () => {
  redis = await startRedis();
  // Two processes behind what players see as one site: each lets the other's page play.
  const ports = [await freePort(), await freePort()];
  const origins = ports.map((p) => `http://127.0.0.1:${p}`);
  [one, two] = await Promise.all(ports.map((port) => startServer(redis.url, { port, origins })));
});
after(async () => {
  await Promise.all([one?.stop(), two?.stop()]);
  await redis?.stop();
});

// Which process holds the room (the matchmaker makes a room on the least busy one).
async function holder(code) {
  for (let i = 0; i < 50; i++) {
    const found = [one, two].filter((s) => s.log.some((l) => l.includes(`room ${code}: made`)));
    if (found.length) return found;
    await new Promise((r) => setTimeout(r, 50));
  }
  return [];
}

test('a friend room held by one server is joined through the other', { timeout: 60000 }, async () => {
  const a = await one.client().create('match', { mode: 'friend' });
  const seat = await nextMessage(a, 'seat');
  const startA = nextMessage(a, 'start');
  const held = await holder(seat.code);
  assert.equal(held.length, 1, 'one process holds the room');
  const other = held[0] === one ? two : one;
  // The friend asks the process that does not hold the room; it sends them on.
  const b = await other.client().joinById(seat.code);
  const [sa, sb] = await Promise.all([startA, nextMessage(b, 'start')]);
  assert.deepEqual(sa, sb);
  await a.leave();
  await b.leave().catch(() => {});
});

test('quick match: a player on the second server joins the open room of the first', { timeout: 60000 }, async () => {
  const a = await one.client().joinOrCreate('match', { mode: 'quick' });
  const startA = nextMessage(a, 'start');
  // The room list is shared through Redis: the other process may see a room made a
  // moment ago a little later; a player it put in a room of its own tries again.
  let b = null;
  for (let i = 0; i < 20; i++) {
    b = await two.client(one.origin).joinOrCreate('match', { mode: 'quick' });
    if (b.roomId === a.roomId) break;
    await b.leave();
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.equal(b.roomId, a.roomId);
  await Promise.all([startA, nextMessage(b, 'start')]);
  await a.leave();
  await b.leave().catch(() => {});
});
