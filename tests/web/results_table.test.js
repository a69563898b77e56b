// The page in headless Chromium, driven by its element ids as a player would use it: the results
// table: its filters against the files, and at 360 px no sideways scrolling with its columns to
// time by first. Run: node --test tests/web/results_table.test.js
'use strict';
const assert = require('node:assert');
const path = require('node:path');
const { test } = require('node:test');
const { launch } = require('./chromium.js');
const { pageSuite, shots, downloads, js, resultLines, threeIvs } = require('./page_support.js');

pageSuite('the page in Chromium: results table', launch, ({ withPage, sameFilesAs, native, wide }) => {
  test('the filters narrow the table at once; the downloads stay the search\'s own files', async () => {
    await withPage(wide, async (d) => {
      await d.ready();
      await d.search(threeIvs);
      const expected = native(threeIvs);
      const csv = resultLines(expected.csv).slice(0, -1).map((line) => line.split(','));
      const total = csv.length;
      // The CSV fields: seed, Method 1, J synch, J no synch, K synch, K no synch, nature, ability, ..., type.
      const hourOf = (f) => (parseInt(f[0], 16) >>> 16) & 0xff;
      const cases = [
        { set: { 'filter-method1-max': '500' }, keep: (f) => Number(f[1]) <= 500 },
        { set: { 'filter-jk-max': '300' }, keep: (f) => f.slice(2, 6).some((x) => x !== '0' && Number(x) <= 300) },
        { set: { 'filter-ability': '1' }, keep: (f) => f[7] === '1' },
        { set: { 'filter-hp-type': csv[0][14] }, keep: (f) => f[14] === csv[0][14] },
        { set: { 'filter-hour-min': '5', 'filter-hour-max': '9' }, keep: (f) => hourOf(f) >= 5 && hourOf(f) <= 9 },
        { set: { 'filter-hour-min': '22', 'filter-hour-max': '2' }, keep: (f) => hourOf(f) >= 22 || hourOf(f) <= 2 },
        { set: { 'filter-method1-max': '2000', 'filter-ability': '0', 'filter-hour-min': '12' },
          keep: (f) => Number(f[1]) <= 2000 && f[7] === '0' && hourOf(f) >= 12 },
        { set: { 'filter-hour-max': '24' }, keep: () => true, refused: 'filter-hour-max' },
      ];
      const clear = { 'filter-method1-max': '', 'filter-jk-max': '', 'filter-hour-min': '', 'filter-hour-max': '',
                      'filter-ability': '', 'filter-hp-type': '' };
      for (const c of cases) {
        for (const [id, value] of Object.entries({ ...clear, ...c.set })) {
          if (id === 'filter-hp-type') {
            await d.choose(id, await d.page.evaluate(`[...document.getElementById(${js(id)}).options]
              .find((o) => o.textContent.toUpperCase() === ${js(value)} || ${js(value)} === '').value`));
          } else if (id === 'filter-ability') await d.choose(id, value);
          else await d.page.type('#' + id, value);
        }
        const kept = csv.filter(c.keep);
        assert.ok(kept.length > 0 || c.refused, JSON.stringify(c.set));
        assert.strictEqual(await d.text('shown-count'), `${kept.length.toLocaleString('en-US')} of ` +
                           `${total.toLocaleString('en-US')} shown`, JSON.stringify(c.set));
        const seeds = await d.column('seed');
        assert.deepStrictEqual(seeds, kept.slice(0, 100).map((f) => f[0]), JSON.stringify(c.set));
        if (c.refused) {
          assert.strictEqual(await d.page.evaluate(`document.getElementById(${js(c.refused)}).validity.valid`), false);
          assert.match(await d.text(c.refused + '-error'), /From 0 to 23/);
        }
      }
      await d.page.type('#filter-hour-max', '3');
      await d.page.screenshot(path.join(shots, 'wide-filtered.png'));
      await sameFilesAs(d, threeIvs);
    });
  });

  test('at 360 px wide the page needs no sideways scrolling, the plan, the timer and the checks\' buttons included; ' +
       'the summary comes into view after Search and the table puts the columns to time by first', async () => {
    await withPage({ width: 360, height: 740 }, async (d) => {
      await d.ready();
      await d.page.screenshot(path.join(shots, 'narrow-before.png'));
      await d.search(threeIvs);
      assert.ok(await d.summaryInView(), 'the summary is in view');
      assert.strictEqual(await d.text('summary-announce'), await d.page.evaluate(
        `document.getElementById('summary').textContent.replace(/\\s+/g, ' ').trim() + '.'`));
      await d.page.screenshot(path.join(shots, 'narrow-after.png'));
      await d.fitsWidth('after Search');
      assert.deepStrictEqual((await d.page.evaluate(`[...document.querySelectorAll('#result-head th')]
        .map((th) => th.dataset.column)`)).slice(0, 5), ['seed', 'timed-delay', 'delay', 'method1', 'nature']);
      assert.ok(await d.shown('table-scroll-hint'), 'the table says it scrolls');
      await d.planFirstRow();
      await d.page.click('#timer-start');
      await d.saw('P');
      await d.page.screenshot(path.join(shots, 'narrow-plan.png'));
      await d.fitsWidth('with a plan, a running timer and a saw');
      const outside = await d.page.evaluate(`[...document.querySelectorAll('#plan button, #plan select, #plan input, ' +
        '#timer button, #timer-face, #try button, #try input')].filter((e) => e.getClientRects().length > 0 &&
        e.getBoundingClientRect().right > 360).map((e) => e.id || e.textContent)`);
      assert.deepStrictEqual(outside, []);
      await d.page.click('#timer-stop');
    });
  });
});
