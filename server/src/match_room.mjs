// A room of two players and the match between them. The server is the authority: it runs
// the game's own match on its clock, checks each order with the game's rules, stamps the
// ones it takes with the match time and frame, and sends them to both players, whose
// games apply them at that stamp. A dropped player's seat is held for 20 s with the match
// paused; a player who leaves, or stays away longer, loses.
import { Room } from '@colyseus/core';
import { randomInt } from 'node:crypto';
import { FloodGuard } from './flood_guard.mjs';
import { decodeOrder, decodePing, decodeRoomOptions } from './messages.mjs';
import { isRoomCode, newRoomCode } from './room_code.mjs';

export const kFrameMs = 1000 / 30;
export const kReconnectSeconds = 20;
// An order a client says it gave further than this from the server's clock is refused:
// its clock or its message is wrong.
export const kMaxOrderSkewFrames = 60;

export class MatchRoom extends Room {
  maxClients = 2;

  // Given by the server when it defines the room: the engine, the online levels, a log.
  async onCreate(options) {
    const { engine, levels, log, origins } = this.constructor.config;
    this.log = (what) => log(`room ${this.roomId}: ${what}`);
    this.origins = origins;
    const asked = decodeRoomOptions(options, levels);
    if (!asked.ok) throw new Error(asked.why);
    this.mode = asked.mode;
    if (this.mode === 'friend') {
      this.roomId = newRoomCode();
      await this.setPrivate(true);
    }
    this.level = asked.level;
    this.seed = randomInt(1, 2 ** 31);
    this.match = await engine.open(this.level, this.seed);
    this.seats = { white: null, black: null }; // session ids
    this.guards = new Map();
    this.accepted = []; // every order taken, as sent to the players
    this.startedAt = null; // wall clock of frame 0
    this.pausedMs = 0;
    this.pausedAt = null;
    this.over = null;
    this.seq = 0;
    this.onMessage('order', (client, message) => this.onOrder(client, message));
    this.onMessage('ping', (client, message) => this.onPing(client, message));
    this.onMessage('leave', (client) => client.leave());
    this.onMessage('*', (client, type) => this.refuse(client, `unknown message ${String(type).slice(0, 32)}`));
    this.setSimulationInterval(() => this.tick(), kFrameMs);
    this.log(`made (${this.mode}, ${this.level})`);
  }

  onAuth(client, options, context) {
    const origin = context?.headers?.origin;
    if (!this.origins.includes(origin)) throw new Error('this server plays only with its own page');
    return true;
  }

  onJoin(client) {
    const side = this.seats.white === null ? 'white' : 'black';
    this.seats[side] = client.sessionId;
    this.guards.set(client.sessionId, new FloodGuard());
    client.send('seat', { side, code: this.mode === 'friend' ? this.roomId : null });
    this.log(`${client.sessionId} sits ${side}`);
    if (this.seats.white && this.seats.black) this.begin();
  }

  begin() {
    this.lock();
    this.startedAt = Date.now();
    this.broadcast('start', { level: this.level, seed: this.seed, frameMs: kFrameMs });
  }

  sideOf(client) {
    if (this.seats.white === client.sessionId) return 'white';
    if (this.seats.black === client.sessionId) return 'black';
    return null;
  }

  // The frame the match should be at now, by the server's clock.
  frameNow(now = Date.now()) {
    if (this.startedAt === null) return 0;
    const paused = this.pausedMs + (this.pausedAt === null ? 0 : now - this.pausedAt);
    return (now - this.startedAt - paused) / kFrameMs;
  }

  tick() {
    if (this.startedAt === null || this.pausedAt !== null || this.over) return;
    this.match.stepTo(Math.floor(this.frameNow()));
    if (this.match.phase === 'over') this.finish(this.match.winner, 'play');
  }

  refuse(client, why, seq = null) {
    this.log(`refused from ${client.sessionId}: ${why}`);
    client.send('refused', { seq, why });
  }

  onOrder(client, message) {
    const side = this.sideOf(client);
    const guard = this.guards.get(client.sessionId);
    if (!side || !guard) return this.refuse(client, 'not seated');
    if (!guard.allow(Date.now())) return this.refuse(client, 'too many orders', message?.seq ?? null);
    const at = message && typeof message === 'object' ? message.at : undefined;
    const rest = at === undefined ? message : { ...message };
    if (at !== undefined) delete rest.at;
    const order = decodeOrder(rest);
    if (!order.ok) return this.refuse(client, order.why, Number.isSafeInteger(message?.seq) ? message.seq : null);
    if (this.startedAt === null || this.pausedAt !== null || this.over) {
      return this.refuse(client, 'the match is not in play', order.seq);
    }
    const frame = Math.floor(this.frameNow());
    if (at !== undefined && (typeof at !== 'number' || !Number.isFinite(at) ||
                             Math.abs(at - frame) > kMaxOrderSkewFrames)) {
      return this.refuse(client, 'the order is too far from the match clock', order.seq);
    }
    this.match.stepTo(frame);
    const why = this.match.submit(side === 'white', order.orders);
    if (why) return this.refuse(client, why, order.seq);
    const stamped = {
      n: this.accepted.length, seq: order.seq, side, orders: order.orders,
      t: this.match.logicTime, f: this.match.frame,
    };
    this.accepted.push(stamped);
    this.broadcast('order', stamped);
  }

  onPing(client, message) {
    const ping = decodePing(message);
    if (!ping.ok) return this.refuse(client, ping.why);
    client.send('pong', { c: ping.c, f: this.frameNow(), paused: this.pausedAt !== null });
  }

  async onLeave(client, consented) {
    const side = this.sideOf(client);
    if (!side || this.over) return;
    const other = side === 'white' ? 'black' : 'white';
    if (this.startedAt === null) {
      // Nobody has played yet: the seat is simply free again.
      this.seats[side] = null;
      this.unlock();
      return;
    }
    if (consented) return this.finish(other, 'left');
    this.pausedAt = Date.now();
    this.broadcast('paused', { side, seconds: kReconnectSeconds, f: this.frameNow(this.pausedAt) });
    this.log(`${side} dropped; the seat is held ${kReconnectSeconds} s`);
    try {
      const back = await this.allowReconnection(client, kReconnectSeconds);
      if (this.over) return;
      this.pausedMs += Date.now() - this.pausedAt;
      this.pausedAt = null;
      back.send('history', { level: this.level, seed: this.seed, side, orders: this.accepted });
      this.broadcast('resumed', { side, f: this.frameNow() });
      this.log(`${side} is back`);
    } catch {
      if (!this.over) this.finish(other, 'dropped');
    }
  }

  finish(winner, reason) {
    if (this.over) return;
    this.over = { winner, reason };
    this.log(`over: ${winner || 'nobody'} wins (${reason})`);
    this.broadcast('end', { winner, reason, f: this.match.frame, log: this.match.eventLog() });
  }

  onDispose() {
    this.match?.close();
  }
}

export { isRoomCode };
