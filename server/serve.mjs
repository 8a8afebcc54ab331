// `node server/serve.mjs [--port N] [--redis URL] [--origin URL]... [--site DIR] [--engine DIR]`: runs the
// game server (the site and the online rooms). Several processes on one Redis share the
// rooms.
import { startGameServer } from './src/game_server.mjs';

const args = process.argv.slice(2);
const opts = { port: 8080, redisUrl: 'redis://127.0.0.1:6379', siteDir: null, engineDir: null, origins: null };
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
try {
  const server = await startGameServer(opts);
  console.log(`serving the game and its online rooms at ${server.url}`);
  console.log('press Ctrl+C to stop');
  const stop = async () => { await server.close(); process.exit(0); };
  process.once('SIGINT', stop);
  process.once('SIGTERM', stop);
} catch (e) {
  console.error(`tavlo: the game server could not start: ${e.code === 'EADDRINUSE' ? `port ${opts.port} is in use (try --port N)` : e.message}`);
  process.exit(1);
}
