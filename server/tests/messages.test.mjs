// What a client may send, checked before anything reads it: a table of the shapes that
// pass and fail, and seeded random messages that must never throw or pass malformed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { decodeOrder, decodePing, decodeRoomOptions } from '../src/messages.mjs';
import { FloodGuard } from '../src/flood_guard.mjs';
import { isRoomCode, newRoomCode } from '../src/room_code.mjs';
import { mulberry32 } from './harness.mjs';

test('orders: the table', () => {
  const ok = [
    { seq: 0, orders: [{ id: 'Pawn4white', x: 4, y: 3 }] },
    { seq: 7, orders: [{ id: 'Tower1black', x: 5, y: 7 }, { id: 'King0black', x: 6, y: 7 }] },
  ];
  for (const m of ok) assert.equal(decodeOrder(m).ok, true, JSON.stringify(m));
  const bad = [
    [null, /an object/], [[], /an object/], ['order', /an object/], [{ seq: 1 }, /one or two/],
    [{ seq: -1, orders: [] }, /seq/], [{ seq: 1.5, orders: [] }, /seq/],
    [{ seq: 1, orders: [{ id: 'Pawn4white', x: 4, y: 3 }], t: 5 }, /only seq and orders/],
    [{ seq: 1, orders: [{ id: 'Pawn4white', x: 4 }] }, /y is a cell/],
    [{ seq: 1, orders: [{ id: 'Pawn4white', x: -1, y: 3 }] }, /x is a cell/],
    [{ seq: 1, orders: [{ id: 'Pawn4white', x: '4', y: 3 }] }, /x is a cell/],
    [{ seq: 1, orders: [{ id: 'Pawn4 white', x: 4, y: 3 }] }, /piece id/],
    [{ seq: 1, orders: [{ id: 'Pawn4white;King0white 1 1', x: 4, y: 3 }] }, /piece id/],
    [{ seq: 1, orders: [1, 2, 3] }, /one or two/],
    [{ seq: 1, orders: [{ id: 'x'.repeat(1000), x: 1, y: 1 }] }, /at most 512 bytes/],
    [{ seq: 1, orders: [Object.assign(Object.create({ evil: 1 }), { id: 'Pawn4white', x: 4, y: 3 })] }, /\{ id, x, y \}/],
  ];
  for (const [m, why] of bad) {
    const r = decodeOrder(m);
    assert.equal(r.ok, false, JSON.stringify(m));
    assert.match(r.why, why, JSON.stringify(m));
  }
  assert.equal(decodePing({ c: 12.5 }).ok, true);
  for (const m of [{}, { c: 'x' }, { c: Infinity }, { c: 1, d: 2 }, 7]) assert.equal(decodePing(m).ok, false);
  assert.deepEqual(decodeRoomOptions(undefined, ['training_open']), { ok: true, mode: 'quick', level: 'training_open' });
  for (const m of [{ mode: 'ranked' }, { level: 'c3_boss' }, { seed: 1 }, 'friend'])
    assert.equal(decodeRoomOptions(m, ['training_open']).ok, false, JSON.stringify(m));
});

// Random values of every JSON shape, nested a little.
function randomValue(rand, depth = 0) {
  const pick = Math.floor(rand() * (depth > 2 ? 6 : 8));
  const strings = ['', 'Pawn4white', 'King0black', 'a b', '__proto__', 'x'.repeat(40), '\u0000', 'Tower1white'];
  switch (pick) {
    case 0: return null;
    case 1: return rand() < 0.5;
    case 2: return Math.floor(rand() * 40) - 10;
    case 3: return [NaN, Infinity, -0, 1e300, 2.5][Math.floor(rand() * 5)];
    case 4: return strings[Math.floor(rand() * strings.length)];
    case 5: return undefined;
    case 6: return Array.from({ length: Math.floor(rand() * 4) }, () => randomValue(rand, depth + 1));
    default: {
      const keys = ['seq', 'orders', 'id', 'x', 'y', 'c', 'mode', 'level', 'at', 'extra'];
      const o = {};
      for (let i = Math.floor(rand() * 4); i > 0; i--) o[keys[Math.floor(rand() * keys.length)]] = randomValue(rand, depth + 1);
      return o;
    }
  }
}

test('random messages never throw, and what passes is well formed', () => {
  const rand = mulberry32(20261226);
  let passed = 0;
  for (let i = 0; i < 200000; i++) {
    const m = randomValue(rand);
    // Half the time, a near-valid order with one field spoiled.
    const message = i % 2 ? m : { seq: i, orders: [{ id: 'Pawn4white', x: 4, y: 3, ...(rand() < 0.5 ? { x: m } : { id: m }) }] };
    const r = decodeOrder(message);
    decodePing(m);
    decodeRoomOptions(m, ['training_open']);
    if (!r.ok) continue;
    passed++;
    assert.ok(Number.isSafeInteger(r.seq) && r.orders.length >= 1 && r.orders.length <= 2);
    for (const o of r.orders) {
      assert.match(o.id, /^[A-Za-z]+[0-9]*(white|black)$/);
      assert.ok(Number.isInteger(o.x) && Number.isInteger(o.y) && o.x >= 0 && o.y >= 0 && o.x < 16 && o.y < 16);
    }
  }
  assert.ok(passed > 1000, `${passed} passed: the generator should reach valid orders too`);
});

test('room codes: 35 bits from the cryptographic source, and floods', () => {
  const codes = new Set(Array.from({ length: 2000 }, newRoomCode));
  assert.equal(codes.size, 2000);
  for (const c of codes) assert.ok(isRoomCode(c), c);
  assert.ok(!isRoomCode('ABCDEF0') && !isRoomCode('abcdefg') && !isRoomCode('ABCDEFGH'));
  const guard = new FloodGuard(20, 1000);
  const at = (ms) => guard.allow(ms);
  for (let i = 0; i < 20; i++) assert.equal(at(i * 10), true);
  assert.equal(at(250), false, 'the 21st in a second');
  assert.equal(at(2500), true, 'a second later all is well again');
});
