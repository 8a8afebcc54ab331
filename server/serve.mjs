// `node server/serve.mjs [--port N] [--redis URL] [--origin URL]... [--site DIR] [--engine DIR]`: runs the
// game server (the site and the online rooms). Several processes on one Redis share the
// rooms.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { startGameServer } from './src/game_server.mjs';

// A Redis on a free port of 127.0.0.1 that keeps nothing on disk, stopped with the server.
async function startOwnRedis() {
  const port = await new Promise((ok, fail) => {
    const s = createServer();
    s.once('error', fail);
    s.listen(0, '127.0.0.1', () => { const { port: p } = s.address(); s.close(() => ok(p)); });
  });
  const proc = spawn('redis-server', ['--port', String(port), '--bind', '127.0.0.1', '--save', '',
    '--appendonly', 'no'], { stdio: ['ignore', 'pipe', 'inherit'] });
  await new Promise((ok, fail) => {
    let seen = '';
    proc.once('error', (e) => fail(new Error(`redis-server could not start: ${e.message}`)));
    proc.once('exit', (code) => fail(new Error(`redis-server stopped (${code}): ${seen}`)));
    proc.stdout.on('data', (c) => {
      seen += c;
      if (seen.includes('Ready to accept connections')) ok();
    });
  });
  process.once('exit', () => proc.kill());
  return { url: `redis://127.0.0.1:${port}`, proc };
}

const args = process.argv.slice(2);
const opts = { port: 8080, redisUrl: null, siteDir: null, engineDir: null, origins: null };
for (let i = 0; i < args.length; i++) {
  const a = args[i];
  const value = () => {
    if (i + 1 >= args.length) { console.error(`tavlo: ${a} wants a value`); process.exit(2); }
    return args[++i];
  };
  if (a === '--port') {
    opts.port = Number(value());
    if (!Number.isInteger(opts.port) || opts.port < 0 || opts.port > 65535) {
      console.error(`tavlo: --port wants a number from 0 to 65535, not "${args[i]}"`);
      process.exit(2);
    }
  } else if (a === '--redis') {
    opts.redisUrl = value();
    if (!/^rediss?:\/\/[^\s]+$/.test(opts.redisUrl)) {
      console.error(`tavlo: --redis wants an address like redis://127.0.0.1:6379, not "${opts.redisUrl}"`);
      process.exit(2);
    }
  } else if (a === '--origin') {
    // A page origin that may play here besides the server's own address (several
    // processes behind one public address share it).
    const origin = value();
    if (!/^https?:\/\/[A-Za-z0-9.-]+(:\d{1,5})?$/.test(origin)) {
      console.error(`tavlo: --origin wants an origin like https://play.example.org, not "${origin}"`);
      process.exit(2);
    }
    (opts.origins ??= []).push(origin);
  } else if (a === '--site') opts.siteDir = value();
  else if (a === '--engine') opts.engineDir = value();
  else { console.error(`tavlo: unknown option for serve: ${a}`); process.exit(2); }
}
if (!opts.engineDir) { console.error('tavlo: --engine DIR (the built server match) is needed'); process.exit(2); }
let ownRedis = null;
try {
  if (!opts.redisUrl) {
    // No shared Redis named: this server runs one of its own, for itself alone.
    ownRedis = await startOwnRedis();
    opts.redisUrl = ownRedis.url;
  }
  const server = await startGameServer(opts);
  console.log(`serving the game and its online rooms at ${server.url}`);
  console.log('press Ctrl+C to stop');
  const stop = async () => {
    await server.close();
    ownRedis?.proc.kill();
    process.exit(0);
  };
  process.once('SIGINT', stop);
  process.once('SIGTERM', stop);
} catch (e) {
  ownRedis?.proc.kill();
  console.error(`tavlo: the game server could not start: ${e.code === 'EADDRINUSE' ? `port ${opts.port} is in use (try --port N)` : e.message}`);
  process.exit(1);
}
