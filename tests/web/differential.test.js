// The page's WebAssembly module under Node against the native program: the same answers give the
// same console text and both result files byte for byte, with the module built with the SIMD128
// kernel and without it (the page's fallback). Run: node --test tests/web/ (after
// scripts/build-web.sh and the native build).
'use strict';
const assert = require('node:assert');
const { describe, test, before } = require('node:test');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { loadModule, runNative, sameBytes, nativeDir } = require('./support.js');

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
      session = await loadModule('tarvex-' + kernel);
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

    test('describe gives the engines and the default delays', () => {
      const described = session.describe();
      assert.deepStrictEqual(described.delays, { min: 595, max: 735 });
      assert.deepStrictEqual([...described.engines].sort(), ['fast', 'ivpairs', 'pidpairs', 'plain']);
      for (const engine of described.engines) assert.ok(session.readAnswers(cases[4].answers).ok && session.begin(engine));
      assert.strictEqual(session.begin('nosuch'), false);
      session.cancel();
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
