// The game server: the site and the online rooms on one port, so the page talks only to
// its own origin. Rooms are shared through Redis (presence and the room list), so more
// than one server process can serve the same players: a room made on one is joined
// through another.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { fileURLToPath } from 'node:url';
import { Server, matchMaker } from '@colyseus/core';
import { WebSocketTransport } from '@colyseus/ws-transport';
import { RedisPresence } from '@colyseus/redis-presence';
import { RedisDriver } from '@colyseus/redis-driver';
import { siteHandler, securityHeaders } from '../../web/serve.mjs';
import { loadMatchEngine } from './match_engine.mjs';
import { MatchRoom } from './match_room.mjs';

// The levels an online match may be played on (both sides are people).
export const kOnlineLevels = ['training_open'];
const kMaxMatchmakeBody = 2048;

const clientLibrary = readFileSync(
  fileURLToPath(new URL('../node_modules/colyseus.js/dist/colyseus.js', import.meta.url)));

function answer(res, type, body) {
  res.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache', ...securityHeaders() });
  res.end(body);
}

function refuse(res, status, why) {
  res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', ...securityHeaders() });
  res.end(`${why}\n`);
}

// Starts a server; answers { url, port, close() }. `origins`: the page origins allowed to
// play besides the server's own address.
export async function startGameServer({
  port = 0, host = '127.0.0.1', redisUrl = 'redis://127.0.0.1:6379', siteDir = null,
  engineDir, origins = null, publicAddress = undefined, log = (line) => console.error(line),
} = {}) {
  const engine = await loadMatchEngine(engineDir);
  const site = siteDir ? siteHandler(siteDir) : (req, res) => refuse(res, 404, 'not found');
  const http = createServer();
  const allowed = [];
  const transport = new WebSocketTransport({
    server: http,
    maxPayload: 4 * 1024,
    verifyClient: (info, done) => {
      const ok = allowed.includes(info.origin);
      if (!ok) log(`refused a connection from origin ${String(info.origin).slice(0, 80)}`);
      done(ok, 403, 'this server plays only with its own page');
    },
  });
  const presence = new RedisPresence(redisUrl);
  const driver = new RedisDriver(redisUrl);
  // With several processes a room lives on one of them: the others send its players there.
  const address = publicAddress ?? (port ? `${host}:${port}` : undefined);
  const game = new Server({
    transport, presence, driver, greet: false, publicAddress: address, gracefullyShutdown: false,
  });
  class Room extends MatchRoom {}
  Room.config = { engine, levels: kOnlineLevels, log, origins: allowed };
  game.define('match', Room).filterBy(['mode', 'level']);

  // The matchmaking routes answer only the allowed page and read only a small body; the
  // rest of the port is the site.
  matchMaker.controller.getCorsHeaders = (req) => ({
    'Access-Control-Allow-Origin': allowed.includes(req.headers.origin) ? req.headers.origin : 'null',
    Vary: 'Origin',
  });
  http.removeAllListeners('request');
  http.on('request', (req, res) => {
    const pathname = req.url.split('?')[0];
    // What tells the page it is served by the game server, and the client library it
    // talks to the rooms with (a file of the pinned npm package, nothing fetched).
    if (pathname === '/online.json') return answer(res, 'application/json', '{"rooms":true}\n');
    if (pathname === '/colyseus.js') return answer(res, 'text/javascript; charset=utf-8', clientLibrary);
    if (!req.url.startsWith(`/${matchMaker.controller.matchmakeRoute}/`)) return site(req, res);
    if (!allowed.includes(req.headers.origin)) return refuse(res, 403, 'this server plays only with its own page');
    if (req.method === 'POST' && !(Number(req.headers['content-length']) <= kMaxMatchmakeBody)) {
      return refuse(res, 413, 'the request is too large');
    }
    return game.handleMatchMakeRequest(req, res);
  });

  await game.listen(port, host);
  const actual = http.address().port;
  const url = `http://${host}:${actual}/`;
  allowed.push(`http://${host}:${actual}`, ...(origins ?? []));
  if (host === '127.0.0.1') allowed.push(`http://localhost:${actual}`);
  return {
    url,
    port: actual,
    origins: allowed,
    async close() {
      await game.gracefullyShutdown(false);
    },
  };
}
