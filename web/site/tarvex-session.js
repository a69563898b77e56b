// The calls into the WebAssembly module, for the page's worker and for the tests under Node:
// read the form's answers as one pass of the dialogue, run the search in slices, read the two
// result files and the matches as records out of the module's memory, and the clock's functions
// (the dates and times of a seed, the nearby seeds, the fits of a saw, the timer's plan, a seed's
// own spreads); and the
// file names of the module's builds. An ES module: the worker imports it, and so do the tests
// under Node.

export function open(module) {
  const text = (name, types, args) => JSON.parse(module.ccall(name, 'string', types, args));
  const number = (name, types, args) => module.ccall(name, 'number', types || [], args || []);
  // The module's memory as it is now. With threads, memory that another thread grew leaves
  // the views short until the runtime next looks at its heap, as a read of no bytes does.
  const heap = (view) => {
    if (typeof SharedArrayBuffer === 'function' && module.HEAPU8.buffer instanceof SharedArrayBuffer) {
      module.UTF8ToString(1, 0);
    }
    return module[view];
  };
  // A copy of the file's bytes: empty before any search.
  const readFile = (csv) => {
    const size = number('tarvex_file_size', ['number'], [csv]);
    const at = number('tarvex_file_data', ['number'], [csv]);
    return size === 0 ? new Uint8Array(0) : heap('HEAPU8').slice(at, at + size);
  };
  const clockCall = (name, args) => text(name, args.map(() => 'string'), args.map(String));
  let described = null;
  const describe = () => described || (described = text('tarvex_describe', [], []));
  return {
    // The module's facts, as doc/browser.md describes them.
    describe,
    // {ok, criteriaLine, expectedMatches, expectedTextBytes, expectedCsvBytes, bigSearch, engine}
    // or {ok: false, error}: the answers read for the next begin(), replacing the last search
    // (cancel one under way first).
    readAnswers: (answers) => text('tarvex_read_answers', ['string'], [answers]),
    // The same reply, with the search under way or the last one left as it is.
    checkAnswers: (answers) => text('tarvex_check_answers', ['string'], [answers]),
    // engine: '' for the chooser's, or one of describe().engines
    begin: (engine = '') => number('tarvex_begin_search', ['string'], [engine]) === 1,
    // true once the search has finished
    continueFor: (milliseconds) => number('tarvex_continue_search', ['number'], [milliseconds]) === 1,
    dots: () => number('tarvex_dots'),
    matchCount: () => number('tarvex_match_count'),
    consoleText: () => module.ccall('tarvex_console_text', 'string', [], []),
    // the console program's standard error for the pass: the lines about set-aside answers,
    // a big search's size and the count line
    errorText: () => module.ccall('tarvex_error_text', 'string', [], []),
    cancel: () => number('tarvex_cancel_search'),
    // the bytes of Spreads.txt and Spreads.csv as the results code laid them out
    files: () => ({ txt: readFile(0), csv: readFile(1) }),
    // The matches so far, a copy of the module's records: describe().recordFields.length numbers
    // per match, in the files' order.
    records: () => {
      const size = describe().recordFields.length * number('tarvex_match_count');
      const at = number('tarvex_records') >>> 2;
      return size === 0 ? new Uint32Array(0) : heap('HEAPU32').slice(at, at + size);
    },
    // {ok, text} or {ok: false, error}
    clockReport: (seed, year) => text('tarvex_clock_report', ['string', 'string'], [String(seed), String(year)]),
    // The clock's functions, each value as the player typed it (strings, '' for a default), each
    // reply the module's JSON as web/clock_exports.cpp describes it, or {ok: false, error}.
    clock: {
      check: (what, value) => clockCall('tarvex_clock_check', [what, value]),
      dates: (seed, year) => clockCall('tarvex_clock_dates', [seed, year]),
      times: (seed, date) => clockCall('tarvex_clock_times', [seed, date]),
      nearby: (date, time, delay, reach, game, count, roamers) =>
        clockCall('tarvex_clock_nearby', [date, time, delay, reach, game, count, roamers]),
      saw: (date, time, delay, reach, game, count, roamers, saw, calibration) =>
        clockCall('tarvex_clock_saw', [date, time, delay, reach, game, count, roamers, saw, calibration]),
      plan: (date, time, delay, calibration, minimumFirst) =>
        clockCall('tarvex_clock_plan', [date, time, delay, calibration, minimumFirst]),
      // A seed's own spreads (web/spreads_exports.cpp): game '' for Method 1, 'j' or 'k' for
      // its draw; answers '' for no filter, or the form's answers of the search to filter by.
      spreads: (seed, game, synch, frames, answers) =>
        clockCall('tarvex_seed_spreads', [seed, game, synch, frames, answers]),
    },
    // The seed of each of those records, in their order.
    seedsOf: (records) => {
      const fields = describe().recordFields;
      const at = fields.indexOf('seed');
      const seeds = new Uint32Array(records.length / fields.length);
      for (let row = 0; row < seeds.length; row++) seeds[row] = records[row * fields.length + at];
      return seeds;
    },
    // A new game's IDs (ids_exports.cpp): the ID search in slices and the calls of a new
    // game's try, each value as typed, each reply the module's JSON or {ok: false, error, field}.
    ids: {
      describe: () => text('tarvex_ids_describe', [], []),
      check: (year, min, max, tid, pids) => clockCall('tarvex_ids_check', [year, min, max, tid, pids]),
    // The words of the search's outcome when it found that many seeds, written as foundText.
    words: (year, min, max, tid, pids, found, foundText) =>
      text('tarvex_ids_words', ['string', 'string', 'string', 'string', 'string', 'number', 'string'],
           [year, min, max, tid, pids, Number(found), foundText]),
      begin: (year, min, max, tid, pids) => clockCall('tarvex_ids_begin', [year, min, max, tid, pids]),
      // true once the search has finished
      continueFor: (milliseconds) => number('tarvex_ids_continue', ['number'], [milliseconds]) === 1,
      delaysDone: () => number('tarvex_ids_delays_done'),
      count: () => number('tarvex_ids_count'),
      rows: (limit) => text('tarvex_ids_rows', ['number'], [limit]),
      cancel: () => number('tarvex_ids_cancel'),
      nearby: (date, time, delay, reach) => clockCall('tarvex_ids_nearby', [date, time, delay, reach]),
      seen: (date, time, delay, reach, tid, calibration) =>
        clockCall('tarvex_ids_seen', [date, time, delay, reach, tid, calibration]),
      sids: (tid, pids) => clockCall('tarvex_ids_sids', [tid, pids]),
    },
    // The delay of each seed in the year (a whole year of the clock's), -1 for none: one call
    // into the module per seed, without any text.
    delaysInYear: (seeds, year) => {
      const delays = new Int32Array(seeds.length);
      for (let i = 0; i < seeds.length; i++) delays[i] = module._tarvex_clock_delay_in_year(seeds[i], year);
      return delays;
    },
  };
}

// The browser compiles the module's functions on their first call, and the first calls are the
// slow ones: left to the player's first search, they would cost it far more than the search
// itself. So the worker runs every path of a search once before Search is enabled: each engine
// the module offers (describe().engines) on answers that give it matches at once (the walks for
// their first slice, then cancelled), the files, the records, the console text and the delays of
// the matches' seeds. Nothing of it is left in the session. Returns what each engine found:
// [{engine, matches}].
const warmUpAnswers = [
  // Exactly perfect IVs: 6 matches.
  '\nn\n\ny\n31\n31\n31\n31\n31\n31\n\n\n',
  // Bold and shiny with a perfect HP and Attack: 20 matches.
  'BOLD\ny\n1\n1\n\nn\n31\n31\n\n\n\n\n\n\n',
  // Bold alone: one window in 25, so the walks' first slice is full of matches.
  'BOLD\nn\n\nn\n\n\n\n\n\n\n\n\n',
];
export function warmUp(session) {
  // Each engine on the answers its chooser picks it for, else on the broadest, which every engine
  // can search.
  const picked = new Map();
  for (const answers of warmUpAnswers) {
    const read = session.readAnswers(answers);
    if (read.ok && !picked.has(read.engine)) picked.set(read.engine, answers);
  }
  const found = [];
  try {
    for (const engine of session.describe().engines) {
      const answers = picked.get(engine) || warmUpAnswers[warmUpAnswers.length - 1];
      if (!session.readAnswers(answers).ok || !session.begin(engine)) continue;
      session.continueFor(1);
      session.files();
      session.consoleText();
      session.delaysInYear(session.seedsOf(session.records()), 2000);
      found.push({ engine, matches: session.matchCount() });
    }
  } finally {
    session.cancel();
  }
  return found;
}

// The ID search's paths run once, for the same reason: one delay of the first year, its rows,
// cancelled after.
export function warmUpIds(session) {
  const facts = session.ids.describe();
  const delay = String(facts.minDelay);
  const year = String(session.describe().ranges.year.min);
  try {
    if (!session.ids.begin(year, delay, delay, '', '00000000').ok) return;
    while (!session.ids.continueFor(50)) { /* one delay */ }
    session.ids.rows(1);
  } finally {
    session.ids.cancel();
  }
}

// The file name of each build's module, as the build names it (scripts/build-web.sh fills it
// in): {simd128, baseline, threads}, each loaded as NAME.js and NAME.wasm.
export const modules = @TARVEX_MODULES@;
