// Draws Tavlo's icons (a piece on a board, with speed lines: no turns, things move) and
// writes them as PNG. Shapes are signed-distance tests sampled 4 x 4 per pixel.
// node make_icons.mjs <output folder>
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const CRC = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'ascii');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}
function png(size, rgba) {
  const raw = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) {
    raw[y * (size * 4 + 1)] = 0;  // no filter
    rgba.copy(raw, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  }
  const head = Buffer.alloc(13);
  head.writeUInt32BE(size, 0);
  head.writeUInt32BE(size, 4);
  head[8] = 8;  // bits per channel
  head[9] = 6;  // RGBA
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', head),
    chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

// Shapes in a unit square, (0,0) top left; each answers whether a point is inside.
const roundedBox = (cx, cy, hw, hh, r) => (x, y) => {
  const qx = Math.abs(x - cx) - hw + r, qy = Math.abs(y - cy) - hh + r;
  return Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - r <= 0;
};
const disc = (cx, cy, r) => (x, y) => Math.hypot(x - cx, y - cy) <= r;
const trapezoid = (top, bottom, cx, halfTop, halfBottom) => (x, y) => {
  if (y < top || y > bottom) return false;
  const t = (y - top) / (bottom - top);
  return Math.abs(x - cx) <= halfTop + (halfBottom - halfTop) * t;
};

// Layers, last on top: [shape, colour at (x, y)].
function layers(maskable) {
  const s = maskable ? 0.8 : 1;  // a maskable icon keeps its drawing in the middle 80%
  const at = (v) => 0.5 + (v - 0.5) * s;
  const board = { x0: at(0.2), y0: at(0.2), cell: (0.6 * s) / 4 };
  const out = [];
  out.push([maskable ? () => true : roundedBox(0.5, 0.5, 0.5, 0.5, 0.2),
    (x, y) => [28 + 20 * y, 32 + 18 * y, 48 + 22 * y]]);
  out.push([(x, y) => x >= board.x0 && y >= board.y0 && x < board.x0 + 4 * board.cell && y < board.y0 + 4 * board.cell,
    (x, y) => ((Math.floor((x - board.x0) / board.cell) + Math.floor((y - board.y0) / board.cell)) % 2
      ? [150, 112, 84] : [232, 220, 196])]);
  for (const [y, len] of [[0.5, 0.16], [0.6, 0.22], [0.7, 0.13]])
    out.push([roundedBox(at(0.3 - len / 2), at(y), (len / 2) * s, 0.018 * s, 0.018 * s), () => [240, 190, 80]]);
  const piece = [disc(at(0.56), at(0.4), 0.085 * s), trapezoid(at(0.44), at(0.7), at(0.56), 0.05 * s, 0.13 * s),
    roundedBox(at(0.56), at(0.72), 0.16 * s, 0.04 * s, 0.02 * s)];
  const shadow = piece.map((p) => (x, y) => p(x - 0.012 * s, y - 0.016 * s));
  out.push([(x, y) => shadow.some((p) => p(x, y)), () => [40, 30, 24]]);
  out.push([(x, y) => piece.some((p) => p(x, y)), () => [250, 250, 246]]);
  return out;
}

function draw(size, maskable) {
  const rgba = Buffer.alloc(size * size * 4);
  const ls = layers(maskable);
  const n = 4;
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      let r = 0, g = 0, b = 0, a = 0;
      for (let sy = 0; sy < n; sy++) {
        for (let sx = 0; sx < n; sx++) {
          const x = (px + (sx + 0.5) / n) / size, y = (py + (sy + 0.5) / n) / size;
          let c = null;
          for (const [inside, colour] of ls) if (inside(x, y)) c = colour(x, y);
          if (c) { r += c[0]; g += c[1]; b += c[2]; a += 1; }
        }
      }
      const o = (py * size + px) * 4;
      // Stored straight (not premultiplied), as PNG wants.
      rgba[o] = a ? Math.round(r / a) : 0;
      rgba[o + 1] = a ? Math.round(g / a) : 0;
      rgba[o + 2] = a ? Math.round(b / a) : 0;
      rgba[o + 3] = Math.round((255 * a) / (n * n));
    }
  }
  return png(size, rgba);
}

const folder = process.argv[2];
if (!folder) {
  console.error('usage: node make_icons.mjs <output folder>');
  process.exit(2);
}
mkdirSync(folder, { recursive: true });
for (const [name, size, maskable] of [['icon-192.png', 192, false], ['icon-512.png', 512, false], ['maskable-512.png', 512, true]])
  writeFileSync(join(folder, name), draw(size, maskable));
