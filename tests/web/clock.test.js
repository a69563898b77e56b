// The clock's functions in the page's WebAssembly module under Node against tarvex-time --csv on
// the same inputs: the dates of a seed in a year, the times of a date, the seed of a moment, the
// nearby seeds, the fits of a saw, the timer's plan and a seed's own spreads, and the same reason
// for every refusal.
// Run: node --test tests/web/ (after scripts/build-web.sh and the native build).
'use strict';
const assert = require('node:assert');
const { describe, test, before } = require('node:test');
const { loadWasm, runTime } = require('./support.js');

// The reason tarvex-time gives on its one error line.
const reasonOf = (run) => {
  assert.strictEqual(run.status, 2, run.out);
  assert.match(run.err, /^tarvex-time: .*\n$/);
  return run.err.slice('tarvex-time: '.length, -1);
};

const csvOfNearby = (rows) => 'seed,date,time,delay,delay_offset,second_offset,calls,tosses\n' +
  rows.map((r) => [r.seed, r.date, r.time, r.delay, r.delayOffset, r.secondOffset, r.calls, r.tosses].join(',') + '\n').join('');

// The --at arguments of a plan, and the module's arguments for the same.
const plans = {
  y2027: { date: '2027-01-21', time: '05:57:57', delay: '624' },
  newYear: { date: '2027-12-31', time: '23:59:30', delay: '700' },
  end: { date: '2099-12-31', time: '23:59:00', delay: '65436' },
};
const atArgs = (p) => ['--at', p.date, p.time, p.delay];

describe('the clock in the module against tarvex-time', () => {
  let call;
  let module;
  before(async () => {
    module = await loadWasm('baseline');
    call = (name, ...args) => JSON.parse(module.ccall(name, 'string', args.map(() => 'string'), args.map(String)));
  });

  test('the dates of a seed in a year, each with every minute:second of its sum', () => {
    for (const [seed, year] of [['8705028b', 2027], ['0x3A0C0400', 2028], ['ff17015e', 2099], ['00050005', 2027]]) {
      const native = runTime(['--csv', seed, String(year)]);
      const reply = call('tarvex_clock_dates', seed, year);
      assert.ok(reply.ok, reply.error);
      let csv = 'date,hour,minute,second,delay\n';
      for (const { date, sum } of reply.dates) {
        for (let minute = Math.max(0, sum - 59); minute <= Math.min(59, sum); minute++) {
          csv += `${date},${reply.hour},${minute},${sum - minute},${reply.delay}\n`;
        }
      }
      assert.strictEqual(csv, native.out, seed);
      assert.strictEqual(reply.note === undefined ? '' : `tarvex-time: ${reply.note}\n`, native.err, seed);
      assert.strictEqual(reply.delay === null, native.status === 1, seed);
    }
  });

  test('the times of a date, in full', () => {
    for (const [seed, date] of [['8705028b', '2027-01-21'], ['3c05028b', '2027-01-01'], ['8705028b', '2027-01-01'],
                                ['00050005', '2027-01-21'], ['3a0c0400', '2028-02-29']]) {
      const native = runTime(['--csv', seed, '--date', date]);
      const reply = call('tarvex_clock_times', seed, date);
      assert.ok(reply.ok, reply.error);
      const csv = 'date,hour,minute,second,delay\n' + reply.times.map((t) =>
        `${date},${reply.hour},${Number(t.slice(3, 5))},${Number(t.slice(6, 8))},${reply.delay}\n`).join('');
      assert.strictEqual(csv, native.out, seed + ' ' + date);
      assert.ok(reply.times.every((t) => t.startsWith(String(reply.hour).padStart(2, '0') + ':')));
      assert.strictEqual(reply.note === undefined ? '' : `tarvex-time: ${reply.note}\n`, native.err);
    }
  });

  test('the seed of a moment and the nearby seeds, with the checks of either game or both', () => {
    const cases = [
      { plan: plans.y2027, reach: '', game: '', checks: '', roamers: '' },
      { plan: plans.y2027, reach: '5,1', game: '', checks: '', roamers: '' },
      { plan: plans.y2027, reach: '20,60', game: '', checks: '20', roamers: '' },
      { plan: plans.newYear, reach: '2,45', game: 'k', checks: '37', roamers: '3' },
      { plan: plans.end, reach: '3,90', game: 'j', checks: '100', roamers: '' },
    ];
    for (const c of cases) {
      const args = ['--csv', ...atArgs(c.plan)];
      if (c.reach) args.push('--near', c.reach);
      if (c.game) args.push('--game', c.game);
      if (c.checks) args.push('--checks', c.checks);
      if (c.roamers) args.push('--roamers', c.roamers);
      const native = runTime(args);
      assert.strictEqual(native.status, 0, native.err);
      const reply = call('tarvex_clock_nearby', c.plan.date, c.plan.time, c.plan.delay, c.reach, c.game, c.checks, c.roamers);
      assert.ok(reply.ok, reply.error);
      assert.strictEqual(csvOfNearby(reply.rows), native.out, args.join(' '));
      assert.deepStrictEqual(reply.rows.filter((r) => r.planned).map((r) => r.seed), [reply.seed]);
      // The reach to look at next is the one a saw that fits nothing names.
      const none = call('tarvex_clock_saw', c.plan.date, c.plan.time, c.plan.delay, c.reach || '0,0', '', '', '',
                        'P'.repeat(100), '');
      assert.deepStrictEqual(reply.wider, none.wider, args.join(' '));
    }
    const widest = call('tarvex_clock_nearby', plans.y2027.date, plans.y2027.time, plans.y2027.delay, '100,120', 'k', '1', '');
    assert.deepStrictEqual([widest.reach, widest.wider], [{ delays: 100, seconds: 120 }, null]);
  });

  test('a saw: one fit with its words and the next calibration, several, and none', () => {
    const cases = [
      { saw: 'p k, e p', reach: '', game: '', calibration: '3,-250' },
      { saw: 'PKE', reach: '', game: 'k', calibration: '' },
      { saw: 'h t h', reach: '3,2', game: '', calibration: '' },
      { saw: 'PPEKKEEEKEKE', reach: '0,59', game: '', calibration: '' },
      { saw: 'PPPPPPPPPPPP', reach: '', game: '', calibration: '' },
      { saw: 'PPPPPPPPPPPP', reach: '100,120', game: '', calibration: '' },
    ];
    for (const c of cases) {
      const args = [...atArgs(plans.y2027), '--saw', c.saw];
      if (c.reach) args.push('--near', c.reach);
      if (c.game) args.push('--game', c.game);
      if (c.calibration) args.push('--calibrate', c.calibration);
      const native = runTime([...args, '--csv']);
      const readable = runTime(args);
      const reply = call('tarvex_clock_saw', plans.y2027.date, plans.y2027.time, plans.y2027.delay, c.reach, c.game, '',
                         '', c.saw, c.calibration);
      assert.ok(reply.ok, reply.error);
      assert.strictEqual(reply.letters, c.saw.replace(/[ ,]/g, '').toUpperCase());
      assert.strictEqual(csvOfNearby(reply.fits), native.out, c.saw);
      assert.strictEqual(native.status, reply.fits.length === 0 ? 1 : 0);
      assert.strictEqual(readable.status, native.status);
      if (reply.fits.length === 1) {
        assert.ok(readable.out.includes(`\n${reply.hit}.\n`), readable.out);
        assert.ok(reply.hit.endsWith(': ' + reply.fits[0].words));
        assert.ok(readable.out.endsWith(
          `\nFor the next plan: --calibrate ${reply.calibration.frames},${reply.calibration.milliseconds}\n`));
      } else {
        assert.strictEqual(reply.hit, null);
        assert.strictEqual(reply.calibration, null);
      }
      if (reply.moreChecks !== null) {
        assert.match(readable.out, new RegExp(`\\n${reply.moreChecks} more checks? tells? them apart\\.\\n$`));
      }
      if (reply.wider !== null) {
        assert.ok(readable.out.endsWith(`Try a wider reach: --near ${reply.wider.delays},${reply.wider.seconds}.\n`));
      } else if (reply.fits.length === 0) {
        assert.ok(readable.out.includes('even at the widest reach'));
      }
    }
  });

  test('the timer\'s plan', () => {
    const cases = [
      { plan: plans.y2027, calibration: '', minimum: '' },
      { plan: plans.y2027, calibration: '-2,250', minimum: '60000' },
      { plan: { date: '2028-01-01', time: '00:00:05', delay: '624' }, calibration: '', minimum: '' },
      { plan: plans.y2027, calibration: '-65535,3600000', minimum: '3600000' },
    ];
    for (const c of cases) {
      const args = ['--csv', ...atArgs(c.plan), '--plan'];
      if (c.calibration) args.push('--calibrate', c.calibration);
      if (c.minimum) args.push('--min-first', c.minimum);
      const native = runTime(args);
      const reply = call('tarvex_clock_plan', c.plan.date, c.plan.time, c.plan.delay, c.calibration, c.minimum);
      assert.ok(reply.ok, reply.error);
      assert.strictEqual(`clock,minutes_before,phase1_ms,phase2_ms\n${reply.clock},${reply.minutesBefore},` +
                         `${reply.phase1Ms},${reply.phase2Ms}\n`, native.out);
    }
  });

  test('every refusal gives tarvex-time\'s reason', () => {
    const p = plans.y2027;
    const cases = [
      [['tarvex_clock_report', '12345', '2027'], ['12345', '2027']],
      [['tarvex_clock_report', '07180000', '2027'], ['07180000', '2027']],
      [['tarvex_clock_report', '8705028b', '1999'], ['8705028b', '1999']],
      [['tarvex_clock_dates', '8705028b', '2100'], ['8705028b', '2100']],
      [['tarvex_clock_times', '8705028b', '2027-02-29'], ['8705028b', '--date', '2027-02-29']],
      [['tarvex_clock_nearby', '2027-13-01', p.time, p.delay, '', '', '', ''], ['--at', '2027-13-01', p.time, p.delay]],
      [['tarvex_clock_nearby', p.date, '24:00:00', p.delay, '', '', '', ''], ['--at', p.date, '24:00:00', p.delay]],
      [['tarvex_clock_nearby', '2050-01-01', p.time, '65500', '', '', '', ''], ['--at', '2050-01-01', p.time, '65500']],
      [['tarvex_clock_nearby', p.date, p.time, p.delay, '101,0', '', '', ''], [...atArgs(p), '--near', '101,0']],
      [['tarvex_clock_nearby', p.date, p.time, p.delay, '', 'x', '', ''], [...atArgs(p), '--game', 'x']],
      [['tarvex_clock_nearby', p.date, p.time, p.delay, '', '', '0', ''], [...atArgs(p), '--checks', '0']],
      [['tarvex_clock_nearby', p.date, p.time, p.delay, '', '', '', '4'], [...atArgs(p), '--roamers', '4']],
      [['tarvex_clock_saw', p.date, p.time, p.delay, '', '', '', '', 'HE', ''], [...atArgs(p), '--saw', 'HE']],
      [['tarvex_clock_saw', p.date, p.time, p.delay, '', 'k', '', '', 'HT', ''], [...atArgs(p), '--game', 'k', '--saw', 'HT']],
      [['tarvex_clock_saw', p.date, p.time, p.delay, '', '', '', '', 'H'.repeat(101), ''], [...atArgs(p), '--saw', 'H'.repeat(101)]],
      [['tarvex_clock_saw', p.date, p.time, p.delay, '', '', '', '', 'HT', '1'], [...atArgs(p), '--saw', 'HT', '--calibrate', '1']],
      [['tarvex_clock_plan', p.date, p.time, p.delay, '624,0', ''], [...atArgs(p), '--plan', '--calibrate', '624,0']],
      [['tarvex_clock_plan', p.date, p.time, p.delay, '', '3600001'], [...atArgs(p), '--plan', '--min-first', '3600001']],
      [['tarvex_clock_plan', '2000-01-01', '00:00:05', p.delay, '', ''], ['--at', '2000-01-01', '00:00:05', p.delay, '--plan']],
    ];
    for (const [[name, ...args], native] of cases) {
      const reply = call(name, ...args);
      assert.strictEqual(reply.ok, false, name);
      assert.strictEqual(reply.error, reasonOf(runTime(native)), native.join(' '));
    }
  });

  test('each value of a plan checked alone, as tarvex-time checks it', () => {
    const p = plans.y2027;
    const cases = [
      ['seed', '12345', ['12345', '2027']],
      ['seed', '07180000', ['07180000', '2027']],
      ['year', '1999', ['8705028b', '1999']],
      ['date', '2027-02-29', ['8705028b', '--date', '2027-02-29']],
      ['date', '21.01.2027', ['8705028b', '--date', '21.01.2027']],
      ['time', '24:00:00', ['--at', '2000-01-01', '24:00:00', p.delay]],
      ['time', '5:57:57', ['--at', '2000-01-01', '5:57:57', p.delay]],
      ['game', 'x', [...atArgs(p), '--game', 'x']],
      ['roamers', '4', [...atArgs(p), '--roamers', '4']],
    ];
    for (const [what, text, native] of cases) {
      const reply = call('tarvex_clock_check', what, text);
      assert.strictEqual(reply.ok, false, what + ' ' + text);
      assert.strictEqual(reply.error, reasonOf(runTime(native)), native.join(' '));
    }
    for (const [what, text] of [['seed', '0x8705028B'], ['year', '2099'], ['date', '2028-02-29'], ['time', '23:59:59'],
                                ['game', 'K'], ['roamers', '3']]) {
      assert.deepStrictEqual(call('tarvex_clock_check', what, text), { ok: true }, what + ' ' + text);
    }
    assert.strictEqual(call('tarvex_clock_check', 'delay', '624').ok, false);
  });

  test('the delay of a seed in a year, for each row of the page\'s table', () => {
    const delayIn = (seed, year) => module._tarvex_clock_delay_in_year(seed, year);
    for (const [seed, year] of [['8705028b', 2027], ['8705028b', 2099], ['00050005', 2004], ['00050005', 2005],
                                ['00050005', 2006], ['ff17ffff', 2000]]) {
      const reply = call('tarvex_clock_dates', seed, year);
      assert.strictEqual(delayIn(parseInt(seed, 16), year), reply.delay === null ? -1 : reply.delay, seed + ' ' + year);
    }
    assert.strictEqual(delayIn(0x8705028b, 1999), -1);
    assert.strictEqual(delayIn(0x8705028b, 2100), -1);
  });

  test('a seed\'s own spreads by each method, filtered by a search\'s answers, shiny for its IDs', () => {
    // The module's rows as tarvex-time --csv writes them.
    const csvOf = (reply, drawn) => (drawn ? 'seed,draw_frame,pid_frame,' : 'seed,frame,') +
      'pid,nature,ability,hp,atk,def,spa,spd,spe,hidden_power,power,shiny\n' +
      reply.rows.map((r) => [reply.seed, r.frame, ...(drawn ? [r.pidFrame] : []), r.pid, r.nature, r.ability,
                             r.hp, r.atk, r.def, r.spa, r.spd, r.spe, r.hpType, r.hpPower,
                             r.shiny === null ? '' : r.shiny ? 1 : 0].join(',') + '\n').join('');
    // The dialogue's answers: nature, shiny (with IDs), Hidden Power minimum (with type), exact,
    // six IVs, two delays.
    const answers = (...lines) => lines.join('\n') + '\n';
    const open = answers('', 'n', '', 'n', '', '', '', '', '', '', '', '');
    const cases = [
      [['8705028b', '', '', '100', ''], ['--spreads', '100']],
      [['0x87050289', '1', '', '10000', ''], ['--spreads', '10000']],
      [['87050289', 'k', '', '300', ''], ['--spreads', '300', '--game', 'k']],
      [['87050289', 'J', 'Timid', '300', ''], ['--spreads', '300', '--game', 'j', '--synch', 'timid']],
      [['87050289', 'k', 'bashful', '1', ''], ['--spreads', '1', '--game', 'k', '--synch', 'bashful']],
      // The search's own tests: nature, IV minimums, Hidden Power type and power.
      [['87050289', '', '', '10000', answers('timid', 'n', '', 'n', '20', '', '', '', '', '25', '', '')],
       ['--spreads', '10000', '--nature', 'timid', '--min-ivs', '20,0,0,0,0,25']],
      [['87050289', 'k', '', '10000', answers('', 'n', '50', 'ICE', 'n', '', '', '', '', '', '', '', '')],
       ['--spreads', '10000', '--game', 'k', '--hp', 'ice,50']],
      // Open criteria filter nothing.
      [['8705028b', '', '', '50', open], ['--spreads', '50']],
    ];
    for (const [args, timeArgs] of cases) {
      const reply = call('tarvex_seed_spreads', ...args);
      assert.ok(reply.ok, reply.error);
      const seed = args[0].replace(/^0x/, '');
      const native = runTime(['--csv', seed, ...timeArgs]);
      assert.ok(native.status <= 1, native.err);
      assert.strictEqual(csvOf(reply, args[1] !== '' && args[1] !== '1'), native.out, args.join(' '));
      assert.strictEqual(reply.filtered, args[4] !== '');
    }
    // Shiny criteria keep the shiny spreads for their IDs, as tarvex-time marks them.
    // IDs that make the first draw's spread shiny, so that there is one.
    const idsOf = (seed) => {
      const pid = parseInt(call('tarvex_seed_spreads', seed, 'k', '', '1', '').rows[0].pid, 16);
      return [String((pid >>> 16) ^ (pid & 0xffff) ^ 4242), '4242'];
    };
    for (const [seed, tid, sid] of [['8705028b', ...idsOf('8705028b')], ['87050289', ...idsOf('87050289')]]) {
      const shiny = call('tarvex_seed_spreads', seed, 'k', '', '10000',
                         answers('', 'y', tid, sid, '', 'n', '', '', '', '', '', '', '', ''));
      const marked = runTime(['--csv', seed, '--spreads', '10000', '--game', 'k', '--tid', tid, '--sid', sid]).out
        .split('\n').filter((line, i) => i === 0 || line.endsWith(',1')).join('\n') + '\n';
      assert.strictEqual(csvOf(shiny, true), marked, seed);
      assert.ok(shiny.rows.length > 0 && shiny.rows.every((r) => r.shiny === true), seed);
    }
    // Each refusal as tarvex-time words it.
    for (const [args, timeArgs] of [
      [['8705028g', '', '', '10', ''], ['8705028g', '--spreads', '10']],
      [['8705028b', '', '', '0', ''], ['8705028b', '--spreads', '0']],
      [['8705028b', '', '', '10001', ''], ['8705028b', '--spreads', '10001']],
      [['8705028b', 'k', 'timidd', '10', ''], ['8705028b', '--spreads', '10', '--game', 'k', '--synch', 'timidd']],
      [['8705028b', 'x', '', '10', ''], ['8705028b', '--spreads', '10', '--game', 'x']],
    ]) {
      const reply = call('tarvex_seed_spreads', ...args);
      assert.strictEqual(reply.ok, false, args.join(' '));
      assert.strictEqual(reply.error, reasonOf(runTime(timeArgs)), args.join(' '));
    }
    assert.strictEqual(call('tarvex_seed_spreads', '8705028b', '', 'timid', '10', '').ok, false, 'Method 1 has no synch');
    assert.strictEqual(call('tarvex_seed_spreads', '8705028b', '', '', '10', 'timid\n').ok, false, 'not one pass');
  });

  test('the facts the page\'s fields need', () => {
    const described = call('tarvex_describe');
    const facts = described.clock;
    assert.deepStrictEqual(described.ranges.year, { min: 2000, max: 2099 });
    assert.deepStrictEqual(facts.games.map((g) => [g.code, g.letters, g.column]),
                           [['j', 'TH', 'tosses'], ['k', 'EKP', 'calls']]);
    assert.deepStrictEqual(facts.reach, { delays: 100, seconds: 120 });
    // The limits are the ones tarvex-time refuses past.
    assert.match(reasonOf(runTime([...atArgs(plans.y2027), '--checks', String(facts.checks.max + 1)])), /give 1 to 100$/);
    const plan = call('tarvex_clock_plan', plans.y2027.date, plans.y2027.time, plans.y2027.delay, '', '');
    assert.strictEqual(plan.phase2Ms, Math.round(624 * 1000 * facts.frameRate.denominator / facts.frameRate.numerator));
    assert.strictEqual(plan.phase1Ms, facts.minFirstMs.default + 37070);
  });
});
