// The calls into the WebAssembly module, for the page's worker and for the tests under Node:
// read the form's answers as one pass of the dialogue, run the search in slices, read the two
// result files from the module's in-memory file system, and the seed-to-clock listing. Also the
// reading of the two files into the columns of the results table.
(function (root) {
  'use strict';

  function open(module) {
    const text = (name, types, args) => JSON.parse(module.ccall(name, 'string', types, args));
    const number = (name, types, args) => module.ccall(name, 'number', types || [], args || []);
    const readFile = (name) => {
      try {
        return module.FS.readFile('/' + name);
      } catch (error) {
        return new Uint8Array(0);  // never written: the search was not started
      }
    };
    return {
      // {natures: [...], types: [...], kernel}
      describe: () => text('tarvex_describe', [], []),
      // {ok, criteriaLine, expectedMatches, engine} or {ok: false, error}
      readAnswers: (answers) => text('tarvex_read_answers', ['string'], [answers]),
      // engine: '' for the chooser's, or one of TARVEX_ENGINE's names: 'fast', 'ivpairs', 'pidpairs', 'plain'
      begin: (engine = '') => number('tarvex_begin_search', ['string'], [engine]) === 1,
      // true once the search has finished
      continueFor: (milliseconds) => number('tarvex_continue_search', ['number'], [milliseconds]) === 1,
      dots: () => number('tarvex_dots'),
      matchCount: () => number('tarvex_match_count'),
      consoleText: () => module.ccall('tarvex_console_text', 'string', [], []),
      // the console program's standard error for the search: '' or the report of incomplete files
      errorText: () => module.ccall('tarvex_error_text', 'string', [], []),
      cancel: () => number('tarvex_cancel_search'),
      // the bytes of Spreads.txt and Spreads.csv as the results code wrote them
      files: () => ({ txt: readFile('Spreads.txt'), csv: readFile('Spreads.csv') }),
      // {ok, text} or {ok: false, error}
      clockReport: (seed, year) => text('tarvex_clock_report', ['string', 'string'], [String(seed), String(year)]),
    };
  }

  // The table's columns, read from the two files: every field of a CSV line, and the PID from
  // the matching line of Spreads.txt (the CSV file has no PID). Typed arrays, so that millions of
  // rows stay compact; names are indices into the module's name tables.
  const numericColumns = ['pid', 'seed', 'methodOne', 'jSynch', 'jNoSynch', 'kSynch', 'kNoSynch'];
  const smallColumns = ['nature', 'ability', 'hp', 'attack', 'defense', 'specialAttack', 'specialDefense',
                        'speed', 'hiddenPowerType', 'hiddenPowerPower'];

  function countLines(bytes) {
    let lines = 0;
    for (let i = 0; i < bytes.length; i++) {
      if (bytes[i] === 10) lines++;
    }
    return lines;
  }

  // A number for the bytes of a name, the same for a string: the CSV fields are looked up by it
  // without building a string for each.
  function nameKey(bytes, start, end) {
    let key = 0;
    for (let i = start; i < end; i++) key = (key * 31 + bytes[i]) >>> 0;
    return key;
  }

  function nameIndex(list) {
    const index = new Map();
    list.forEach((name, i) => {
      const key = nameKey([...name].map((c) => c.charCodeAt(0)), 0, name.length);
      if (index.has(key)) throw new Error('two names with one key: ' + name);
      index.set(key, i);
    });
    return index;
  }

  function hexValue(bytes, start, end) {
    let value = 0;
    for (let i = start; i < end; i++) {
      const c = bytes[i];
      value = value * 16 + (c <= 57 ? c - 48 : c - 87);  // 0-9, a-f
    }
    return value;
  }

  function resultColumns(txt, csv, names) {
    const rows = countLines(csv);
    const columns = { rows };
    for (const name of numericColumns) columns[name] = new Uint32Array(rows);
    for (const name of smallColumns) columns[name] = new Uint8Array(rows);
    const natureIndex = nameIndex(names.natures);
    const typeIndex = nameIndex(names.types);
    // CSV: seed, Method 1, J synch, J no synch, K synch, K no synch, nature, ability,
    // HP, Attack, Defense, Special Attack, Special Defense, Speed, type, power.
    const csvTargets = ['seed', 'methodOne', 'jSynch', 'jNoSynch', 'kSynch', 'kNoSynch', 'nature', 'ability',
                        'hp', 'attack', 'defense', 'specialAttack', 'specialDefense', 'speed', 'hiddenPowerType',
                        'hiddenPowerPower'].map((name) => columns[name]);
    let at = 0;
    for (let row = 0; row < rows; row++) {
      for (let field = 0; field < 16; field++) {
        const start = at;
        while (at < csv.length && csv[at] !== 44 && csv[at] !== 13 && csv[at] !== 10) at++;
        let value = 0;
        if (field === 0) {
          value = hexValue(csv, start, at);
        } else if (field === 6 || field === 14) {
          value = (field === 6 ? natureIndex : typeIndex).get(nameKey(csv, start, at));
        } else {
          for (let i = start; i < at; i++) value = value * 10 + (csv[i] - 48);
        }
        csvTargets[field][row] = value;
        at++;  // the comma, or the CR of the line end
      }
      if (csv[at] === 10) at++;
    }
    // Spreads.txt: the criteria line and the summary line, then "PID: xxxxxxxx ..." per match:
    // line 2 + k holds match k, and each line starts after the line feed of the one before.
    let line = 0;
    for (let i = 0; i < txt.length; i++) {
      if (txt[i] !== 10) continue;
      line++;
      const match = line - 2;
      if (match >= rows) break;
      if (match >= 0) columns.pid[match] = hexValue(txt, i + 6, i + 14);
    }
    return columns;
  }

  const api = { open, resultColumns, numericColumns, smallColumns };
  root.TarvexSession = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof self !== 'undefined' ? self : globalThis);
