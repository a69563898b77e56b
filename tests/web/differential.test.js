// The page's WebAssembly module under Node against the native program: the same answers give the
// same console text and both result files byte for byte, with the module built with the SIMD128
// kernel and without it (the page's fallback). Run: node --test tests/web/ (after
// scripts/build-web.sh and the native build).
'use strict';
const assert = require('node:assert');
const { describe, test, before } = require('node:test');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { loadModule, runNative, sameBytes, nativeDir, session: sessionApi } = require('./support.js');

const lines = (...answers) => answers.join('\n') + '\n';

// One dialogue pass each, as a player types it into tarvex (IVs asked HP, Attack, Defense,
// Special Attack, Special Defense, Speed). `modules` says which builds run it: the portable
// kernel alone would take a minute over the whole cycle, so the baseline module gets the cases
// the constraint engines answer. `engine` forces one engine instead of the chooser's.
// The workload rows (tests/support/workloads.h, printed by the native build's workload_table);
// row d writes a quarter of a million lines.
const workloads = JSON.parse(execFileSync(path.join(nativeDir, 'tests', 'workload_table'), { encoding: 'utf8' }));
const workloadModules = { c: ['simd128'], d: ['simd128'] };
const cases = [
  ...workloads.filter((w) => 'abcdfg'.includes(w.row))
    .map((w) => ({ name: `workload row ${w.row}: ${w.description}`, answers: w.answers, modules: workloadModules[w.row] })),
  { name: 'exact IVs, shiny, a nature and a Hidden Power type',
    answers: lines('timid', 'y', '1', '2', '70', 'ice', 'y', '31', '0', '31', '31', '31', '31', '', '') },
  { name: 'at-least IVs', answers: lines('', 'n', '', 'n', '31', '31', '31', '0', '31', '31', '', '') },
  { name: 'answers read by the dialogue\'s rules: case, signs, zeros, junk, an unknown type',
    answers: lines('mIlD', '1', '-1', '+7', '70', 'fire ', 'Y', '031', '32', ' 5', '5x', 'abc', '', '0', '65535') },
  { name: 'a Hidden Power minimum out of range skips the type question',
    answers: lines('', 'y', '100', '200', '29', 'n', '31', '31', '31', '31', '31', '31', '', '') },
  { name: 'delays with no seed between them', answers: lines('', 'n', '', 'n', '', '', '', '', '', '', '600', '601') },
  { name: 'the fast walk on one thread, forced on a shiny search', answers: lines('bold', 'y', '0', '0', '', 'n', '', '', '', '', '', '', '', ''),
    engine: 'fast', modules: ['simd128'] },
];

for (const kernel of ['simd128', 'baseline']) {
  describe('the ' + kernel + ' module against the native program', () => {
    let session;
    before(async () => {
      session = await loadModule(kernel);
      assert.strictEqual(session.describe().kernel, kernel === 'simd128' ? 'simd128' : 'portable');
    });

    for (const c of cases.filter((c) => !c.modules || c.modules.includes(kernel))) {
      test(c.name, () => {
        const native = runNative(c.answers);
        assert.strictEqual(native.status, 0);
        const read = session.readAnswers(c.answers);
        assert.ok(read.ok, read.error);
        assert.ok(session.begin(c.engine || ''), 'the search starts');
        while (!session.continueFor(1000)) {
          // slices of a second, as the worker runs them in smaller ones
        }
        // The native program: banner, the pass, then the first prompt of the next pass.
        const banner = native.console.slice(0, native.console.indexOf('\n') + 1);
        assert.match(banner, /^Tarvex version /);
        assert.strictEqual(banner + session.consoleText() + 'Input the desired nature.\n', native.console);
        assert.strictEqual(session.errorText(), native.errors);
        assert.strictEqual(read.criteriaLine + '\n', native.txt.toString('latin1').split('\r\n')[0] + '\n');
        const files = session.files();
        sameBytes(assert, files.txt, native.txt, 'Spreads.txt');
        sameBytes(assert, files.csv, native.csv, 'Spreads.csv');
        const count = native.txt.toString('latin1').split('\r\n').length - 3;
        assert.strictEqual(session.matchCount(), count);
        // The dots of a whole walk, or none where no seed lies between the delays.
        const dots = /^(\.*)Done!$/m.exec(native.console)[1].length;
        assert.ok(dots === 0 || dots === session.describe().walkDots, native.console);
        assert.strictEqual(session.dots(), dots);
      });
    }

    // The records the table shows, field by field against the lines of both files: the CSV
    // line's sixteen fields and the PID of the text line, the delay and the hour from the seed.
    test('the match records agree with the files; a second search starts from a fresh run', () => {
      const answers = lines('', 'n', '', 'n', '31', '31', '31', '', '', '', '1', '4095');
      const fields = session.describe().recordFields;
      const search = () => {
        assert.ok(session.readAnswers(answers).ok);
        assert.ok(session.begin());
        while (!session.continueFor(1000)) { /* the whole search */ }
        return { files: session.files(), records: session.records(), count: session.matchCount(),
                 console: session.consoleText() };
      };
      const first = search();
      // Begun again on the same answers: nothing of the first run is counted twice.
      assert.ok(session.begin());
      while (!session.continueFor(1000)) { /* the whole search */ }
      assert.strictEqual(session.matchCount(), first.count);
      assert.strictEqual(session.consoleText(), first.console);
      sameBytes(assert, session.files().txt, first.files.txt, 'Spreads.txt of the second begin');
      assert.deepStrictEqual(session.records(), first.records);

      const native = runNative(answers);
      const csv = native.csv.toString('latin1').split('\r\n').slice(0, -1);
      const txt = native.txt.toString('latin1').split('\r\n').slice(2, -1);
      assert.ok(csv.length > 100);
      assert.strictEqual(first.records.length, csv.length * fields.length);
      const { natures, types } = session.describe();
      const csvOrder = ['seed', 'method1', 'j-synch', 'j-nosynch', 'k-synch', 'k-nosynch', 'nature', 'ability',
                        'hp', 'atk', 'def', 'spa', 'spd', 'spe', 'hp-type', 'hp-power'];
      csv.forEach((line, row) => {
        const record = Object.fromEntries(fields.map((name, i) => [name, first.records[row * fields.length + i]]));
        const shown = csvOrder.map((name) => name === 'seed' ? record.seed.toString(16).padStart(8, '0')
          : name === 'nature' ? natures[record.nature] : name === 'hp-type' ? types[record['hp-type']] : record[name]);
        assert.strictEqual(shown.join(','), line, 'record ' + row);
        assert.strictEqual(txt[row].slice(0, 13), 'PID: ' + record.pid.toString(16).padStart(8, '0'));
        assert.strictEqual(record.delay, record.seed & 0xffff);
        assert.strictEqual(record.hour, (record.seed >>> 16) & 0xff);
      });
    });

    test('answers checked aside leave the search under way alone', () => {
      assert.ok(session.readAnswers(cases[0].answers).ok);
      assert.ok(session.begin());
      assert.strictEqual(session.checkAnswers('x\n').ok, false);
      const checked = session.checkAnswers(cases[4].answers);
      assert.ok(checked.ok && checked.criteriaLine.includes('31/31/31/31/31/31'), checked.criteriaLine);
      while (!session.continueFor(1000)) { /* the search of cases[0] goes on */ }
      const native = runNative(cases[0].answers);
      sameBytes(assert, session.files().csv, native.csv, 'Spreads.csv');
    });

    // The worker's warm-up before Search is enabled: it must reach every engine's matches, or the
    // player's first search pays for what it left out, and leave nothing of itself behind.
    test('the warm-up runs every engine on matches, and the next search is as if it had not run', () => {
      const found = sessionApi.warmUp(session);
      assert.deepStrictEqual(found.map((f) => f.engine).sort(), [...session.describe().engines].sort());
      for (const { engine, matches } of found) assert.ok(matches > 0, engine + ' found no match');
      assert.deepStrictEqual([session.matchCount(), session.records().length, session.files().txt.length], [0, 0, 0]);
      const answers = cases[4].answers;
      assert.ok(session.readAnswers(answers).ok && session.begin());
      while (!session.continueFor(1000)) { /* the whole search */ }
      const native = runNative(answers);
      sameBytes(assert, session.files().txt, native.txt, 'Spreads.txt');
      sameBytes(assert, session.files().csv, native.csv, 'Spreads.csv');
      assert.strictEqual(session.errorText(), native.errors);
    });

    test('describe gives the engines and the default delays', () => {
      const described = session.describe();
      assert.deepStrictEqual(described.delays, { min: 595, max: 735 });
      assert.deepStrictEqual([...described.engines].sort(), ['fast', 'ivpairs', 'pidpairs', 'plain']);
      for (const engine of described.engines) assert.ok(session.readAnswers(cases[4].answers).ok && session.begin(engine));
      assert.strictEqual(session.begin('nosuch'), false);
      session.cancel();
    });

    // Each range is the one the dialogue (or the clock) keeps: its ends are taken as typed, the
    // values just past them are set aside as an empty answer is (or refused by the clock).
    test('describe gives the ranges the dialogue and the clock keep, the version and the dots', () => {
      const { ranges, walkDots, version } = session.describe();
      assert.deepStrictEqual(ranges, {
        iv: { min: 0, max: 31 }, id: { min: 0, max: 65535 }, hiddenPower: { min: 30, max: 70 },
        delay: { min: 1, max: 65535 }, candidateDelay: { min: 0, max: 4095 }, hour: { min: 0, max: 23 },
        year: { min: 2000, max: 2099 }, frame: { min: 1, max: 4294967295 },
      });
      assert.strictEqual(walkDots, 64);
      assert.strictEqual(version, /^Tarvex version (\S+) /.exec(runNative('').console)[1]);

      // The criteria line of a pass: shiny with these IDs, this Hidden Power minimum (its type
      // question answered only when the minimum is kept), this Speed IV and these delays.
      const checked = ({ id = '', hp = '', hpKept = false, iv = '', delayMin = '', delayMax = '' }) => {
        const answers = ['', 'y', id, id, hp, ...(hpKept ? [''] : []), 'n', '', '', '', '', '', iv, delayMin, delayMax];
        const result = session.checkAnswers(lines(...answers));
        assert.ok(result.ok, JSON.stringify(answers));
        return result;
      };
      const empty = checked({});
      for (const value of [ranges.id.min, ranges.id.max]) {
        assert.match(checked({ id: String(value) }).criteriaLine, new RegExp(`TID: ${value} SID: ${value}\\)`));
      }
      assert.strictEqual(checked({ id: String(ranges.id.max + 1) }).criteriaLine, empty.criteriaLine);
      for (const value of [ranges.hiddenPower.min, ranges.hiddenPower.max]) {
        assert.match(checked({ hp: String(value), hpKept: true }).criteriaLine, new RegExp(` HP ANY ${value}$`));
      }
      for (const value of [ranges.hiddenPower.min - 1, ranges.hiddenPower.max + 1]) {
        assert.strictEqual(checked({ hp: String(value) }).criteriaLine, empty.criteriaLine, 'no type question');
      }
      assert.match(checked({ iv: String(ranges.iv.max) }).criteriaLine, new RegExp(`/${ranges.iv.max}$`));
      assert.strictEqual(checked({ iv: String(ranges.iv.max + 1) }).criteriaLine, empty.criteriaLine);
      // Delays are not in the criteria line: two delays with one between them give seeds, and so a
      // walk, when the lowest is kept, and none when it stands for the default, which lies above the
      // other. (Their highest is the 16-bit limit of every number answer, as for the IDs.)
      const dotsOf = (delayMin, delayMax = String(ranges.delay.min + 2)) => {
        const exact = ['', 'n', '', 'y', '31', '31', '31', '31', '31', '31', delayMin, delayMax];
        assert.ok(session.readAnswers(lines(...exact)).ok && session.begin());
        while (!session.continueFor(1000)) { /* the whole search */ }
        return session.dots();
      };
      assert.strictEqual(dotsOf(String(ranges.delay.min)), walkDots);
      assert.strictEqual(dotsOf(String(ranges.delay.min - 1)), 0);
      // The low 16 bits a searched seed may have: the last of them lies above a minimum one below
      // it, and none above the last.
      const widest = String(ranges.delay.max);
      assert.strictEqual(dotsOf(String(ranges.candidateDelay.max - 1), widest), walkDots);
      assert.strictEqual(dotsOf(String(ranges.candidateDelay.max), widest), 0);

      // A seed whose hour byte is the highest hour, in the first and the last year, has a listing;
      // one hour more, or a year outside, is refused.
      const seed = (hour) => ((hour << 16) | 0x0300).toString(16).padStart(8, '0');
      for (const year of [ranges.year.min, ranges.year.max]) {
        assert.ok(session.clockReport(seed(ranges.hour.max), year).ok, year);
        assert.strictEqual(session.clockReport(seed(ranges.hour.max + 1), year).ok, false);
      }
      for (const year of [ranges.year.min - 1, ranges.year.max + 1]) {
        assert.strictEqual(session.clockReport(seed(ranges.hour.max), year).ok, false, year);
      }
    });

    test('answers that end early or run over are no pass of the dialogue', () => {
      const whole = cases[0].answers;
      assert.strictEqual(session.readAnswers(whole).ok, true);
      // Without its last answer line.
      assert.strictEqual(session.readAnswers(whole.slice(0, whole.lastIndexOf('\n', whole.length - 2) + 1)).ok, false);
      assert.strictEqual(session.readAnswers(whole + '\n').ok, false);
      assert.strictEqual(session.begin(), false, 'nothing to search after refused answers');
    });
  });
}
