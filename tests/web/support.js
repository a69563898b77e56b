// What the page's tests share: where the site and the native programs are, loading the page's
// WebAssembly module under Node, and running the native program on answers in a fresh folder.
'use strict';
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const root = path.resolve(__dirname, '..', '..');
const siteDir = path.resolve(process.env.TARVEX_WEB_SITE || path.join(root, 'build-web', 'site'));
const nativeDir = path.resolve(process.env.TARVEX_BUILD_DIR || path.join(root, 'build'));
const nativeProgram = path.join(nativeDir, 'tarvex');
const nativeClock = path.join(nativeDir, 'tarvex-time');
// The page's scripts are ES modules, which Node loads by require as well.
const session = require(path.join(siteDir, 'tarvex-session.js'));

// The WebAssembly module of a build ('simd128' or 'baseline'), by the file name the build gives
// it, as the worker loads it. The module is handed over as bytes: its loader would try fetch on a
// file path under Node. Its glue, an ES module for the page's module worker, reads Node's require
// and __dirname where it runs under Node, as a CommonJS script would: they are given it here.
async function loadWasm(build) {
  const name = session.modules[build];
  globalThis.require = require;
  globalThis.__dirname = siteDir;
  const { default: create } = require(path.join(siteDir, name + '.js'));
  return create({ wasmBinary: fs.readFileSync(path.join(siteDir, name + '.wasm')) });
}

// The page's session over that module, as the worker opens it.
async function loadModule(build) {
  return session.open(await loadWasm(build));
}

// The native program on these answers, in a fresh folder: its console output and both files.
function runNative(answers) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvex-native-'));
  try {
    const run = spawnSync(nativeProgram, [], { cwd: folder, input: answers, maxBuffer: 1 << 26 });
    if (run.error) throw run.error;
    const read = (name) => fs.existsSync(path.join(folder, name)) ? fs.readFileSync(path.join(folder, name)) : null;
    return { status: run.status, console: run.stdout.toString('latin1'), errors: run.stderr.toString('latin1'),
             txt: read('Spreads.txt'),
             csv: read('Spreads.csv') };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// tarvex-time with the arguments: its output, its error line and its exit status.
function runTime(args) {
  const run = spawnSync(nativeClock, args, { maxBuffer: 1 << 26 });
  if (run.error) throw run.error;
  return { out: run.stdout.toString('latin1'), err: run.stderr.toString('latin1'), status: run.status };
}

// The first byte at which two files differ, for a readable failure; -1 when they are the same.
function firstDifference(a, b) {
  const length = Math.min(a.length, b.length);
  for (let i = 0; i < length; i++) {
    if (a[i] !== b[i]) return i;
  }
  return a.length === b.length ? -1 : length;
}

function sameBytes(assert, actual, expected, what) {
  const at = firstDifference(Buffer.from(actual), Buffer.from(expected));
  assert.strictEqual(at, -1, what + ' differs from byte ' + at + ' on (' + actual.length + ' against ' +
                     expected.length + ' bytes): ' + JSON.stringify(Buffer.from(actual).subarray(at, at + 80)
                     .toString('latin1')) + ' against ' + JSON.stringify(Buffer.from(expected).subarray(at, at + 80)
                     .toString('latin1')));
}

module.exports = { root, siteDir, nativeDir, nativeProgram, nativeClock, session, loadWasm, loadModule, runNative, runTime,
                   sameBytes };
