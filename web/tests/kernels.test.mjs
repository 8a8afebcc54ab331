// The WebAssembly raster kernels (SIMD128) paint what the scalar ones paint: the kernel
// check built with the page runs under Node and compares them case by case.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const check = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'build', 'web',
  'kernel-check', 'kernel_check.js');

test('the SIMD128 kernels agree with the scalar kernels', () => {
  assert.ok(existsSync(check), `${check} is missing: build the web preset first`);
  const run = spawnSync(process.execPath, [check], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stdout + run.stderr);
  assert.match(run.stdout, /simd128 agrees with scalar/);
  assert.match(run.stdout, /default kernels: simd128/);
});
