// The page in headless Chromium, driven by its element ids as a player would use it: after the
// try: the nearby seeds, the fits and Calibrate as tarvex-time gives them in both game kinds,
// the next step in view, and its spreads. Run: node --test tests/web/try.test.js
'use strict';
const assert = require('node:assert');
const path = require('node:path');
const { test } = require('node:test');
const { launch } = require('./chromium.js');
const {
  pageSuite, runTime, shots, js, readmePlan, planQuery, timeCsv, csvRows, threeIvs,
} = require('./page_support.js');

pageSuite('the page in Chromium: try', launch, ({ withPage, native, wide }) => {
  test('the nearby seeds, the fits of what the game showed and Calibrate, as tarvex-time gives them, in both game ' +
       'kinds', async () => {
    await withPage({ ...wide, query: planQuery({ ...readmePlan, roamers: '2' }) }, async (d) => {
      await d.ready();
      await d.settled();
      const at = ['--at', readmePlan.date, readmePlan.time, '624'];
      assert.strictEqual(await d.value('plan-delay'), '624');
      assert.strictEqual(await d.nearbyCsv(), timeCsv([...at, '--near', '5,1', '--game', 'k', '--roamers', '2']));
      // Wider on request: the reach tarvex-time names next.
      const wider = /--near ([0-9]+,[0-9]+)/.exec(runTime([...at, '--near', '5,1', '--saw', 'PPPPPPPPPPPP']).out)[1];
      await d.page.click('#nearby-wider');
      await d.settled();
      assert.strictEqual(await d.nearbyCsv(), timeCsv([...at, '--near', wider, '--game', 'k', '--roamers', '2']));
      // The roamers corrected after the try: the same try, looked at as far.
      await d.choose('plan-roamers', '0');
      await d.settled();
      const near = ['--near', wider, '--game', 'k'];
      assert.strictEqual(await d.nearbyCsv(), timeCsv([...at, ...near]));

      // The letters of the README's try, by the buttons: one fit, its words, and Calibrate.
      assert.deepStrictEqual(await d.page.evaluate(`[...document.querySelectorAll('#saw-letters button')]
        .map((b) => b.textContent)`), ['E', 'K', 'P']);
      await d.saw('PKEP');
      assert.strictEqual(await d.value('saw'), 'P K E P');
      assert.strictEqual(await d.nearbyCsv(), timeCsv([...at, ...near, '--saw', 'PKEP']));
      const told = runTime([...at, ...near, '--saw', 'PKEP']).out;
      const hit = /\n(You hit .*\.)\n/.exec(told)[1];
      assert.strictEqual((await d.text('saw-result')).split('.')[0] + '.', hit);
      const next = /--calibrate (-?[0-9]+),(-?[0-9]+)/.exec(told);
      await d.page.screenshot(path.join(shots, 'wide-one-fit.png'));
      await d.page.click('#calibrate');
      await d.settled();
      assert.deepStrictEqual([await d.value('calibration-delay'), await d.value('calibration-second')], [next[1], next[2]]);
      const calibrated = csvRows(timeCsv([...at, '--plan', '--calibrate', next[1] + ',' + next[2]]))[0];
      assert.deepStrictEqual([await d.value('plan-phase1'), await d.value('plan-phase2')], [calibrated[2], calibrated[3]]);
      // The try stays as it was: its letters, its fit and its words; Calibrate has nothing to add.
      assert.strictEqual(await d.value('saw'), 'P K E P');
      assert.strictEqual(await d.nearbyCsv(), timeCsv([...at, ...near, '--saw', 'PKEP']));
      assert.strictEqual(await d.text('saw-result'), hit + `Your calibration is ${next[1]} frames and ${next[2]} ms, ` +
                         'as this try asks.');
      assert.strictEqual(await d.page.evaluate(`document.getElementById('calibrate').disabled`), true);
      assert.strictEqual(new URL(await d.page.evaluate('window.location.href')).search,
                         planQuery(readmePlan), 'the calibration stays out of the link');

      // Several fits and how many more checks tell them apart; none, and where to look next.
      await d.page.click('#saw-clear');
      await d.saw('P');
      assert.strictEqual(await d.nearbyCsv(), timeCsv([...at, ...near, '--saw', 'P']));
      const apart = /\n([0-9]+) more checks? tells? them apart\.\n$/.exec(runTime([...at, ...near, '--saw', 'P']).out);
      assert.ok(apart, 'several seeds fit');
      assert.match(await d.text('saw-result'), new RegExp(`${apart[1]} more phone answers? tells? them apart`));
      await d.page.type('#saw', 'PPPPPPPPPPPP');
      await d.settled();
      assert.strictEqual(await d.nearbyCsv(), timeCsv([...at, ...near, '--saw', 'PPPPPPPPPPPP']));
      assert.match(await d.text('saw-result'), /^No seed within .* fits the 12 phone answers seen: look wider\.$/);
      assert.ok(await d.shown('nearby-wider'));
      // A letter of the other game, or any other character, is kept out as it is typed, and named.
      await d.page.type('#saw', 'PKH');
      await d.settled();
      assert.strictEqual(await d.value('saw'), 'PK');
      assert.strictEqual(await d.text('saw-error'), '\'H\' is no phone answer: E, K or P.');
      await d.page.type('#saw', 'pkhx1 ,e');
      assert.strictEqual(await d.value('saw'), 'pk ,e');
      await d.page.type('#saw', 'pk1');
      await d.settled();
      assert.strictEqual(await d.text('saw-error'), '\'1\' is no phone answer: E, K or P.');
      assert.strictEqual(await d.nearbyCsv(), timeCsv([...at, ...near, '--saw', 'PK']));

      // The coin tosses of a Method J game: their own table, letters and calibration.
      await d.choose('plan-game', 'j');
      await d.settled();
      assert.strictEqual(await d.nearbyCsv(), timeCsv([...at, '--near', '5,1', '--game', 'j']));
      assert.deepStrictEqual(await d.page.evaluate(`[...document.querySelectorAll('#saw-letters button')]
        .map((b) => b.textContent)`), ['H', 'T']);
      assert.deepStrictEqual([await d.value('calibration-delay'), await d.value('calibration-second')], ['0', '0']);
      assert.deepStrictEqual([await d.value('plan-phase1'), await d.value('plan-phase2')],
                             csvRows(timeCsv([...at, '--plan']))[0].slice(2));
      // Kept in the browser per game kind.
      await d.page.reload();
      await d.ready();
      await d.settled();
      assert.strictEqual(await d.value('plan-game'), 'j');
      await d.choose('plan-game', 'k');
      await d.settled();
      assert.deepStrictEqual([await d.value('calibration-delay'), await d.value('calibration-second')], [next[1], next[2]]);
      // The page as released: no controlled clock, the browser's own audio.
      assert.strictEqual(await d.page.evaluate(`typeof controlledClock`), 'undefined');
      assert.match(await d.page.evaluate(`String(AudioContext)`), /\[native code\]/);
    });
  });

  test('the next step in view at 390 x 844 and 1280 x 900: the timer with Start for a chosen time, the seed hit\'s ' +
       'spreads, the new phases after Calibrate, the plan for a chosen row; the nearby seeds\' columns; the wait',
  async () => {
    const at = ['--at', readmePlan.date, readmePlan.time, '624'];
    const told = csvRows(timeCsv([...at, '--game', 'k', '--saw', 'PKEP']));
    assert.strictEqual(told.length, 1, 'one fit');
    const hit = told[0][0];
    for (const size of [{ width: 390, height: 844 }, wide]) {
      const { time, ...noTime } = readmePlan;
      await withPage({ ...size, query: planQuery(noTime) }, async (d) => {
        const where = ' at ' + size.width + ' px';
        const box = (selector) => d.page.evaluate(`(() => {
          const r = document.querySelector(${js(selector)}).getBoundingClientRect();
          return { top: r.top, bottom: r.bottom, left: r.left, right: r.right, height: innerHeight, width: innerWidth };
        })()`);
        const inView = async (selector, what) => {
          const b = await box(selector);
          assert.ok(b.top >= 0 && b.bottom <= b.height, `${what}${where}: ${b.top} to ${b.bottom} of ${b.height}`);
        };
        await d.ready();
        await d.settled();
        // The summary's time is the wait from the press of Search, never less than the engine's.
        await d.search(threeIvs);
        const waited = Number(await d.value('search-time'));
        const engine = Number(await d.value('engine-time'));
        assert.ok(waited >= engine, `waited ${waited} ms, the engine ${engine} ms`);
        assert.strictEqual(await d.shown('engine-time-words'), waited - engine >= 100);

        // A time chosen: the timer, Start included, on the screen.
        await d.page.evaluate('window.scrollTo(0, 0)');
        await d.choose('plan-time', time);
        await d.settled();
        await inView('#plan-steps li:first-child', 'the plan\'s first step after a time is chosen');
        await inView('#timer-start', 'Start after a time is chosen');
        assert.strictEqual(await d.page.evaluate(`document.getElementById('plan-times-box').open`), false,
                           'the other times folded');

        // One fit: the seed hit's first 100 frames by the Method K draw, as tarvex-time lists them.
        await d.saw('PKEP');
        const spreads = () => d.page.evaluate(`[...document.querySelectorAll('#fit-spreads tbody tr')].map((tr) =>
          [tr.dataset.frame, ...[...tr.cells].map((c) => c.textContent)])`);
        const listed = csvRows(timeCsv([hit, '--spreads', '100', '--game', 'k']));
        const shown = await spreads();
        assert.strictEqual(shown.length, 100);
        await d.page.evaluate(`document.getElementById('saw-result').scrollIntoView({ block: 'start' })`);
        await d.page.screenshot(path.join(shots, `fit-spreads-${size.width}.png`), false);
        const titled = (name) => name.charAt(0) + name.slice(1).toLowerCase();
        // The columns a player decides by first: the frame, the nature, the IVs, the Hidden Power; then
        // the ability, the PID and its call.
        assert.deepStrictEqual(shown, listed.map((r) => [r[1], r[1], titled(r[4]), ...r.slice(6, 12),
                                                         titled(r[12]) + ' ' + r[13], r[5], r[3], r[2]]));
        // The headers apart, and the columns a player decides by (the frame, the nature, the IVs) on
        // the screen.
        const spreadHeads = await d.headers('#fit-spreads');
        assert.ok(spreadHeads.gaps.every((gap) => gap >= 4), `its spreads' headers${where}: ${spreadHeads.gaps}`);
        assert.ok(spreadHeads.rights.slice(0, 8).every((right) => right <= spreadHeads.width),
                  `its spreads' first columns${where}: ${spreadHeads.rights}`);
        // Filtered by the last search's criteria, as tarvex-time filters them.
        await d.page.click('#fit-spreads-filter');
        await d.settled();
        const kept = csvRows(timeCsv([hit, '--spreads', '100', '--game', 'k', '--min-ivs', '31,31,31,0,0,0']));
        assert.deepStrictEqual((await spreads()).map((r) => r[0]), kept.map((r) => r[1]));
        await d.page.click('#fit-spreads-filter');
        await d.settled();

        // The nearby seeds: every column without a scroll of their own at 1280 px; at 390 px the
        // offsets and the checks first, on the screen.
        const nearby = await d.page.evaluate(`(() => { const b = document.getElementById('nearby-box');
          return { scroll: b.scrollWidth, client: b.clientWidth,
                   first: [...document.querySelectorAll('#nearby-head th')].slice(0, 3).map((th) => th.dataset.column) }; })()`);
        assert.deepStrictEqual(nearby.first, ['delay_offset', 'second_offset', 'calls']);
        if (size.width >= 1280) assert.ok(nearby.scroll <= nearby.client, `the nearby table: ${nearby.scroll} in ${nearby.client}`);
        const nearbyHeads = await d.headers('#nearby');
        assert.ok(nearbyHeads.gaps.every((gap) => gap >= 4), `the nearby headers${where}: ${nearbyHeads.gaps}`);
        const third = await box('#nearby-head th:nth-child(3)');
        assert.ok(third.right <= third.width, `the checks' column${where}: right at ${third.right}`);

        // Calibrate: what it changed, the calibration and the new phases beside the old, on the screen;
        // the fit, its words and its spreads stay.
        const phases = async () => [Number(await d.value('plan-phase1')), Number(await d.value('plan-phase2'))];
        const old = await phases();
        const fitWords = await d.text('saw-result');
        await d.page.click('#calibrate');
        await d.settled();
        const now = await phases();
        const ms = (n) => n.toLocaleString('en-US');
        const advice = /--calibrate (-?[0-9]+),(-?[0-9]+)/.exec(runTime([...at, '--game', 'k', '--saw', 'PKEP']).out);
        assert.strictEqual(await d.text('calibration-note'), `Calibrated: 0 frames and 0 ms \u2192 ${advice[1]} frames and ` +
                           `${advice[2]} ms; Phase 1: ${ms(old[0])} \u2192 ${ms(now[0])} ms, ` +
                           `Phase 2: ${ms(old[1])} \u2192 ${ms(now[1])} ms. The next Start uses them.`);
        assert.strictEqual((await spreads()).length, 100, 'its spreads stay');
        assert.strictEqual((await d.text('saw-result')).split('.')[0], fitWords.split('.')[0], 'its fit stays');
        await inView('#calibration-note', 'the new phases');
        await d.page.screenshot(path.join(shots, `next-step-${size.width}.png`));

        // A row chosen: the plan on the screen.
        await d.page.evaluate('window.scrollTo(0, 0)');
        await d.page.click('#result-rows tr:first-child td:first-child');
        await d.settled();
        await inView('#plan-title', 'the plan after a row is chosen');
      });
    }
  });
});
