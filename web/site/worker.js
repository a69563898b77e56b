// The page's worker: loads the WebAssembly module (with the SIMD128 kernel where the browser
// runs SIMD128, the portable kernel alone elsewhere; with the fast walk on threads where the page
// is cross-origin isolated, so that memory can be shared) and runs one search at a time in
// slices, so that progress goes out and a Cancel comes in between them.
'use strict';
importScripts('helpers.js', 'tarvex-session.js', 'ids-worker.js');

// The smallest module with a SIMD128 instruction (i8x16.splat): it validates exactly where the
// browser runs SIMD128.
const simdProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0,
                                  10, 8, 1, 6, 0, 65, 0, 253, 15, 11]);
const query = new URLSearchParams(self.location.search);
const forcePortable = query.get('kernel') === 'portable';
const simd = !forcePortable && WebAssembly.validate(simdProbe);
// ?threads=off keeps the one-thread module on an isolated page.
const threads = simd && self.crossOriginIsolated === true && typeof SharedArrayBuffer === 'function' &&
                query.get('threads') !== 'off';
const moduleName = TarvexSession.modules[threads ? 'threads' : simd ? 'simd128' : 'baseline'];

// Each slice runs this long before the worker looks at its messages again.
const sliceMilliseconds = 30;

let session = null;
let search = null;  // {id, started} while a search runs

// A task of its own for the next slice: a message to itself goes out at once, without the
// minimum delay of nested timers.
const nextSlice = new MessageChannel();
nextSlice.port1.onmessage = () => runSlice();

function fail(error) {
  self.postMessage({ type: 'error', message: String(error && error.message || error) });
}

try {
  importScripts(moduleName + '.js');
  // The module's threads load the module's own script, not this worker's.
  createTarvexModule({ mainScriptUrlOrBlob: moduleName + '.js' }).then((module) => {
    session = TarvexSession.open(module);
    // The page sets up its form while the module warms up; Search waits for the warm-up.
    self.postMessage({ type: 'ready', described: session.describe() });
    // A helper of the page's ID search (ids.js) runs no spread search to warm up for.
    if (!query.has('ids-helper')) {
      try {
        TarvexSession.warmUp(session);
      } catch (error) {
        // Only a saving lost: the first search then compiles what it calls, as any search can.
      }
    }
    self.postMessage({ type: 'warm' });
  }, fail);
} catch (error) {
  fail(error);
}

// Stops the search under way, if any, and says so with its id.
function cancelRunning() {
  if (search === null) return;
  session.cancel();
  self.postMessage({ type: 'cancelled', id: search.id });
  search = null;
}

// The first slice runs at once with the search's message and gives the criteria line: a search
// that ends within it says so in one message, without a word of its start before.
function runSlice(criteriaLine = null) {
  if (search === null) return;
  const id = search.id;
  let finished;
  try {
    finished = session.continueFor(sliceMilliseconds);
  } catch (error) {
    // The module gave up (out of memory): this instance is spent, the page starts another.
    search = null;
    self.postMessage({ type: 'failed', id, spent: true, message: 'The search ran out of memory in this browser ' +
                      'after writing part of the result files. Narrow the criteria, or use the console program.' });
    return;
  }
  if (!finished) {
    if (criteriaLine !== null) self.postMessage({ type: 'started', id, criteriaLine });
    self.postMessage({ type: 'progress', id, dots: session.dots(), matches: session.matchCount() });
    nextSlice.port2.postMessage(0);
    return;
  }
  const milliseconds = performance.now() - search.started;
  const year = search.year;
  search = null;
  try {
    const files = session.files();
    const records = session.records();
    // Every column of the table comes with the count, the delays of the plan's year too, so
    // that the page draws the table once.
    const delays = session.delaysInYear(session.seedsOf(records), year);
    self.postMessage({ type: 'done', id, criteriaLine, count: session.matchCount(), milliseconds,
                       consoleText: session.consoleText(), txt: files.txt, csv: files.csv, records, year, delays },
                     [files.txt.buffer, files.csv.buffer, records.buffer, delays.buffer]);
  } catch (error) {
    self.postMessage({ type: 'failed', id, spent: true, message: 'The search found ' +
                      TarvexHelpers.counted(session.matchCount(), 'result') + ', more than this browser can hand ' +
                      'over to the page. Narrow the criteria, or use the console program.' });
  }
}

// Every reply carries the id of the message it answers: the page drops those of a search it no
// longer waits for.
self.onmessage = (event) => {
  const message = event.data;
  if (session === null) return;
  if (TarvexIdsWorker.handle(session, message)) return;
  switch (message.type) {
  case 'search': {
    // {id, answers, year: the plan's, for the delays, confirmed: the player has said to go on
    // with a big search}. The answers are read once, for the check and the search alike.
    cancelRunning();
    const started = performance.now();
    const read = session.readAnswers(message.answers);
    if (!read.ok) {
      self.postMessage({ type: 'refused', id: message.id, error: read.error });
      break;
    }
    // The module's estimate, the one the console program warns with: the page asks first.
    if (read.bigSearch && !message.confirmed) {
      self.postMessage({ type: 'big', id: message.id, result: read });
      break;
    }
    if (!session.begin()) {
      self.postMessage({ type: 'failed', id: message.id, message: 'the search did not start' });
      break;
    }
    search = { id: message.id, started, year: message.year };
    runSlice(read.criteriaLine);
    break;
  }
  case 'cancel':
    if (search !== null && search.id === message.id) cancelRunning();
    break;
  case 'clock': {
    // One of the clock's functions by name, with the values as typed.
    const call = Object.hasOwn(session.clock, message.call) ? session.clock[message.call] : null;
    self.postMessage({ type: 'clock', id: message.id,
                       result: call ? call(...message.args) : { ok: false, error: 'no such call: ' + message.call } });
    break;
  }
  case 'delays': {
    const delays = session.delaysInYear(message.seeds, message.year);
    self.postMessage({ type: 'delays', id: message.id, year: message.year, delays }, [delays.buffer]);
    break;
  }
  }
};
