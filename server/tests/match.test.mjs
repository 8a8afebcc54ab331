// Two scripted players play a whole match through a real server on a real Redis; the
// server is the authority and the three games agree.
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

// A friend room with a scripted player on each seat. Each player listens from the moment
// its room is joined: the match starts as the second joins, and a message that arrives
// before anyone listens is lost.
async function friendRoom(optsA, optsB) {
  const a = await server.client().create('match', { mode: 'friend' });
  const pa = new ScriptedPlayer(a, optsA);
  for (let i = 0; i < 100 && !pa.code; i++) await new Promise((r) => setTimeout(r, 50));
  assert.ok(pa.code, 'the room gave its code');
  const b = await server.client().joinById(pa.code);
  const pb = new ScriptedPlayer(b, optsB);
  return { a, b, pa, pb, code: pa.code };
}

test('a whole match: both players and the server end with the same event log', { timeout: 180000 }, async () => {
  const { pa, pb, code } = await friendRoom({ seed: 1, ordersPerSecond: 8 }, { seed: 2, ordersPerSecond: 8 });
  assert.match(code, /^[2-9A-HJ-NP-Z]{7}$/);
  const [ea, eb] = await Promise.all([pa.ended, pb.ended]);
  try {
    assert.equal(ea.reason, 'play');
    assert.ok(['white', 'black'].includes(ea.winner), `winner ${ea.winner}`);
    assert.deepEqual(eb, ea);
    assert.ok(ea.log.some((l) => l.includes('capture')), 'pieces were taken');
    for (const side of ['white', 'black']) {
      const n = pa.stamped.filter((o) => o.side === side).length;
      assert.ok(n > 10, `${side} gave ${n} orders`);
    }
    assert.deepEqual(pa.log, ea.log, 'white\'s game played the server\'s match');
    assert.deepEqual(pb.log, ea.log, 'black\'s game played the server\'s match');
  } finally {
    pa.close();
    pb.close();
  }
});

test('bad orders are refused with the reason, and the room goes on', { timeout: 60000 }, async () => {
  const { a, b, pa, pb } = await friendRoom({ seed: 3, ordersPerSecond: 0.001 }, { seed: 4, ordersPerSecond: 0.001 });
  try {
    for (let i = 0; i < 200 && !pa.match; i++) await new Promise((r) => setTimeout(r, 50));
    assert.ok(pa.match, 'the match started');
    // Wait out the cards and the countdown on the server's clock.
    for (let i = 0; i < 200 && pa.match?.phase !== 'playing'; i++) {
      await new Promise((r) => setTimeout(r, 100));
      if (pa.match && pa.offset !== null) pa.catchUp(Math.floor(pa.serverFrame()) - 6);
    }
    assert.equal(pa.match.phase, 'playing');
    const mine = pa.match.pieces().filter((p) => p.white === (pa.side === 'white'));
    const theirs = pa.match.pieces().filter((p) => p.white !== (pa.side === 'white'));
    const pawn = mine.find((p) => p.id.startsWith('Pawn'));
    const cases = [
      ['the other side\'s piece', { seq: 1, orders: [{ id: theirs[0].id, x: theirs[0].x, y: 4 }] }, /other side/],
      ['a move the piece has not', { seq: 2, orders: [{ id: pawn.id, x: pawn.x, y: pawn.y + (pa.side === 'white' ? 4 : -4) }] }, /cannot move there/],
      ['an unknown field', { seq: 3, orders: [{ id: pawn.id, x: 1, y: 1 }], hack: 1 }, /only seq and orders/],
      ['a cell off any board', { seq: 4, orders: [{ id: pawn.id, x: 99, y: 1 }] }, /x is a cell/],
      ['not a piece id', { seq: 5, orders: [{ id: '../../etc', x: 1, y: 1 }] }, /not a piece id/],
      ['wrong types', { seq: 6, orders: 'all' }, /one or two orders/],
      ['a clock far off', { seq: 7, at: 1e9, orders: [{ id: pawn.id, x: pawn.x, y: pawn.y + (pa.side === 'white' ? 1 : -1) }] }, /match clock/],
      ['not an object', 'garbage', /an order is an object/],
      ['too large', { seq: 8, orders: [{ id: 'x'.repeat(600), x: 1, y: 1 }] }, /at most 512 bytes/],
    ];
    for (const [what, message, why] of cases) {
      const refused = nextMessage(a, 'refused');
      a.send('order', message);
      const r = await refused;
      assert.match(r.why, why, what);
    }
    // A message of a type the room does not know.
    const unknown = nextMessage(a, 'refused');
    a.send('teleport', { id: pawn.id });
    assert.match((await unknown).why, /unknown message/);
    // The room goes on: a good order is still taken and reaches both players.
    const forward = pa.match.moves(pawn.id).find((m) => m.x === pawn.x);
    const stampedA = nextMessage(a, 'order');
    const stampedB = nextMessage(b, 'order');
    pa.order([forward]);
    const [sa, sb] = await Promise.all([stampedA, stampedB]);
    assert.deepEqual(sa, sb);
    assert.equal(sa.side, pa.side);
    assert.ok(sa.t > 0 && Number.isInteger(sa.f));
    // A flood: past 20 orders in a second the rest are refused as such.
    const refusals = [];
    const off = a.onMessage('refused', (m) => refusals.push(m.why));
    for (let i = 0; i < 30; i++) a.send('order', { seq: 100 + i, orders: [{ id: pawn.id, x: pawn.x, y: pawn.y }] });
    await new Promise((r) => setTimeout(r, 500));
    off?.();
    assert.ok(refusals.filter((w) => w === 'too many orders').length >= 9, refusals.join('; '));
    assert.ok(server.log.some((l) => l.includes('too many orders')), 'floods are logged');
  } finally {
    pa.close();
    pb.close();
    await a.leave();
    await b.leave().catch(() => {});
  }
});

test('only the server\'s own page may play', async () => {
  await assert.rejects(server.client('http://elsewhere.example').create('match', { mode: 'friend' }));
  await assert.rejects(server.client().create('match', { mode: 'friend', seed: 5 }), /mode and level/);
  const res = await fetch(`${server.url}matchmake/create/match`, {
    method: 'POST', headers: { Origin: 'http://elsewhere.example', 'Content-Type': 'application/json' }, body: '{}',
  });
  assert.equal(res.status, 403);
});
