// The game's own match for the server: the C++ game built for Node (no drawing), compiled
// once; each room gets an instance of its own, so each match has its own memory and no
// room can touch another's.
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);

export async function loadMatchEngine(dir) {
  dir = path.resolve(dir);
  const js = path.join(dir, 'tavlo_match.js');
  const wasm = path.join(dir, 'tavlo_match.wasm');
  if (!fs.existsSync(js) || !fs.existsSync(wasm)) {
    throw new Error(`the server's match is not built: ${js} is missing (./tavlo serve builds it)`);
  }
  const create = require(js);
  const compiled = await WebAssembly.compile(fs.readFileSync(wasm));
  const instantiateWasm = (imports, receive) => {
    WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
    return {};
  };
  return {
    // A match on `level` with its own instance of the game; throws when it cannot open.
    async open(level, seed) {
      const M = await create({ instantiateWasm, print: () => {}, printErr: () => {} });
      return new Match(M, level, seed);
    },
  };
}

export class Match {
  constructor(M, level, seed) {
    this.M = M;
    const c = (name, ret, args) => M.cwrap(name, ret, args);
    this.fn = {
      error: c('tavlo_error', 'string', ['number']),
      close: c('tavlo_close', null, ['number']),
      stepTo: c('tavlo_step_to', null, ['number', 'number']),
      frame: c('tavlo_frame', 'number', ['number']),
      logicTime: c('tavlo_logic_time', 'number', ['number']),
      phase: c('tavlo_phase', 'number', ['number']),
      winner: c('tavlo_winner', 'string', ['number']),
      submit: c('tavlo_submit', 'string', ['number', 'number', 'string']),
      apply: c('tavlo_apply', 'number', ['number', 'string', 'number']),
      pieces: c('tavlo_pieces', 'string', ['number']),
      moves: c('tavlo_moves', 'string', ['number', 'string']),
      eventLog: c('tavlo_event_log', 'string', ['number']),
    };
    this.room = M.ccall('tavlo_open', 'number', ['string', 'number'], [level, seed]);
    const why = this.fn.error(this.room);
    if (why) {
      this.fn.close(this.room);
      this.room = 0;
      throw new Error(`the match could not open: ${why}`);
    }
  }

  stepTo(frame) { this.fn.stepTo(this.room, frame); }
  get frame() { return this.fn.frame(this.room); }
  get logicTime() { return this.fn.logicTime(this.room); }
  // 'setup' (cards, countdown, between rounds), 'playing' or 'over'.
  get phase() { return ['setup', 'playing', 'over'][this.fn.phase(this.room)] ?? 'over'; }
  get winner() { return this.fn.winner(this.room); }
  // Empty when the orders were taken (at this.logicTime), otherwise why not.
  submit(white, orders) { return this.fn.submit(this.room, white ? 1 : 0, ordersText(orders)); }
  apply(orders, logicTime) { return this.fn.apply(this.room, ordersText(orders), logicTime) === 1; }
  pieces() {
    return this.fn.pieces(this.room).split('\n').filter(Boolean).map((line) => {
      const [id, x, y, side, state] = line.split(' ');
      return { id, x: Number(x), y: Number(y), white: side === 'white', ready: state === 'ready' };
    });
  }
  moves(id) {
    return this.fn.moves(this.room, id).split('\n').filter(Boolean).map((line) => {
      const [x, y] = line.split(' ').map(Number);
      return { id, x, y };
    });
  }
  eventLog() { return this.fn.eventLog(this.room).split('\n').filter(Boolean); }
  // Bytes of memory this match's instance holds.
  get memoryBytes() { return this.M.HEAPU8.length; }
  close() {
    if (this.room) this.fn.close(this.room);
    this.room = 0;
  }
}

function ordersText(orders) {
  return orders.map((o) => `${o.id} ${o.x} ${o.y}`).join(';');
}
