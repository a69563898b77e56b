// The browser edition's figures, each against its baseline in the same run:
//  1. the engine alone on workload rows a to g, WebAssembly (under Node) against the native build,
//     both on one thread (bench/web/engine_timing.cpp);
//  2. the fast walk with the SIMD128 kernel against the portable kernel, both in WebAssembly, on
//     the rows given with --kernel-rows (default f and a: IV tests alone, and PID tests);
//  3. the page's engine-time (the search itself, beside the player's wait) in headless Chromium for rows a, b, d and g (browser_times.js);
//  4. the page's ID search against tarvex-time's (ids_times.js).
// Needs the native build (build/, target web_engine_timing) and the web build (scripts/build-web.sh
// web_engine_timing). Run: node bench/web/web_bench.js [--repeats N] [--kernel-rows fa]
'use strict';
const { spawnSync } = require('node:child_process');
const path = require('node:path');

const root = path.resolve(__dirname, '..', '..');
const native = path.join(process.env.TARVEX_BUILD_DIR || path.join(root, 'build'), 'bench', 'web_engine_timing');
const wasm = path.join(process.env.TARVEX_WEB_BUILD_DIR || path.join(root, 'build-web'), 'wasm', 'bench',
                       'web_engine_timing.js');
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at >= 0 ? process.argv[at + 1] : fallback;
};
const repeats = option('--repeats', '3');
const kernelRows = option('--kernel-rows', 'fa');

// "row <r> <engine> <ms> <matches>" lines as {row, engine, ms, matches}.
function run(command, args) {
  const result = spawnSync(command, args, { encoding: 'utf8', maxBuffer: 1 << 24 });
  if (result.status !== 0) throw new Error(command + ' failed: ' + result.stderr + result.stdout);
  return result.stdout.trim().split('\n').map((line) => {
    const [, row, engine, ms, matches] = line.split(' ');
    return { row, engine, ms: Number(ms), matches };
  });
}

console.log('1. The engine alone, one thread, best of ' + repeats + ' (ms): WebAssembly against native');
const nativeRows = run(native, ['--repeats', repeats, '--no-kernels']);
const wasmRows = run('node', [wasm, '--repeats', repeats, '--no-kernels']);
for (const w of wasmRows) {
  const n = nativeRows.find((x) => x.row === w.row);
  const same = n.engine === w.engine && n.matches === w.matches ? '' : '  (native: ' + n.engine + ', ' + n.matches + ')';
  console.log(`   row ${w.row} ${w.engine.padEnd(17)} wasm ${w.ms.toFixed(1).padStart(7)}  native ${n.ms.toFixed(1)
    .padStart(7)}  ratio ${(w.ms / n.ms).toFixed(2)}${same}`);
}

console.log('2. The fast walk over the whole cycle in WebAssembly, one thread (ms): SIMD128 against portable');
for (const row of kernelRows) {
  const simd = run('node', [wasm, '--repeats', '1', '--kernel', 'simd128', row]).find((x) => x.engine.startsWith('fast'));
  const portable = run('node', [wasm, '--repeats', '1', '--kernel', 'portable', row]).find((x) => x.engine.startsWith('fast'));
  console.log(`   row ${row} simd128 ${simd.ms.toFixed(0)}  portable ${portable.ms.toFixed(0)}  ${(portable.ms / simd.ms)
    .toFixed(1)} times faster`);
}

console.log('3. The page\'s engine-time in headless Chromium');
const browser = spawnSync('node', [path.join(__dirname, 'browser_times.js'), repeats], { encoding: 'utf8' });
process.stdout.write(browser.stdout.replace(/^/gm, '   '));
if (browser.status !== 0) throw new Error(browser.stderr);

console.log('4. The page\'s ID search in headless Chromium against tarvex-time\'s');
const ids = spawnSync('node', [path.join(__dirname, 'ids_times.js'), repeats], { encoding: 'utf8' });
process.stdout.write(ids.stdout.replace(/^/gm, '   '));
if (ids.status !== 0) throw new Error(ids.stderr);
