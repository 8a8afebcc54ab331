// A dropped player: the match pauses and the seat is held 20 s; back in time, the match
// goes on; later, the other player wins. Leaving on purpose is a loss at once.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { ScriptedPlayer, nextMessage, startRedis, startServer } from './harness.mjs';

let redis;
let server;
before(async () => {
  redis = await startRedis();
  server = await startServer(redis.url);
});
after(async () => {
  await server?.stop();
  await redis?.stop();
});

async function playingRoom() {
  const client = server.client();
  const a = await client.create('match', { mode: 'friend' });
  const pa = new ScriptedPlayer(a, { ordersPerSecond: 0.001 });
  for (let i = 0; i < 100 && !pa.code; i++) await new Promise((r) => setTimeout(r, 50));
  const b = await server.client().joinById(pa.code);
  await nextMessage(b, 'start');
  return { client, a, b, pa, sideA: pa.side, sideB: pa.side === 'white' ? 'black' : 'white' };
}

test('back within 20 s: the match was paused, the seat kept, the history sent', { timeout: 60000 }, async () => {
  const { client, a, b, pa, sideA, sideB } = await playingRoom();
  const token = a.reconnectionToken;
  const paused = nextMessage(b, 'paused');
  await a.leave(false); // the connection drops, nobody chose to leave
  const p = await paused;
  assert.equal(p.side, sideA);
  assert.equal(p.seconds, 20);
  await new Promise((r) => setTimeout(r, 1500));
  // While paused the match clock stands still.
  const pong = nextMessage(b, 'pong');
  b.send('ping', { c: 1 });
  const during = await pong;
  assert.equal(during.paused, true);
  assert.ok(Math.abs(during.f - p.f) < 1, `the clock moved from ${p.f} to ${during.f}`);

  const resumed = nextMessage(b, 'resumed');
  const back = await client.reconnect(token);
  const history = await nextMessage(back, 'history');
  assert.equal(history.side, sideA, 'the seat is bound to the session');
  assert.equal((await resumed).side, sideA);
  // The other player leaving now loses: the one who came back wins.
  const end = nextMessage(back, 'end');
  await b.leave(true);
  const e = await end;
  assert.deepEqual([e.winner, e.reason], [sideA, 'left']);
  assert.notEqual(sideB, sideA);
  pa.close();
  await back.leave().catch(() => {});
});

test('away longer than 20 s: the other player wins', { timeout: 60000 }, async () => {
  const { client, a, b, pa, sideB } = await playingRoom();
  const token = a.reconnectionToken;
  const end = nextMessage(b, 'end', 30000);
  const t0 = Date.now();
  await a.leave(false);
  const e = await end;
  const waited = (Date.now() - t0) / 1000;
  assert.deepEqual([e.winner, e.reason], [sideB, 'dropped']);
  assert.ok(waited >= 19.5 && waited < 25, `ended after ${waited} s`);
  await assert.rejects(client.reconnect(token));
  pa.close();
  await b.leave().catch(() => {});
});
