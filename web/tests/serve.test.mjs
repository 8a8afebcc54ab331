// The static server: the right types, nothing outside the site folder, clear refusals.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { request } from 'node:http';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { startServer } from '../serve.mjs';

let root, outside, site;
before(async () => {
  const top = mkdtempSync(join(tmpdir(), 'tavlo-serve-'));
  root = join(top, 'site');
  outside = top;
  mkdirSync(join(root, 'icons'), { recursive: true });
  writeFileSync(join(root, 'index.html'),
    '<!doctype html><style>p{}</style><script>var Module = {};</script><script src="tavlo.js"></script>');
  writeFileSync(join(root, 'tavlo.wasm'), Buffer.from([0, 97, 115, 109]));
  writeFileSync(join(root, 'tavlo.js'), '1');
  writeFileSync(join(root, 'manifest.webmanifest'), '{}');
  writeFileSync(join(root, 'icons', 'icon-192.png'), 'png');
  writeFileSync(join(top, 'secret.txt'), 'not for the network');
  site = await startServer(root, { port: 0 });
});
after(() => {
  site?.server.close();
  rmSync(outside, { recursive: true, force: true });
});

// A raw request, so paths reach the server exactly as written (no client clean-up).
function get(path, method = 'GET') {
  return new Promise((done, fail) => {
    const { port } = site.server.address();
    const req = request({ host: '127.0.0.1', port, path, method }, (res) => {
      let body = '';
      res.on('data', (c) => { body += c; });
      res.on('end', () => done({ status: res.statusCode, type: res.headers['content-type'], headers: res.headers, body }));
    });
    req.on('error', fail);
    req.end();
  });
}

describe('the static server', () => {
  test('serves each kind of file with its type, the folder as its index', async () => {
    const cases = [
      ['/', 200, 'text/html; charset=utf-8'],
      ['/index.html?v=2', 200, 'text/html; charset=utf-8'],
      ['/tavlo.wasm', 200, 'application/wasm'],
      ['/tavlo.js', 200, 'text/javascript; charset=utf-8'],
      ['/manifest.webmanifest', 200, 'application/manifest+json'],
      ['/icons/icon-192.png', 200, 'image/png'],
    ];
    for (const [path, status, type] of cases) {
      const r = await get(path);
      assert.equal(r.status, status, path);
      assert.equal(r.type, type, path);
    }
    assert.equal(site.url.startsWith('http://127.0.0.1:'), true, 'listens on this machine only');
  });

  test('never serves anything outside the folder', async () => {
    for (const path of ['/../secret.txt', '/%2e%2e/secret.txt', '/icons/../../secret.txt', '/..%2fsecret.txt',
      '/%2e%2e%5csecret.txt', '/icons', '/missing.js', '/%E0%A4%A']) {
      const r = await get(path);
      assert.equal(r.status, 404, path);
      assert.ok(!r.body.includes('not for the network'), path);
    }
  });

  test('refuses methods that would change something', async () => {
    assert.equal((await get('/index.html', 'POST')).status, 405);
    assert.equal((await get('/index.html', 'HEAD')).status, 200);
  });

  test('every answer carries the page policy: own files, own wasm, no framing, no referrer', async () => {
    const hash = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;
    for (const [path, status] of [['/', 200], ['/tavlo.js', 200], ['/missing.js', 404]]) {
      const r = await get(path);
      assert.equal(r.status, status, path);
      const csp = r.headers['content-security-policy'] ?? '';
      assert.match(csp, /default-src 'self'/, path);
      assert.match(csp, /script-src 'self' 'wasm-unsafe-eval'/, path);
      assert.match(csp, /frame-ancestors 'none'/, path);
      assert.match(csp, /object-src 'none'/, path);
      assert.doesNotMatch(csp, /unsafe-inline|'unsafe-eval'/, path);
      assert.equal(r.headers['referrer-policy'], 'no-referrer', path);
      assert.equal(r.headers['x-content-type-options'], 'nosniff', path);
    }
    // The page's own inline script and style run by their hashes; nothing else inline does.
    const page = (await get('/')).headers['content-security-policy'];
    assert.ok(page.includes(hash('var Module = {};')), page);
    assert.ok(page.includes(hash('p{}')), page);
    assert.equal(page.match(/sha256-/g).length, 2, page);
  });

  test('a port in use is a clear error', async () => {
    const { port } = site.server.address();
    await assert.rejects(startServer(root, { port }), /EADDRINUSE/);
  });
});
