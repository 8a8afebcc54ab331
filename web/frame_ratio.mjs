// The page's code against the desktop's on the same frame and machine (not a test: it
// prints figures and judges nothing). Runs the frame timer (bench/frame_timer) built
// natively (release preset) and as WebAssembly (web preset, under this Node) by turns,
// and prints each build's fastest and median frame over the runs, and their ratios.
//   node web/frame_ratio.mjs [--runs N] [--frames N]
// Build both first: cmake --build --preset release --target frame_timer, and the web preset.
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { cpus } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const args = process.argv.slice(2);
const opt = (name, fallback) => (args.includes(name) ? Number(args[args.indexOf(name) + 1]) : fallback);
const runs = opt('--runs', 5), frames = opt('--frames', 600);
if (!(runs >= 1 && runs <= 100) || !(frames >= 10 && frames <= 100000)) {
  console.error('frame_ratio: --runs 1..100, --frames 10..100000');
  process.exit(2);
}
const native = join(root, 'build', 'release', 'bench', 'frame_timer', 'frame_timer');
const wasm = join(root, 'build', 'web', 'frame-timer', 'frame_timer.js');
for (const f of [native, wasm]) {
  if (!existsSync(f)) {
    console.error(`frame_ratio: ${f} is missing; build the release and web presets first`);
    process.exit(2);
  }
}

// Each build: the command, and the kernel set asked for (none: the build's best).
const builds = [
  { name: 'native (best kernels)', cmd: native, argv: [], env: {} },
  { name: 'native (sse2, as wide as SIMD128)', cmd: native, argv: [], env: { TAVLO_KERNELS: 'sse2' } },
  { name: 'WebAssembly (simd128)', cmd: process.execPath, argv: [wasm], env: {} },
];
const figures = builds.map(() => ({ min: [], median: [], kernels: '' }));
for (let r = 0; r < runs; r++) {
  builds.forEach((b, i) => {
    const run = spawnSync(b.cmd, [...b.argv, '--frames', String(frames)], {
      encoding: 'utf8', env: { ...process.env, ...b.env },
    });
    const m = run.stdout.match(/, (\w+) kernels: .* min ([\d.]+) ms, median ([\d.]+) ms/);
    if (run.status !== 0 || !m) {
      console.error(`frame_ratio: ${b.name} failed: ${run.stdout}${run.stderr}`);
      process.exit(1);
    }
    figures[i].kernels = m[1];
    figures[i].min.push(Number(m[2]));
    figures[i].median.push(Number(m[3]));
  });
}
const med = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
console.log(`busy board frame, 720x1280, ${frames} frames a run, ${runs} runs by turns; ` +
  `machine: ${cpus().length} cores, ${cpus()[0]?.model ?? 'unknown cpu'}`);
const rows = figures.map((f, i) => ({ name: builds[i].name, kernels: f.kernels, min: Math.min(...f.min), median: med(f.median) }));
for (const row of rows)
  console.log(`  ${row.name.padEnd(34)} ${row.kernels.padEnd(8)} fastest ${row.min.toFixed(3)} ms  median ${row.median.toFixed(3)} ms`);
const w = rows[2];
for (const n of rows.slice(0, 2))
  console.log(`  WebAssembly / ${n.name}: ${(w.min / n.min).toFixed(2)}x fastest, ${(w.median / n.median).toFixed(2)}x median`);
