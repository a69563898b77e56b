// The page's worker, a module worker: loads the WebAssembly module (with the SIMD128 kernel where
// the browser runs SIMD128, the portable kernel alone elsewhere; with the fast walk on threads
// where the page is cross-origin isolated, so that memory can be shared), runs one search and one
// part of an ID search at a time in slices, so that progress goes out and a Cancel comes in between
// them, and answers the module's other functions by name. The messages are messages.js's. A helper
// of the ID search (?helper) instantiates the module the page's worker compiled, handed over by
// the page, instead of compiling its own, and warms up the ID search alone.
import { counted } from './helpers.js';
import { Message } from './messages.js';
import { modules, open, warmUp, warmUpIds } from './tarvex-session.js';

// The smallest module with a SIMD128 instruction (i8x16.splat): it validates exactly where the
// browser runs SIMD128.
const simdProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0,
                                  10, 8, 1, 6, 0, 65, 0, 253, 15, 11]);
const query = new URLSearchParams(self.location.search);
const helper = query.has('helper');
const forcePortable = query.get('kernel') === 'portable';
const simd = !forcePortable && WebAssembly.validate(simdProbe);
// ?threads=off keeps the one-thread module on an isolated page.
const threads = simd && self.crossOriginIsolated === true && typeof SharedArrayBuffer === 'function' &&
                query.get('threads') !== 'off';
const moduleName = modules[threads ? 'threads' : simd ? 'simd128' : 'baseline'];

// Each slice runs this long before the worker looks at its messages again.
const sliceMilliseconds = 30;

let session = null;
let search = null;    // {id, started, year} while a search runs
let idSearch = null;  // {id, part, rows, delays} while a part of an ID search runs

const post = (type, fields, transfer) => self.postMessage({ type, ...fields }, transfer || []);

// A task of its own for the next slice: a message to itself goes out at once, without the
// minimum delay of nested timers.
function slicer(run) {
  const channel = new MessageChannel();
  channel.port1.onmessage = run;
  return () => channel.port2.postMessage(0);
}
const nextSlice = slicer(() => runSlice());
const nextIdSlice = slicer(() => runIdSlice());

function fail(error) {
  post(Message.error, { message: String(error && error.message || error) });
}

// The module's WebAssembly compiled (streamed from the server where it can be), from the start:
// while the runtime's script loads.
function compileWasm() {
  const url = new URL(moduleName + '.wasm', self.location.href);
  const fromBytes = () => fetch(url).then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes));
  return WebAssembly.compileStreaming ? WebAssembly.compileStreaming(fetch(url)).catch(fromBytes) : fromBytes();
}

// Instantiates the compiled module (a promise) for the runtime, which gets the instance and the
// compiled module, which the page hands to the helpers.
function instantiator(compiling) {
  let compiled = null;
  const instantiateWasm = (imports, receive) => {
    compiling.then((m) => WebAssembly.instantiate(m, imports).then((instance) => {
      compiled = m;
      receive(instance, m);
    })).catch(fail);
    // The exports come later, through receive.
    return {};
  };
  return { instantiateWasm, compiled: () => compiled };
}

async function load(compiling) {
  try {
    const { default: createModule } = await import('./' + moduleName + '.js');
    const wasm = instantiator(compiling);
    // The module's threads import the module's own script, not this worker's, by its whole address
    // (a bare name is no module specifier).
    const module = await createModule({ mainScriptUrlOrBlob: new URL(moduleName + '.js', self.location.href).href,
                                        instantiateWasm: wasm.instantiateWasm });
    session = open(module);
    // The page sets up its form while the module warms up; Search waits for the warm-up.
    post(Message.ready, { described: session.describe(), module: wasm.compiled() });
    try {
      // A helper runs no spread search, but its ID search: the code it compiles is the page's
      // worker's too, which runs the same compiled module.
      if (helper) warmUpIds(session);
      else warmUp(session);
    } catch (error) {
      // Only a saving lost: the first search then compiles what it calls, as any search can.
    }
    post(Message.warm);
  } catch (error) {
    fail(error);
  }
}

// Stops the search under way, if any.
function cancelRunning() {
  if (search === null) return;
  session.cancel();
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
    post(Message.failed, { id, spent: true, message: 'The search ran out of memory in this browser ' +
         'after writing part of the result files. Narrow the criteria, or use the console program.' });
    return;
  }
  if (!finished) {
    if (criteriaLine !== null) post(Message.started, { id, criteriaLine });
    post(Message.progress, { id, dots: session.dots(), matches: session.matchCount() });
    nextSlice();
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
    post(Message.done, { id, criteriaLine, count: session.matchCount(), milliseconds, txt: files.txt, csv: files.csv,
                         records, year, delays }, [files.txt.buffer, files.csv.buffer, records.buffer, delays.buffer]);
  } catch (error) {
    post(Message.failed, { id, spent: true, message: 'The search found ' + counted(session.matchCount(), 'result') +
         ', more than this browser can hand over to the page. Narrow the criteria, or use the console program.' });
  }
}

function runIdSlice() {
  if (idSearch === null) return;
  const { id, part, rows } = idSearch;
  if (!session.ids.continueFor(sliceMilliseconds)) {
    post(Message.idProgress, { id, part, delaysDone: session.ids.delaysDone() });
    nextIdSlice();
    return;
  }
  idSearch = null;
  post(Message.idDone, { id, part, result: session.ids.rows(rows) });
}

// The module's functions a call may name, each value as typed; the ID search's own steps are
// messages of their own.
const calls = {
  clock: (name, args) => session.clock[name](...args),
  ids: (name, args) => session.ids[name](...args),
  delays: (name, [seeds, year]) => session.delaysInYear(seeds, year),
};
function callNamed(name) {
  const [kind, call] = name.split('.');
  if (kind === 'delays' && call === undefined) return (args) => calls.delays(name, args);
  if (!Object.hasOwn(calls, kind) || kind === 'delays') return null;
  const table = kind === 'clock' ? session.clock : session.ids;
  if (!Object.hasOwn(table, call) || ['begin', 'continueFor', 'cancel', 'delaysDone', 'count', 'rows'].includes(call)) {
    return null;
  }
  return (args) => calls[kind](call, args);
}

const handlers = {
  [Message.module](message) {
    if (session === null) load(message.module ? Promise.resolve(message.module) : compileWasm());
  },
  [Message.search](message) {
    // The answers are read once, for the check and the search alike.
    cancelRunning();
    const started = performance.now();
    const read = session.readAnswers(message.answers);
    if (!read.ok) {
      post(Message.refused, { id: message.id, error: read.error });
      return;
    }
    // The module's estimate, the one the console program warns with: the page asks first.
    if (read.bigSearch && !message.confirmed) {
      post(Message.big, { id: message.id, result: read });
      return;
    }
    if (!session.begin()) {
      post(Message.failed, { id: message.id, message: 'the search did not start' });
      return;
    }
    search = { id: message.id, started, year: message.year };
    runSlice(read.criteriaLine);
  },
  [Message.cancel](message) {
    if (search !== null && search.id === message.id) cancelRunning();
  },
  [Message.call](message) {
    const call = callNamed(message.call);
    const result = call ? call(message.args) : { ok: false, error: 'no such call: ' + message.call };
    post(Message.reply, { id: message.id, result }, ArrayBuffer.isView(result) ? [result.buffer] : []);
  },
  [Message.idSearch](message) {
    const reply = session.ids.begin(...message.args);
    if (!reply.ok) {
      idSearch = null;
      post(Message.idFailed, { id: message.id, part: message.part, result: reply });
      return;
    }
    idSearch = { id: message.id, part: message.part, rows: message.rows };
    nextIdSlice();
  },
  [Message.idCancel](message) {
    if (idSearch === null || idSearch.id !== message.id) return;
    session.ids.cancel();
    idSearch = null;
  },
};

self.onmessage = (event) => {
  const message = event.data;
  if (session === null && message.type !== Message.module) return;
  if (Object.hasOwn(handlers, message.type)) handlers[message.type](message);
};

if (!helper) load(compileWasm());
