// A new game's IDs in the page's WebAssembly modules under Node against tarvex-time on the same
// inputs: the ID search in slices (byte for byte the --csv rows), the nearby seeds with their
// IDs, the fits of a trainer ID seen, the secret IDs, and the same reason for every refusal,
// named by its field.
// Run: node --test tests/web/ (after scripts/build-web.sh and the native build).
'use strict';
const assert = require('node:assert');
const { describe, test, before } = require('node:test');
const { loadModule, runTime } = require('./support.js');

const reasonOf = (run) => {
  assert.strictEqual(run.status, 2, run.out);
  return run.err.replace(/^tarvex-time: /, '').replace(/\n$/, '');
};

// The search run to its end in slices of a few milliseconds, as the worker runs it.
function searchAll(ids, args) {
  const started = ids.begin(...args);
  assert.ok(started.ok, JSON.stringify(started));
  let slices = 0;
  while (!ids.continueFor(2)) slices += 1;
  assert.strictEqual(ids.delaysDone(), started.delays);
  return { rows: ids.rows(1 << 30), slices };
}

const csvOf = (rows) => 'seed,hour,delay,tid,sid\n' +
  rows.map((r) => [r.seed, r.hour, r.delay, r.tid, r.sid].join(',') + '\n').join('');

for (const build of ['simd128', 'baseline']) {
  describe('a new game\'s IDs in the ' + build + ' module against tarvex-time', () => {
    let ids;
    before(async () => { ids = (await loadModule(build)).ids; });

    test('the search, in slices, lists the program\'s rows for each kind of wish', () => {
      for (const [tid, pids, more] of [['', '3f6a3d8a', []], ['25134', '', ['--tid', '25134']],
                                       ['25134', '3f6a3d8a', ['--tid', '25134']],
                                       ['', '3f6a3d8a, 3f6a3d89', ['--shiny', '3f6a3d89']]]) {
        const { rows } = searchAll(ids, ['2027', '5000', '5100', tid, pids]);
        const shiny = pids === '' ? [] : ['--shiny', '3f6a3d8a'];
        const native = runTime(['--ids', '2027', '5000-5100', ...shiny, ...more, '--csv']);
        assert.strictEqual(csvOf(rows.rows), native.out, tid + ' ' + pids);
        assert.strictEqual(rows.count, rows.rows.length);
      }
      // The worked example: 80 seeds, the first 500 rows at most.
      const { rows, slices } = searchAll(ids, ['2027', '5000', '5100', '', '3f6a3d8a']);
      assert.strictEqual(rows.count, 80);
      assert.ok(slices >= 0);
      assert.strictEqual(ids.rows(5).rows.length, 5);
      assert.strictEqual(ids.rows(5).count, 80);
    });

    test('Cancel leaves no search', () => {
      ids.begin('2027', '0', '65508', '', '3f6a3d8a');
      assert.strictEqual(ids.continueFor(1), false);
      ids.cancel();
      assert.strictEqual(ids.count(), 0);
      assert.strictEqual(ids.continueFor(1), true);
    });

    test('a new game\'s nearby seeds and the trainer ID seen, as tarvex-time --ids gives them', () => {
      const at = ['--at', '2027-01-22', '09:59:59', '5000', '--ids'];
      const nearby = ids.nearby('2027-01-22', '09:59:59', '5000', '2,1');
      const csv = 'seed,date,time,delay,delay_offset,second_offset,tid,sid\n' + nearby.rows.map((r) =>
        [r.seed, r.date, r.time, r.delay, r.delayOffset, r.secondOffset, r.tid, r.sid].join(',') + '\n').join('');
      assert.strictEqual(csv, runTime([...at, '--near', '2,1', '--csv']).out);
      const fit = ids.seen('2027-01-22', '09:59:59', '5000', '', '16649', '-2,100');
      assert.strictEqual(fit.fits.length, 1);
      assert.strictEqual(fit.hit, 'You hit delay 5001 at 09:59:59: 1 delay late, on the second');
      assert.deepStrictEqual(fit.calibration, { frames: -1, milliseconds: 100 });
      const none = ids.seen('2027-01-22', '09:59:59', '5000', '', '1', '');
      assert.strictEqual(none.fits.length, 0);
      assert.deepStrictEqual(none.wider, { delays: 10, seconds: 2 });
      assert.strictEqual(none.nearby, 33);
    });

    test('the secret IDs of one shiny and of two', () => {
      for (const pids of [['3f6a3d8a'], ['3f6a3d8a', '0x3F6A3D8C'], ['3f6a3d8a', '3f6a3d86']]) {
        const reply = ids.sids('25673', pids.join(',\n '));
        const native = runTime(['--sids', '25673', ...pids]);
        assert.strictEqual(reply.sids.map((s) => s + '\n').join(''), native.out, pids.join(' '));
      }
    });

    test('every refusal gives tarvex-time\'s reason, by its field', () => {
      const cases = [
        [['1999', '5000', '6000', '', '3f6a3d8a'], 'year', ['--ids', '1999', '5000-6000', '--shiny', '3f6a3d8a']],
        [['2027', '5000', '65509', '', '3f6a3d8a'], 'delay-max', ['--ids', '2027', '5000-65509', '--shiny', '3f6a3d8a']],
        [['2027', 'x', '6000', '', '3f6a3d8a'], 'delay-min', ['--ids', '2027', 'x-6000', '--shiny', '3f6a3d8a']],
        [['2027', '6000', '5000', '', '3f6a3d8a'], 'delay-max', ['--ids', '2027', '6000-5000', '--shiny', '3f6a3d8a']],
        [['2027', '5000', '6000', '65536', '3f6a3d8a'], 'tid', ['--ids', '2027', '5000-6000', '--tid', '65536']],
        [['2027', '5000', '6000', '', '3f6a3d8'], 'pid', ['--ids', '2027', '5000-6000', '--shiny', '3f6a3d8']],
      ];
      for (const [args, field, native] of cases) {
        const reply = ids.check(...args);
        assert.strictEqual(reply.ok, false, args.join(' '));
        assert.strictEqual(reply.field, field);
        assert.strictEqual(reply.error, reasonOf(runTime(native)));
      }
      assert.strictEqual(ids.check('2027', '5000', '6000', '', '').field, 'pid');
      assert.strictEqual(ids.sids('x', '3f6a3d8a').field, 'sids-tid');
      assert.strictEqual(ids.sids('1', ' , ').field, 'sids-pids');
      assert.strictEqual(ids.seen('2027-01-22', '09:59:59', '5000', '', '70000', '').error,
                         reasonOf(runTime(['--at', '2027-01-22', '09:59:59', '5000', '--ids', '--saw-id', '70000'])));
    });

    test('the facts the section\'s fields need', () => {
      const facts = ids.describe();
      assert.strictEqual(facts.minDelay, 5000);
      assert.strictEqual(facts.defaultLastDelay, 6000);
      assert.deepStrictEqual(facts.id, { min: 0, max: 65535 });
      assert.strictEqual(facts.seedsPerDelay, 256 * 24);
      assert.strictEqual(facts.kernel, build === 'simd128' ? 'simd128' : 'portable');
    });
  });
}
