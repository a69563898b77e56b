// The page in headless Chromium, driven by its element ids as a player would use it: the plan: a
// row chosen by keyboard, its dates, times and plan as tarvex-time gives them, carried by the
// link. Run: node --test tests/web/plan.test.js
'use strict';
const assert = require('node:assert');
const path = require('node:path');
const { test } = require('node:test');
const { launch } = require('./chromium.js');
const { pageSuite, runTime, shots, timeCsv, csvRows, threeIvs } = require('./page_support.js');

pageSuite('the page in Chromium: plan', launch, ({ withPage, wide }) => {
  test('a plan from a row chosen by keyboard: the delays of the year, its dates, a date\'s times, the moment and the ' +
       'timer\'s plan as tarvex-time gives them; carried by the link through a reload', async () => {
    let href;
    await withPage(wide, async (d) => {
      await d.ready();
      await d.search(threeIvs);
      await d.page.click('#result-rows tr:first-child');
      await d.page.press('ArrowDown');
      await d.page.press('Enter');
      const seed = (await d.row(1)).seed;
      assert.strictEqual(await d.value('plan-seed'), seed);
      assert.strictEqual(await d.page.evaluate(`document.querySelector('#result-rows tr:nth-child(2)').getAttribute('aria-current')`),
                         'true');
      const year = await d.value('plan-year');
      assert.strictEqual(year, String(Math.min(2099, Math.max(2000, new Date().getFullYear()))));
      await d.settled();

      // Beside each seed's low 16 bits, its delay in the plan's year: one less a year from 2000 on.
      const timedDelays = async (y) => {
        await d.page.waitFor(`document.querySelector('[data-column="timed-delay"]').textContent.startsWith('Delay ${y}') &&
          document.querySelector('#result-rows td:nth-child(15)').textContent !== ''`, 10000, 'the delays of ' + y);
        const rows = [];
        for (let row = 0; row < 3; row++) rows.push(await d.row(row));
        for (const c of rows) assert.strictEqual(c['timed-delay'], String(Number(c.delay) - (y - 2000)), c.seed);
      };
      await timedDelays(Number(year));
      assert.match(await d.page.evaluate(`document.querySelector('[data-column="delay"] button').textContent`),
                   /^Low 16 bits/);

      // The delay to time and the dates: tarvex-time's.
      const listing = csvRows(timeCsv([seed, year]));
      assert.strictEqual(await d.value('plan-delay'), listing[0][4]);
      const dates = [...new Set(listing.map((f) => f[0]))];
      assert.deepStrictEqual(await d.options('plan-date'), dates);
      const date = dates[Math.floor(dates.length / 2)];
      await d.choose('plan-date', date);
      await d.settled();
      const times = csvRows(timeCsv([seed, '--date', date]))
        .map((f) => [f[1], f[2], f[3]].map((n) => n.padStart(2, '0')).join(':'));
      assert.deepStrictEqual(await d.options('plan-time'), times);
      const time = times[times.length - 1];
      await d.choose('plan-time', time);
      await d.settled();
      const delay = await d.value('plan-delay');
      // The moment gives the seed; the plan is tarvex-time's for it.
      assert.strictEqual(csvRows(timeCsv(['--at', date, time, delay]))[0][0], seed);
      const expected = csvRows(timeCsv(['--at', date, time, delay, '--plan']))[0];
      const shown = [await d.text('plan-clock'), expected[1], await d.value('plan-phase1'), await d.value('plan-phase2')];
      assert.deepStrictEqual(shown, expected);
      assert.strictEqual(await d.text('plan-phase1'), Number(expected[2]).toLocaleString('en-US') + ' ms');
      await d.page.screenshot(path.join(shots, 'wide-plan.png'));

      // The link carries the plan beside the criteria, and nothing of the calibration.
      href = await d.page.evaluate('window.location.href');
      const query = Object.fromEntries(new URL(href).searchParams);
      assert.deepStrictEqual(query, { ...threeIvs, seed, year, date, time, game: 'k', roamers: '0' });

      // Another year: the table's delays and the dates are the year's.
      await d.choose('plan-year', '2031');
      await d.settled();
      await timedDelays(2031);
      assert.strictEqual(await d.value('plan-delay'), csvRows(timeCsv([seed, '2031']))[0][4]);
      assert.strictEqual(new URL(await d.page.evaluate('window.location.href')).searchParams.has('date'), false,
                         'no plan, none in the link');
      await d.page.type('#plan-seed', '12345');
      await d.settled();
      assert.strictEqual(await d.text('plan-seed-error'), runTime(['12345', '2031']).err.slice('tarvex-time: '.length, -1) + '.');
      assert.deepStrictEqual(await d.options('plan-date'), []);

      // Reloaded, the link's plan is back, and its criteria are in the form.
      await d.page.goto(href);
      await d.ready();
      await d.settled();
      for (const [id, value] of Object.entries({ 'plan-seed': seed, 'plan-year': year, 'plan-date': date, 'plan-time': time,
                                                 'plan-game': 'k', 'plan-roamers': '0', 'iv-atk': '31' })) {
        assert.strictEqual(await d.value(id), value, id);
      }
      assert.strictEqual(await d.value('plan-phase1'), expected[2]);
      assert.ok(await d.shown('link-note'), 'the criteria came from a link');
    });
  });
});
