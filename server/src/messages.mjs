// What a client may send a room, checked before anything reads it: the type, the size,
// every field and its range. Whatever fails is refused with the reason, and the room goes
// on.
export const kMaxMessageBytes = 512;
export const kBoardCells = 16; // no board is wider or taller
const kPieceId = /^[A-Za-z]{1,16}[0-9]{0,3}(white|black)$/;

function fail(why) {
  return { ok: false, why };
}

function sizeOf(message) {
  try {
    return Buffer.byteLength(JSON.stringify(message) ?? '');
  } catch {
    return Infinity;
  }
}

function plainObject(v) {
  return v !== null && typeof v === 'object' && !Array.isArray(v) &&
    Object.getPrototypeOf(v) === Object.prototype;
}

function onlyKeys(obj, allowed) {
  return Object.keys(obj).every((k) => allowed.includes(k));
}

// { seq, orders: [{ id, x, y }] }: one order, or a castling's two.
export function decodeOrder(message) {
  if (!plainObject(message)) return fail('an order is an object');
  if (sizeOf(message) > kMaxMessageBytes) return fail(`an order is at most ${kMaxMessageBytes} bytes`);
  if (!onlyKeys(message, ['seq', 'orders'])) return fail('an order has only seq and orders');
  const { seq, orders } = message;
  if (!Number.isSafeInteger(seq) || seq < 0) return fail('seq is a whole number from 0');
  if (!Array.isArray(orders) || orders.length < 1 || orders.length > 2) {
    return fail('orders holds one or two orders');
  }
  const out = [];
  for (const o of orders) {
    if (!plainObject(o) || !onlyKeys(o, ['id', 'x', 'y'])) return fail('an order is { id, x, y }');
    if (typeof o.id !== 'string' || !kPieceId.test(o.id)) return fail('id is not a piece id');
    for (const k of ['x', 'y']) {
      if (!Number.isInteger(o[k]) || o[k] < 0 || o[k] >= kBoardCells) {
        return fail(`${k} is a cell from 0 to ${kBoardCells - 1}`);
      }
    }
    out.push({ id: o.id, x: o.x, y: o.y });
  }
  return { ok: true, seq, orders: out };
}

// { c }: the client's clock when it asked, given back with the server's match clock.
export function decodePing(message) {
  if (!plainObject(message) || !onlyKeys(message, ['c'])) return fail('a ping is { c }');
  if (typeof message.c !== 'number' || !Number.isFinite(message.c)) return fail('c is a number');
  return { ok: true, c: message.c };
}

// The options a room is asked for by its maker: the mode, and nothing else a client
// could use to change what the server does.
export function decodeRoomOptions(options, levels) {
  if (options === undefined || options === null) options = {};
  if (!plainObject(options)) return fail('the room options are an object');
  if (!onlyKeys(options, ['mode', 'level'])) return fail('the room options are mode and level');
  const mode = options.mode ?? 'quick';
  if (mode !== 'quick' && mode !== 'friend') return fail('mode is quick or friend');
  const level = options.level ?? levels[0];
  if (typeof level !== 'string' || !levels.includes(level)) return fail('no such online level');
  return { ok: true, mode, level };
}
