// Load test, run by hand (not by CI): `node server/load_test.mjs [--rooms N] [--seconds S]
// [--rate R]`. Starts its own Redis and game server on 127.0.0.1, fills N rooms with two
// scripted players each ordering about R times a second (a brisk human pace), and prints
// the order round trip (sent to stamped answer back), the server's memory and CPU, and
// how many orders were taken. Everything is bounded: at most 2,000 rooms and 300 seconds,
// and it stops by itself.
import { readFileSync } from 'node:fs';
import http from 'node:http';
import { startRedis, startServer } from './tests/harness.mjs';

const args = process.argv.slice(2);
const opt = (name, def, max) => {
  const i = args.indexOf(name);
  const v = i >= 0 ? Number(args[i + 1]) : def;
  if (!Number.isFinite(v) || v <= 0 || v > max) {
    console.error(`${name} wants a number from 1 to ${max}`);
    process.exit(2);
  }
  return v;
};
const rooms = opt('--rooms', 100, 2000);
const seconds = opt('--seconds', 60, 300);
const rate = opt('--rate', 2, 10);

function procStats(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  const rss = Number(status.match(/VmRSS:\s+(\d+)/)[1]) * 1024;
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  const ticks = Number(stat[11]) + Number(stat[12]); // utime + stime
  return { rss, cpuSeconds: ticks / 100 };
}

function percentile(sorted, p) {
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))] : NaN;
}

// The pieces a side starts with on the open training board, and simple moves for them:
// pawns one cell on, knights out and back. Some are refused later in a match, which the
// server answers just the same.
function openingOrders(side) {
  const white = side === 'white';
  const pawnRow = white ? 1 : 6;
  const out = [];
  for (let x = 0; x < 8; x++) out.push({ id: `Pawn${x}${side}`, x, y: pawnRow + (white ? 1 : -1) });
  for (let x = 0; x < 8; x++) out.push({ id: `Pawn${x}${side}`, x, y: pawnRow + (white ? 2 : -2) });
  const back = white ? 0 : 7;
  out.push({ id: `Knight0${side}`, x: 2, y: back + (white ? 2 : -2) });
  out.push({ id: `Knight1${side}`, x: 5, y: back + (white ? 2 : -2) });
  return out;
}

class LoadPlayer {
  constructor(room, rtts) {
    this.room = room;
    this.rtts = rtts;
    this.sent = new Map();
    this.seq = 0;
    this.taken = 0;
    this.refused = 0;
    this.side = null;
    room.onMessage('seat', (m) => { this.side = m.side; });
    room.onMessage('start', () => { this.started = true; });
    room.onMessage('order', (m) => this.answer(m.seq, m.side === this.side, true));
    room.onMessage('refused', (m) => this.answer(m.seq, true, false));
    for (const t of ['pong', 'paused', 'resumed', 'history', 'end']) room.onMessage(t, () => {});
  }

  answer(seq, mine, taken) {
    if (!mine) return;
    const at = this.sent.get(seq);
    if (at === undefined) return;
    this.sent.delete(seq);
    this.rtts.push(performance.now() - at);
    if (taken) this.taken++; else this.refused++;
  }

  tick() {
    if (!this.started || !this.side) return;
    const orders = openingOrders(this.side);
    const o = orders[this.seq % orders.length];
    const seq = this.seq++;
    this.sent.set(seq, performance.now());
    this.room.send('order', { seq, orders: [o] });
  }
}

// A matchmaking request, tried again (at most three times) when its kept-alive socket was
// closed under it: a race of HTTP keep-alive, not an answer of the server.
async function join(srv) {
  for (let attempt = 1; ; attempt++) {
    try {
      return await srv.client().joinOrCreate('match', { mode: 'quick' });
    } catch (e) {
      if (attempt >= 3 || !/hang up|ECONNRESET/.test(e.message)) throw e;
    }
  }
}

// One matchmaking request a connection: thousands of quick requests on kept-alive sockets
// race the server closing idle ones.
http.globalAgent.keepAlive = false;

const redis = await startRedis();
const server = await startServer(redis.url);
const pid = server.proc.pid;
console.log(`${rooms} rooms, ${rate} orders a second per player, ${seconds} s; server pid ${pid}`);
const base = procStats(pid);
const rtts = [];
const players = [];
const deadline = Date.now() + (seconds + 120) * 1000;
try {
  for (let i = 0; i < rooms && Date.now() < deadline; i++) {
    const a = await join(server);
    const b = await join(server);
    players.push(new LoadPlayer(a, rtts), new LoadPlayer(b, rtts));
    if ((i + 1) % 100 === 0) console.log(`  ${i + 1} rooms full`);
  }
  const filled = procStats(pid);
  console.log(`server memory with ${players.length / 2} rooms: ${(filled.rss / 1e6).toFixed(0)} MB ` +
    `(${((filled.rss - base.rss) / (players.length / 2) / 1e6).toFixed(2)} MB a match)`);
  // Spread the players' orders over the interval.
  const timers = players.map((p, i) => setTimeout(() => {
    p.timer = setInterval(() => p.tick(), 1000 / rate);
  }, (i / players.length) * (1000 / rate)));
  await new Promise((r) => setTimeout(r, 5000)); // past the cards and countdown
  rtts.length = 0;
  players.forEach((p) => { p.taken = 0; p.refused = 0; });
  const t0 = Date.now();
  const s0 = procStats(pid);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const s1 = procStats(pid);
  const wall = (Date.now() - t0) / 1000;
  timers.forEach(clearTimeout);
  players.forEach((p) => clearInterval(p.timer));
  const sorted = [...rtts].sort((x, y) => x - y);
  const taken = players.reduce((n, p) => n + p.taken, 0);
  const refused = players.reduce((n, p) => n + p.refused, 0);
  console.log(`orders answered: ${sorted.length} in ${wall.toFixed(0)} s (${(sorted.length / wall).toFixed(0)} a second), ` +
    `taken ${taken}, refused ${refused}`);
  console.log(`round trip: p50 ${percentile(sorted, 0.5).toFixed(1)} ms, p99 ${percentile(sorted, 0.99).toFixed(1)} ms, ` +
    `max ${sorted.at(-1)?.toFixed(1)} ms`);
  console.log(`server CPU: ${((s1.cpuSeconds - s0.cpuSeconds) / wall * 100).toFixed(0)} % of one core; ` +
    `memory ${(s1.rss / 1e6).toFixed(0)} MB`);
} catch (e) {
  console.error(`stopped: ${e.message}; the server ${server.proc.exitCode === null ? 'runs' : `exited (${server.proc.exitCode})`}`);
  console.error(server.log.filter((l) => !l.startsWith('room ')).slice(-15).join('\n'));
  process.exitCode = 1;
} finally {
  await Promise.all(players.map((p) => p.room.leave().catch(() => {})));
  await server.stop();
  await redis.stop();
}
process.exit(process.exitCode ?? 0);
