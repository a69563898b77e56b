// The page in headless Chromium, driven by its element ids as a player would use it: a shiny of
// your own: the ID search, a new game's try and the secret IDs, as tarvex-time gives them. Run:
// node --test tests/web/shiny.test.js
'use strict';
const assert = require('node:assert');
const path = require('node:path');
const { test } = require('node:test');
const { launch } = require('./chromium.js');
const {
  pageSuite, runTime, controlledClockScript, shots, js, readmePlan, planQuery, timeCsv, csvRows,
} = require('./page_support.js');

pageSuite('the page in Chromium: shiny', launch, ({ withPage, native, wide }) => {
  test('a shiny of your own: the ID search\'s count and rows, a chosen seed\'s plan with its nearby IDs, the ' +
       'trainer ID seen and Calibrate, the secret IDs, each refusal by its field, Cancel and the link, as tarvex-time ' +
       'gives them', async () => {
    await withPage(wide, async (d) => {
      await d.ready();
      const reasonOf = (args) => {
        const run = runTime(args);
        assert.strictEqual(run.status, 2, run.out);
        return run.err.replace(/^tarvex-time: /, '').replace(/\n$/, '') + '.';
      };
      // Each refusal at its field, and no search.
      const refusals = [
        [{ year: '2027', pid: '3f6a3d8a', 'delay-min': 'x', 'delay-max': '5100', tid: '' }, 'ids-delay-min',
         ['--ids', '2027', 'x-5100', '--shiny', '3f6a3d8a']],
        [{ year: '2027', pid: '3f6a3d8', 'delay-min': '5000', 'delay-max': '5100', tid: '' }, 'ids-pid',
         ['--ids', '2027', '5000-5100', '--shiny', '3f6a3d8']],
        [{ pid: '3f6a3d8a', tid: '65536' }, 'ids-tid', ['--ids', '2027', '5000-5100', '--tid', '65536']],
        [{ tid: '', 'delay-max': '65509' }, 'ids-delay-max', ['--ids', '2027', '5000-65509', '--shiny', '3f6a3d8a']],
        [{ 'delay-max': '4999' }, 'ids-delay-max', ['--ids', '2027', '5000-4999', '--shiny', '3f6a3d8a']],
      ];
      for (const [values, field, native] of refusals) {
        await d.idsSearch(values);
        assert.strictEqual(await d.text(field + '-error'), reasonOf(native), field);
        assert.strictEqual(await d.page.evaluate(`document.getElementById(${js(field)}).getAttribute('aria-invalid')`), 'true');
        assert.strictEqual(await d.shown('ids-box'), false);
      }

      // The search, shared out between the worker and its helpers: the sentence, and the rows in
      // order as tarvex-time --csv lists them.
      const workers = await d.page.evaluate('Math.min(4, navigator.hardwareConcurrency || 1)');
      await d.page.waitFor(`Number(document.getElementById('ids').dataset.helpers || 0) === ${workers - 1}`, 30000,
                           'the helper workers');
      await d.idsSearch({ 'delay-max': '5100' });
      assert.strictEqual(await d.page.evaluate(`document.getElementById('ids-progress').dataset.parts`), String(workers));
      assert.strictEqual(await d.text('ids-count'), '80 seeds of 2027 with delays 5000 to 5100 give IDs that make ' +
                         '3f6a3d8a shiny.');
      const rows = await d.page.evaluate(`[...document.querySelectorAll('#ids-rows tr')].map((tr) =>
        [tr.dataset.seed, ...[...tr.cells].map((c) => c.textContent)])`);
      const expected = csvRows(timeCsv(['--ids', '2027', '5000-5100', '--shiny', '3f6a3d8a']));
      assert.deepStrictEqual(rows, expected.map((row) => [row[0], ...row]));
      const link = new URLSearchParams(await d.page.evaluate('location.search'));
      assert.deepStrictEqual([link.get('ids-pid'), link.get('ids-year'), link.get('ids-delays'), link.get('ids-tid')],
                             ['3f6a3d8a', '2027', '5000-5100', null]);
      await d.page.screenshot(path.join(shots, 'ids-found.png'));

      // The first seed chosen: its plan, and the nearby seeds with their IDs.
      await d.planFirstIdRow();
      assert.strictEqual(await d.value('plan-seed'), '8c0913a3');
      assert.strictEqual(await d.value('plan-year'), '2027');
      const [date, time] = [await d.value('plan-date'), await d.value('plan-time')];
      const at = ['--at', date, time, '5000', '--ids'];
      const nearby = await d.page.evaluate(`[...document.querySelectorAll('#ids-nearby-rows tr')].map((tr) =>
        [...tr.cells].map((c) => c.textContent))`);
      const nearbyCsv = csvRows(timeCsv([...at, '--near', '5,1']));
      // The table's columns: the IDs (the trainer ID is what the card shows), the offsets, the seed,
      // the delay, the date, the time.
      assert.deepStrictEqual(nearby, nearbyCsv.map((r) => [r[6], r[7], r[4], r[5], r[0], r[3], r[1], r[2]]));
      // The trainer card shows the ID of one delay late: the fit and Calibrate.
      const late = nearbyCsv.find((r) => r[4] === '1' && r[5] === '0');
      await d.page.type('#tid-seen', late[6]);
      await d.page.waitFor(`!document.getElementById('ids-calibrate').disabled`, 10000, 'the fit');
      assert.match(await d.text('tid-seen-result'), new RegExp('^You hit delay 5001 at ' + time +
                   ': 1 delay late, on the second\\.'));
      assert.deepStrictEqual(await d.page.evaluate(`[...document.querySelectorAll('#ids-nearby-rows tr')].map((tr) =>
        tr.dataset.seed)`), [late[0]]);
      await d.page.screenshot(path.join(shots, 'ids-seen.png'));
      await d.page.click('#ids-calibrate');
      await d.settled();
      assert.match(await d.text('plan-calibrated'), /: 1 frames and 0 ms\.$/);
      // A trainer ID no nearby seed gives.
      await d.page.type('#tid-seen', '70000');
      await d.page.waitFor(`document.getElementById('tid-seen-error').textContent !== ''`, 10000);
      assert.strictEqual(await d.text('tid-seen-error'), reasonOf([...at, '--saw-id', '70000']));

      // The secret IDs, as they are typed: one shiny, two, and a refusal.
      await d.page.type('#sids-tid', '25673');
      await d.page.type('#sids-pids', '3f6a3d8a');
      await d.page.waitFor(`document.getElementById('sids-result').textContent !== ''`, 10000);
      assert.strictEqual(await d.text('sids-result'),
                         'Your secret ID is one of 8: ' + runTime(['--sids', '25673', '3f6a3d8a']).out.trim().split('\n')
                           .join(', ') + '.');
      await d.page.type('#sids-pids', '3f6a3d8a,\n3f6a3d86');
      await d.page.waitFor(`document.getElementById('sids-result').textContent.startsWith('No')`, 10000);
      await d.page.type('#sids-pids', '3f6a3d8a 3f6a');
      await d.page.waitFor(`document.getElementById('sids-pids-error').textContent !== ''`, 10000);
      assert.strictEqual(await d.text('sids-pids-error'), reasonOf(['--sids', '25673', '3f6a3d8a', '3f6a']));

      // The whole year's delays, cancelled: the page stays responsive and lists nothing.
      await d.page.type('#ids-delay-min', '0');
      await d.page.type('#ids-delay-max', '65508');
      await d.page.click('#ids-search');
      await d.page.waitFor(`document.getElementById('ids-progress').value > 0`, 30000, 'some progress');
      assert.strictEqual(await d.page.evaluate('1 + 1'), 2);
      await d.page.click('#ids-cancel');
      assert.strictEqual(await d.text('ids-count'), 'Cancelled: no seeds listed.');
      assert.strictEqual(await d.page.evaluate(`document.getElementById('ids-search').disabled`), false);
      assert.strictEqual(await d.shown('ids-progress'), false);

      // The link of the last search started fills the section's fields again.
      const href = await d.page.evaluate('location.href');
      await d.page.goto(href);
      await d.ready();
      await d.page.waitFor(`document.getElementById('ids-delay-min').value === '0'`, 10000, 'the link\'s delays');
      assert.deepStrictEqual(await d.page.evaluate(`['ids-pid', 'ids-year', 'ids-delay-min', 'ids-delay-max', 'ids-tid']
        .map((id) => document.getElementById(id).value)`), ['3f6a3d8a', '2027', '0', '65508', '']);
    });
  });

  test('a link\'s ID search refused on load: every value the module refuses and every name given twice, beside ' +
       'its field', async () => {
    const query = '?ids-pid=3f6a3d8&ids-year=1999&ids-tid=1&ids-tid=2&ids-delays=5000-70000';
    await withPage({ ...wide, query }, async (d) => {
      await d.ready();
      await d.page.waitFor(`document.getElementById('ids-delay-max-error').textContent !== ''`, 10000, 'the refusals');
      const said = (args) => 'The link: ' + runTime(args).err.replace(/^tarvex-time: /, '').replace(/\n$/, '') + '.';
      const expected = {
        'ids-year': said(['8705028b', '1999']),
        'ids-pid': said(['--ids', '2027', '5000-5100', '--shiny', '3f6a3d8']),
        'ids-tid': 'The link gives ids-tid twice, "1" and "2": give it once.',
        // Checked in the page's own year, the link's being refused.
        'ids-delay-max': said(['--ids', String(Math.min(2099, new Date().getFullYear())), '5000-70000', '--shiny',
                               '3f6a3d8a']),
      };
      for (const [id, words] of Object.entries(expected)) {
        assert.strictEqual(await d.text(id + '-error'), words, id);
        assert.strictEqual(await d.page.evaluate(`document.getElementById(${js(id)}).getAttribute('aria-invalid')`), 'true');
      }
      assert.deepStrictEqual(await d.page.evaluate(`['ids-pid', 'ids-delay-min', 'ids-delay-max']
        .map((id) => document.getElementById(id).value)`), ['3f6a3d8', '5000', '70000'], 'the values kept as given');
      await d.page.screenshot(path.join(shots, 'ids-bad-link.png'));
    });
  });

  test('a new game\'s try on a phone: its plan ends with the menu\'s New Game, its try is the trainer ID seen with ' +
       'no game check, nothing of another seed\'s try is left, and its table puts the IDs first', async () => {
    await withPage({ width: 390, height: 844, query: planQuery(readmePlan), beforeLoad: controlledClockScript },
                   async (d) => {
      await d.ready();
      await d.settled();
      assert.strictEqual(await d.text('plan-last-step'), 'press Continue');
      // A Continue's try, calibrated.
      await d.saw('PKEP');
      await d.page.click('#calibrate');
      await d.settled();
      assert.notStrictEqual(await d.text('calibration-note'), '');
      await d.idsSearch({ year: '2027', pid: '3f6a3d8a', 'delay-min': '5000', 'delay-max': '5100' });
      await d.planFirstIdRow();
      assert.strictEqual(await d.text('plan-last-step'), 'start a new game (the menu\'s New Game)');
      for (const id of ['calibration-note', 'saw-result']) assert.strictEqual(await d.text(id), '', id);
      assert.strictEqual(await d.page.evaluate(`document.querySelectorAll('#saw-letters button').length`), 0);
      assert.strictEqual(await d.page.evaluate(`document.getElementById('saw').disabled`), true);
      assert.match(await d.text('saw-hint'), /^This plan times a new game, which shows no check/);
      for (const id of ['nearby-box', 'fit-spreads-box']) assert.strictEqual(await d.shown(id), false, id);
      assert.strictEqual(await d.page.evaluate(`document.getElementById('tid-seen').disabled`), false);
      // The table of the try: the IDs first, on the screen, and no header run into the next.
      const heads = await d.headers('#ids-nearby');
      assert.deepStrictEqual(heads.names.slice(0, 4), ['TID', 'SID', 'Delays off', 'Seconds off']);
      assert.ok(heads.gaps.every((gap) => gap >= 4), 'the headers: ' + heads.gaps);
      assert.ok(heads.rights.slice(0, 4).every((right) => right <= heads.width), 'the first columns: ' + heads.rights);
      await d.page.screenshot(path.join(shots, 'ids-try-390.png'));
      // The timer's last phase ends with the new game.
      const [p1, p2] = [Number(await d.value('plan-phase1')), Number(await d.value('plan-phase2'))];
      await d.page.evaluate('controlledClock.now = 1000');
      await d.page.click('#timer-start');
      await d.page.evaluate(`controlledClock.now = ${1000 + (p1 + 10) / 1000}`);
      await d.page.waitFor(`document.getElementById('timer-next').textContent === 'then start a new game'`, 5000,
                           'phase 2 of a new game');
      await d.page.evaluate(`controlledClock.now = ${1000 + (p1 + p2 + 500) / 1000}`);
      await d.page.waitFor(`document.getElementById('timer-idle').textContent.startsWith('New Game!')`, 5000,
                           'the new game');
    });
  });
});
