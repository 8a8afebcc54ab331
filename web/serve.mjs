// A small static server for the built site: `node serve.mjs <site folder> [--port N] [--lan]`.
// It listens on 127.0.0.1 (on every interface only with --lan, to reach it from a phone on
// the same network), serves .wasm as application/wasm, and prints the address to open as
// "serving <folder> at <url>". Port 0 picks a free port. Only files inside the folder are
// served; anything else is a 404.
import { createHash } from 'node:crypto';
import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import { networkInterfaces } from 'node:os';
import { extname, join, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
};

// What a page from this server may do: load its own files, compile its own WebAssembly,
// run the inline script and style of the page it is (by their hashes, so nothing injected
// runs), and never be framed by another site nor tell other sites where it was opened.
export function securityHeaders(html = '') {
  const hashes = (tag) =>
    [...html.matchAll(new RegExp(`<${tag}(?![^>]*\\ssrc=)[^>]*>([\\s\\S]*?)</${tag}>`, 'g'))]
      .map((m) => `'sha256-${createHash('sha256').update(m[1]).digest('base64')}'`)
      .join(' ');
  const policy = [
    "default-src 'self'",
    `script-src 'self' 'wasm-unsafe-eval' ${hashes('script')}`.trim(),
    `style-src 'self' ${hashes('style')}`.trim(),
    "img-src 'self' data: blob:",
    "connect-src 'self'",
    "worker-src 'self'",
    "manifest-src 'self'",
    "object-src 'none'",
    "base-uri 'none'",
    "form-action 'none'",
    "frame-ancestors 'none'",
  ].join('; ');
  return {
    'Content-Security-Policy': policy,
    'Referrer-Policy': 'no-referrer',
    'X-Content-Type-Options': 'nosniff',
  };
}

// Answers a request with a file of the site folder `root` (the game server serves the site
// with it too).
export function siteHandler(root) {
  const base = resolve(root);
  return async (req, res) => {
    try {
      if (req.method !== 'GET' && req.method !== 'HEAD') {
        res.writeHead(405, { Allow: 'GET, HEAD', ...securityHeaders() }).end();
        return;
      }
      let path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = resolve(join(base, path));
      if (file !== base && !file.startsWith(base + sep)) throw Object.assign(new Error('outside'), { code: 'ENOENT' });
      const stat = await fs.stat(file);
      if (!stat.isFile()) throw Object.assign(new Error('not a file'), { code: 'ENOENT' });
      const html = extname(file) === '.html' ? await fs.readFile(file, 'utf8') : '';
      res.writeHead(200, {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        // Always revalidate: a rebuilt game must never be shadowed by the HTTP cache (the
        // service worker is what keeps it offline).
        'Cache-Control': 'no-cache',
        ...securityHeaders(html),
      });
      if (req.method === 'HEAD') { res.end(); return; }
      createReadStream(file).pipe(res);
    } catch (e) {
      const missing = e.code === 'ENOENT' || e.code === 'ENOTDIR' || e instanceof URIError;
      res.writeHead(missing ? 404 : 500, {
        'Content-Type': 'text/plain; charset=utf-8',
        ...securityHeaders(),
      });
      res.end(missing ? 'not found\n' : 'server error\n');
    }
  };
}

export function startServer(root, { port = 8080, host = '127.0.0.1' } = {}) {
  const server = createServer(siteHandler(root));
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => {
      const { port: actual } = server.address();
      ok({ server, url: `http://${host === '0.0.0.0' ? '127.0.0.1' : host}:${actual}/` });
    });
  });
}

function lanAddresses(port) {
  const out = [];
  for (const list of Object.values(networkInterfaces()))
    for (const a of list || []) if (a.family === 'IPv4' && !a.internal) out.push(`http://${a.address}:${port}/`);
  return out;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  let root = null, port = 8080, lan = false;
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--port') {
      port = Number(args[++i]);
      if (!Number.isInteger(port) || port < 0 || port > 65535) {
        console.error(`tavlo: --port wants a number from 0 to 65535, not "${args[i]}"`);
        process.exit(2);
      }
    } else if (args[i] === '--lan') lan = true;
    else if (!root) root = args[i];
    else { console.error(`tavlo: unknown option for serve: ${args[i]}`); process.exit(2); }
  }
  if (!root) { console.error('usage: node serve.mjs <site folder> [--port N] [--lan]'); process.exit(2); }
  try {
    await fs.access(join(root, 'index.html'));
  } catch {
    console.error(`tavlo: ${root} has no index.html; build the web version first`);
    process.exit(1);
  }
  try {
    const { server, url } = await startServer(root, { port, host: lan ? '0.0.0.0' : '127.0.0.1' });
    console.log(`serving ${root} at ${url}`);
    if (lan) for (const u of lanAddresses(server.address().port)) console.log(`  on this network: ${u}`);
    console.log('press Ctrl+C to stop');
  } catch (e) {
    console.error(`tavlo: cannot listen on port ${port}: ${e.code === 'EADDRINUSE' ? 'it is in use (try --port N)' : e.message}`);
    process.exit(1);
  }
}
