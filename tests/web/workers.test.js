// The page's worker client in headless Chromium: the page's worker replaced, and a helper worker
// killed, in the middle of an ID search and of the plan's questions. The search finishes with
// tarvex-time's rows, the questions are answered, and Find and Search are usable again. A worker
// is killed as the browser ends a crashed one: terminated, with an error event on the page's side.
// Run: node --test tests/web/workers.test.js
'use strict';
const assert = require('node:assert');
const { test } = require('node:test');
const { launch } = require('./chromium.js');
const { pageSuite, js, timeCsv, csvRows, readmePlan, exactTimid } = require('./page_support.js');

// Put into the page before its scripts: every worker it starts, by its address.
const recordWorkers = `(() => {
  const Real = window.Worker;
  window.startedWorkers = [];
  window.Worker = class extends Real {
    constructor(url, options) {
      super(url, options);
      window.startedWorkers.push({ url: String(url), worker: this });
    }
  };
})();`;
// Kills the last started worker whose address matches (a helper's has helper=1), as a crash would.
const kill = (d, helper) => d.page.evaluate(`(() => {
  const w = startedWorkers.filter((s) => s.url.includes('helper=1') === ${js(helper)}).pop().worker;
  w.terminate();
  w.dispatchEvent(new ErrorEvent('error', { message: 'killed by the test' }));
})()`);
// How many of the page's own workers have started (helpers aside).
const started = (d) => d.page.evaluate(`startedWorkers.filter((s) => !s.url.includes('helper=1')).length`);

// A range long enough to be under way when a worker is killed.
const range = ['2027', '5000', '16000'];
const native = () => csvRows(timeCsv(['--ids', range[0], range[1] + '-' + range[2], '--shiny', '3f6a3d8a']));

pageSuite('the page in Chromium: the worker client', launch, ({ withPage, wide }) => {
  async function findKilling(d, helper) {
    await d.page.waitFor(`document.getElementById('ids-delay-min').value !== ''`, 10000, 'the ID facts');
    await d.choose('ids-year', range[0]);
    for (const [id, value] of [['ids-pid', '3f6a3d8a'], ['ids-delay-min', range[1]], ['ids-delay-max', range[2]]]) {
      await d.page.type('#' + id, value);
    }
    await d.page.click('#ids-search');
    await d.page.waitFor(`document.getElementById('ids-progress').value > 0`, 30000, 'some progress');
    await kill(d, helper);
    await d.page.waitFor(`!document.getElementById('ids-search').disabled`, 120000, 'the ID search to end');
    const rows = await d.page.evaluate(`[...document.querySelectorAll('#ids-rows tr')].map((tr) => tr.dataset.seed)`);
    const expected = native();
    assert.deepStrictEqual(rows, expected.slice(0, 500).map((r) => r[0]));
    assert.match(await d.text('ids-count'), new RegExp('^' + expected.length.toLocaleString('en-US') + ' seeds of 2027 with ' +
                 'delays 5000 to 16000 give IDs that make 3f6a3d8a shiny; the first 500 are shown\\.$'));
  }

  test('a helper killed during an ID search: its share goes to another worker, the rows are tarvex-time\'s, and ' +
       'Find is usable again', async () => {
    await withPage({ ...wide, beforeLoad: recordWorkers }, async (d) => {
      await d.ready();
      const workers = await d.page.evaluate('Math.min(4, navigator.hardwareConcurrency || 1)');
      assert.ok(workers > 1, 'helpers to kill');
      // The section in use starts them.
      await d.page.evaluate(`document.getElementById('ids-pid').focus()`);
      await d.page.waitFor(`Number(document.getElementById('ids').dataset.helpers || 0) === ${workers - 1}`, 30000,
                           'the helper workers');
      await findKilling(d, true);
      assert.strictEqual(await d.page.evaluate(`document.getElementById('ids').dataset.helpers`), String(workers - 2));
      // The next search shares out among those left.
      await d.idsSearch({ 'delay-max': '5100' });
      assert.strictEqual(await d.page.evaluate(`document.getElementById('ids-progress').dataset.parts`), String(workers - 1));
      assert.match(await d.text('ids-count'), /^80 seeds of 2027/);
    });
  });

  test('the page\'s worker replaced during an ID search and a plan\'s questions: the search ends with tarvex-time\'s ' +
       'rows, the questions are answered by the new worker, and Search works again', async () => {
    await withPage({ ...wide, beforeLoad: recordWorkers }, async (d) => {
      await d.ready();
      const before = await started(d);
      await findKilling(d, false);
      assert.strictEqual(await started(d), before + 1, 'one worker started in its place');
      await d.ready();
      // A question in flight when the worker goes is asked again of the next one.
      await d.page.evaluate(`(() => {
        const seed = document.getElementById('plan-seed');
        seed.value = ${js(readmePlan.seed)};
        seed.dispatchEvent(new Event('input'));
      })()`);
      await kill(d, false);
      await d.settled();
      assert.match(await d.text('plan-seed-words'), /^Seed 8705028b in [0-9]{4}, hour 5: /);
      assert.strictEqual(await d.text('plan-error'), '');
      await d.ready();
      await d.search(exactTimid);
      assert.strictEqual(await d.text('search-error'), '');
    });
  });

  test('the page\'s worker lost under a search: the reason beside the summary, and Search again once a fresh one ' +
       'is warm', async () => {
    await withPage({ ...wide, beforeLoad: recordWorkers }, async (d) => {
      await d.ready();
      await d.fill({ nature: 'MODEST', shiny: true, tid: '1', sid: '1', 'delay-min': '1', 'delay-max': '4095' });
      await d.page.click('#search');
      await d.page.waitFor(`document.getElementById('progress').value >= 1`, 60000, 'the first dot');
      await kill(d, false);
      await d.page.waitFor(`document.getElementById('search-error').textContent !== ''`, 10000, 'the reason');
      assert.strictEqual(await d.text('search-error'), 'The search stopped: killed by the test. Narrow the criteria, ' +
                         'or use the console program.');
      await d.ready();
      await d.search(exactTimid);
      assert.strictEqual(await d.text('search-error'), '');
    });
  });
});
