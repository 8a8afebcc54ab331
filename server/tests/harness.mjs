// What the server tests start: a real Redis on a free port, real server processes, and
// scripted players that connect with the game's own client library and run the game's own
// match beside the server's.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Client } from 'colyseus.js';
import { loadMatchEngine } from '../src/match_engine.mjs';
import { kFrameMs } from '../src/match_room.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const kRepo = path.resolve(here, '../..');
export const kEngineDir = process.env.TAVLO_SERVER_ENGINE ?? path.join(kRepo, 'build/web/server');

// How far behind the server's clock a scripted player's match runs (200 ms): further than
// any order can be on its way, so every stamp lands on a frame it has not stepped yet.
const kViewLagFrames = 6;

export function freePort() {
  return new Promise((ok, fail) => {
    const s = createServer();
    s.once('error', fail);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => ok(port));
    });
  });
}

// Waits until `proc` prints a line matching `pattern` (at most `ms`); answers the match.
function waitForLine(proc, pattern, ms, what) {
  return new Promise((ok, fail) => {
    let seen = '';
    const timer = setTimeout(() => fail(new Error(`${what} did not start in ${ms} ms:\n${seen}`)), ms);
    const onData = (chunk) => {
      seen += chunk.toString();
      const m = seen.match(pattern);
      if (m) {
        clearTimeout(timer);
        ok(m);
      }
    };
    proc.stdout.on('data', onData);
    proc.stderr.on('data', (c) => { seen += c.toString(); });
    proc.once('exit', (code) => {
      clearTimeout(timer);
      fail(new Error(`${what} stopped (${code}):\n${seen}`));
    });
  });
}

export async function startRedis() {
  const port = await freePort();
  const proc = spawn('redis-server', ['--port', String(port), '--bind', '127.0.0.1', '--save', '',
    '--appendonly', 'no'], { stdio: ['ignore', 'pipe', 'pipe'] });
  await waitForLine(proc, /Ready to accept connections/, 10000, 'redis-server');
  return { url: `redis://127.0.0.1:${port}`, stop: () => stopProcess(proc) };
}

// A port given (not 0) is also the address the server gives to players that another
// process sends to its rooms.
// `origins`: other page origins the server lets play (the other processes of a cluster).
// `site`: a site folder the server serves too (the browser tests' page).
export async function startServer(redisUrl, { port = 0, origins = [], site = null } = {}) {
  const originArgs = origins.flatMap((o) => ['--origin', o]);
  if (site) originArgs.push('--site', site);
  const proc = spawn(process.execPath, [path.join(kRepo, 'server/serve.mjs'), '--port', String(port),
    '--redis', redisUrl, '--engine', kEngineDir, ...originArgs], { stdio: ['ignore', 'pipe', 'pipe'] });
  const log = [];
  proc.stderr.on('data', (c) => log.push(...c.toString().split('\n').filter(Boolean)));
  const m = await waitForLine(proc, /at (http:\/\/127\.0\.0\.1:(\d+)\/)/, 15000, 'the game server');
  const url = m[1];
  return {
    url, origin: url.slice(0, -1), log, proc,
    client: (origin = url.slice(0, -1)) => new Client(url.slice(0, -1), { headers: { Origin: origin } }),
    stop: () => stopProcess(proc),
    kill: () => proc.kill('SIGKILL'),
  };
}

function stopProcess(proc) {
  if (proc.exitCode !== null) return Promise.resolve();
  return new Promise((ok) => {
    const timer = setTimeout(() => proc.kill('SIGKILL'), 5000);
    proc.once('exit', () => { clearTimeout(timer); ok(); });
    proc.kill('SIGTERM');
  });
}

export function nextMessage(room, type, ms = 10000) {
  return new Promise((ok, fail) => {
    const timer = setTimeout(() => fail(new Error(`no "${type}" message in ${ms} ms`)), ms);
    const off = room.onMessage(type, (m) => { clearTimeout(timer); off?.(); ok(m); });
  });
}

let enginePromise = null;
export function engine() {
  enginePromise ??= loadMatchEngine(kEngineDir);
  return enginePromise;
}

// A player run by a script: keeps the game's match beside the server's, applies each
// stamped order at its frame, and orders its own pieces from what that match shows. Its
// match never runs past the server's clock less a margin, so no order can be stamped at a
// frame it has already stepped past.
export class ScriptedPlayer {
  constructor(room, { ordersPerSecond = 3, seed = 1, side = null } = {}) {
    this.room = room;
    this.side = side; // when its seat message has been read already
    this.match = null;
    this.stamped = [];
    this.applied = 0;
    this.refused = [];
    this.offset = null; // server frame minus local ms / kFrameMs
    this.rtts = [];
    this.sentAt = new Map();
    this.rand = mulberry32(seed);
    this.ordersPerSecond = ordersPerSecond;
    this.seq = 0;
    this.ended = new Promise((ok) => { this.resolveEnd = ok; });
    room.onMessage('seat', (m) => { this.side = m.side; this.code = m.code; });
    room.onMessage('start', (m) => this.onStart(m));
    room.onMessage('order', (m) => {
      this.stamped.push(m);
      const sent = this.sentAt.get(m.seq);
      if (m.side === this.side && sent !== undefined) {
        this.rtts.push(performance.now() - sent);
        this.sentAt.delete(m.seq);
      }
    });
    room.onMessage('refused', (m) => { this.refused.push(m); this.sentAt.delete(m.seq); });
    room.onMessage('pong', (m) => {
      const now = performance.now();
      const rtt = now - m.c;
      // The server's frame at `now` is its answer plus half the round trip.
      this.offset = m.f + rtt / 2 / kFrameMs - now / kFrameMs;
    });
    room.onMessage('paused', () => {});
    room.onMessage('resumed', () => {});
    room.onMessage('history', () => {});
    room.onMessage('end', (m) => this.onEnd(m));
  }

  async onStart(m) {
    this.start = m;
    this.match = await (await engine()).open(m.level, m.seed);
    this.room.send('ping', { c: performance.now() });
    this.timer = setInterval(() => this.play(), 1000 / this.ordersPerSecond);
  }

  serverFrame() {
    return this.offset === null ? 0 : performance.now() / kFrameMs + this.offset;
  }

  catchUp(limit) {
    while (this.applied < this.stamped.length && this.stamped[this.applied].f <= limit) {
      const s = this.stamped[this.applied++];
      this.match.stepTo(s.f);
      this.match.apply(s.orders, s.t);
    }
    this.match.stepTo(Math.max(this.match.frame, limit));
  }

  play() {
    if (!this.match || this.offset === null || this.done) return;
    this.catchUp(Math.floor(this.serverFrame()) - kViewLagFrames);
    if (this.match.phase !== 'playing') return;
    // Takes what it can, the king first; otherwise a random move forward or not.
    const all = this.match.pieces();
    const white = this.side === 'white';
    const enemyAt = new Map(all.filter((p) => p.white !== white).map((p) => [`${p.x},${p.y}`, p]));
    let best = null;
    let bestScore = -1;
    for (const piece of all.filter((p) => p.white === white && p.ready)) {
      for (const move of this.match.moves(piece.id)) {
        const target = enemyAt.get(`${move.x},${move.y}`);
        const score = (target ? (target.id.startsWith('King') ? 100 : 10) : 0) + this.rand();
        if (score > bestScore) { bestScore = score; best = move; }
      }
    }
    if (best) this.order([best]);
  }

  order(orders) {
    const seq = this.seq++;
    this.sentAt.set(seq, performance.now());
    this.room.send('order', { seq, orders: orders.map(({ id, x, y }) => ({ id, x, y })) });
    return seq;
  }

  onEnd(m) {
    this.done = true;
    clearInterval(this.timer);
    if (this.match) {
      this.catchUp(m.f);
      this.log = this.match.eventLog();
    }
    this.end = m;
    this.resolveEnd(m);
  }

  close() {
    clearInterval(this.timer);
    this.match?.close();
  }
}

export function mulberry32(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
