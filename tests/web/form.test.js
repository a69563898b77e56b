// The page in headless Chromium, driven by its element ids as a player would use it: the form
// and its search: a search's count, criteria line, files and cells against the native program's,
// the downloads in idle time, the module's facts in words, a refused field, the remembered
// criteria, Search twice, Cancel, the warning before a big search, and the links that carry a
// search or refuse its values. Run: node --test tests/web/form.test.js
'use strict';
const assert = require('node:assert');
const path = require('node:path');
const { test } = require('node:test');
const { launch } = require('./chromium.js');
const {
  pageSuite, runNative, runTime, shots, downloads, js, resultLines, countOf, readmePlan, planQuery, bold, threeIvs,
  exactTimid, longSearch, bigSearch,
} = require('./page_support.js');

pageSuite('the page in Chromium: form', launch, ({ withPage, sameFilesAs, native, wide }) => {
  test('a search from the form: the native program\'s count, criteria line, both files and every cell', async () => {
    await withPage(wide, async (d) => {
      await d.ready();
      await d.page.screenshot(path.join(shots, 'wide-before.png'));
      await d.page.click('#shiny');
      assert.ok(await d.shown('tid'), 'the IDs show once shiny is ticked');
      assert.strictEqual(await d.shown('hp-type'), false, 'no type without a minimum');
      await d.page.type('#hp-min', '40');
      assert.ok(await d.shown('hp-type'), 'the type shows with a minimum');
      await d.search(bold);
      await d.page.screenshot(path.join(shots, 'wide-after.png'));
      const expected = native(bold);
      assert.ok(countOf(expected) > 100, 'enough rows for two pages');
      assert.match(await d.value('search-time'), /^[0-9]+$/);
      assert.strictEqual(await d.text('search-time'), Number(await d.value('search-time')).toLocaleString('en-US'));
      await sameFilesAs(d, bold);

      // The table: a page of 100 rows in the files' order, each row the line of both files (the
      // PID from Spreads.txt, the rest from Spreads.csv), the delay and hour from the seed.
      assert.strictEqual(await d.page.evaluate(`document.getElementById('result-rows').rows.length`), 100);
      assert.deepStrictEqual(await d.page.evaluate(`[...document.querySelectorAll('#result-head th')]
        .map((th) => th.dataset.column)`), ['line', 'pid', 'nature', 'ability', 'hp', 'atk', 'def', 'spa', 'spd', 'spe',
        'hp-type', 'hp-power', 'seed', 'delay', 'timed-delay', 'hour', 'method1', 'j-synch', 'j-nosynch', 'k-synch',
        'k-nosynch']);
      const textLines = resultLines(expected.txt);
      const csvLines = resultLines(expected.csv);
      for (let row = 0; row < 100; row++) {
        const c = await d.row(row);
        assert.strictEqual(c.line, String(row + 1));
        assert.strictEqual(textLines[row + 2].slice(0, 13), 'PID: ' + c.pid);
        assert.strictEqual([c.seed, c.method1, c['j-synch'], c['j-nosynch'], c['k-synch'], c['k-nosynch'],
                            c.nature.toUpperCase(), c.ability, c.hp, c.atk, c.def, c.spa, c.spd, c.spe,
                            c['hp-type'].toUpperCase(), c['hp-power']].join(',').replace(/None/g, '0'), csvLines[row]);
        const seed = parseInt(c.seed, 16);
        assert.strictEqual(c.delay, String(seed & 0xffff));
        assert.strictEqual(c.hour, String((seed >>> 16) & 0xff));
      }
      const shown = countOf(expected).toLocaleString('en-US');
      assert.strictEqual(await d.text('shown-count'), `${shown} of ${shown} shown`);

      // Sorted by seed the smallest comes first and the header says so; by delay the same.
      await d.page.click('#result-head [data-column="seed"] button');
      const seeds = csvLines.slice(0, -1).map((line) => line.slice(0, 8)).sort();
      assert.strictEqual((await d.row(0)).seed, seeds[0]);
      assert.strictEqual(await d.page.evaluate(`document.querySelector('[data-column="seed"]').getAttribute('aria-sort')`),
                         'ascending');
      assert.strictEqual(await d.page.evaluate(`document.querySelectorAll('#result-head th[aria-sort]').length`), 1);
      assert.strictEqual(await d.page.evaluate(`document.querySelector('[data-column="ability"] .visually-hidden').textContent`),
                         'Ability', 'the header keeps its name');
      await d.page.click('#page-last');
      assert.strictEqual(await d.page.evaluate(`[...document.querySelectorAll('#result-rows tr')].pop().cells[12].textContent`),
                         seeds[seeds.length - 1]);
      await d.page.click('#result-head [data-column="delay"] button');
      await d.page.click('#result-head [data-column="delay"] button');
      const delays = csvLines.slice(0, -1).map((line) => parseInt(line.slice(0, 8), 16) & 0xffff);
      assert.strictEqual((await d.row(0)).delay, String(Math.max(...delays)), 'descending on the second press');
    });
  });

  // Idle time under the test's control: the page's idle tasks wait in a list until it runs them.
  const controlledIdle = 'window.idleTasks = []; window.requestIdleCallback = (task) => window.idleTasks.push(task);';
  test('the downloads are made in idle time after the count, or at once when pressed before; the marks of the press, ' +
       'the count and the table in their order', async () => {
    await withPage({ ...wide, beforeLoad: controlledIdle }, async (d) => {
      const hrefs = () => d.page.evaluate(`['txt', 'csv'].map((kind) => document.getElementById('download-' + kind)
        .getAttribute('href'))`);
      await d.ready();
      await d.search(exactTimid);
      assert.deepStrictEqual(await hrefs(), [null, null], 'nothing made before idle time');
      const marks = await d.page.evaluate(`['tarvex:search', 'tarvex:count', 'tarvex:table']
        .map((name) => performance.getEntriesByName(name, 'mark').map((mark) => mark.startTime))`);
      assert.ok(marks.every((times) => times.length === 1), JSON.stringify(marks));
      assert.ok(marks[0][0] <= marks[1][0] && marks[1][0] <= marks[2][0], JSON.stringify(marks));
      await d.page.evaluate(`idleTasks.splice(0).forEach((task) => task())`);
      for (const href of await hrefs()) assert.match(href, /^blob:/);
      await sameFilesAs(d, exactTimid);
      // Pressed before idle time: made at once, the new search's own.
      await d.search(threeIvs);
      assert.deepStrictEqual(await hrefs(), [null, null]);
      await sameFilesAs(d, threeIvs);
    });
  });

  test('the page words the module\'s facts: its ranges, its version, and the kernel behind a toggle', async () => {
    await withPage(wide, async (d) => {
      await d.ready();
      const version = /^Tarvex version (\S+) /.exec(runNative('').console)[1];
      assert.strictEqual(await d.text('version'), version);
      assert.strictEqual((await d.page.evaluate(`document.querySelector('footer').innerText`)).split('\n')[0],
                         `Runs in your browser, nothing is sent anywhere. Tarvex version ${version}.`);
      const kernelSeen = () => d.page.evaluate(`document.getElementById('kernel-note').checkVisibility()`);
      assert.strictEqual(await kernelSeen(), false, 'the kernel only on request');
      await d.page.click('#technical summary');
      assert.strictEqual(await kernelSeen(), true);
      assert.match(await d.text('kernel-note'), /^Window kernel: simd128/);
      assert.strictEqual(await d.text('hp-min-hint'), 'The least base damage, 30 to 70; empty for no Hidden Power filter.');
      // Each field holds the digits of its highest value; the empty hours stand for the whole day.
      const lengths = { 'iv-spe': 2, tid: 5, 'hp-min': 2, 'delay-max': 5, 'filter-method1-max': 10, 'filter-jk-max': 10,
                        'filter-hour-min': 2, 'filter-hour-max': 2, 'plan-seed': 10 };
      for (const [id, length] of Object.entries(lengths)) {
        assert.strictEqual(await d.page.evaluate(`document.getElementById(${js(id)}).maxLength`), length, id);
      }
      assert.deepStrictEqual(await d.page.evaluate(`['filter-hour-min', 'filter-hour-max']
        .map((id) => document.getElementById(id).placeholder)`), ['0', '23']);
      // The plan's years are the clock's, its games and roamers the checks'.
      const years = await d.options('plan-year');
      assert.deepStrictEqual([years.length, years[0], years[years.length - 1]], [100, '2000', '2099']);
      assert.deepStrictEqual(await d.options('plan-game'), ['j', 'k']);
      assert.deepStrictEqual(await d.options('plan-roamers'), ['0', '1', '2', '3']);
      assert.match((await d.text('delay-hint')).replace(/\s+/g, ' '), /the delay plus the year less 2000: .* all below 4096\./);
    });
  });

  test('Search pressed twice, the criteria changed between: one search, the files of its criteria line', async () => {
    await withPage(wide, async (d) => {
      await d.ready();
      await d.fill(longSearch);
      await d.page.click('#search');
      // At once, while the answers are checked or the search runs: other criteria, Search again,
      // by the button and by the form's own submission (Enter in a field).
      await d.page.type('#delay-max', '700');
      await d.page.click('#search');
      await d.page.evaluate(`document.getElementById('criteria').requestSubmit()`);
      await d.page.press('Enter');
      assert.strictEqual(await d.page.evaluate(`document.getElementById('search').disabled`), true);
      await d.searchEnds();
      // Anything still coming would have arrived by now.
      await new Promise((resolve) => setTimeout(resolve, 1500));
      assert.strictEqual(await d.searches(), 1);
      await sameFilesAs(d, longSearch);
      assert.strictEqual(await d.page.evaluate(`document.getElementById('search').disabled`), false);
    });
  });

  test('Cancel, then a new search at once: the new search\'s files whole', async () => {
    await withPage(wide, async (d) => {
      await d.ready();
      await d.fill(bigSearch);
      await d.page.click('#search');
      await d.page.waitFor(`document.getElementById('big-search').open`, 10000, 'the warning');
      await d.page.click('#big-search-go');
      await d.page.waitFor(`document.getElementById('progress').value >= 1`, 60000, 'the first dot');
      await d.page.click('#cancel');
      assert.strictEqual(await d.text('search-error'), 'Search cancelled.');
      await d.search(exactTimid);
      await new Promise((resolve) => setTimeout(resolve, 1000));
      assert.strictEqual(await d.searches(), 1);
      assert.strictEqual(await d.text('search-error'), '');
      await sameFilesAs(d, exactTimid);
    });
  });

  test('a refused field says why, and the search does not start', async () => {
    await withPage(wide, async (d) => {
      await d.ready();
      await d.page.click('#shiny');
      await d.page.type('#iv-spe', '32');
      assert.match(await d.text('ivs-error'), /Speed: an IV goes from 0 to 31/);
      assert.strictEqual(await d.page.evaluate(`document.getElementById('iv-spe').getAttribute('aria-invalid')`), 'true');
      await d.page.type('#tid', '4x');
      assert.match(await d.text('tid-error'), /digits only/);
      assert.strictEqual(await d.page.evaluate(`document.getElementById('tid').validationMessage`),
                         await d.text('tid-error'), 'the browser\'s own validity holds the reason');
      await d.page.type('#delay-min', '500');
      await d.page.type('#delay-max', '400');
      assert.match(await d.text('delay-max-error'), /greater than the minimum \(500\)/);
      await d.page.type('#delay-min', '');
      assert.match(await d.text('delay-max-error'), /greater than the minimum \(595\)/, 'the module\'s default');
      // No searched seed has low 16 bits of 4096 or more: a range above them is refused as such.
      await d.page.type('#delay-max', '6000');
      await d.page.type('#delay-min', '5000');
      assert.strictEqual(await d.text('delay-min-error'),
                         'No seed searched has low 16 bits of 4096 or more: give a minimum below 4095.');
      await d.page.type('#delay-min', '4094');
      assert.strictEqual(await d.text('delay-min-error'), '', 'delay 4095 lies between');
      await d.page.type('#delay-min', '');
      await d.page.type('#delay-max', '400');
      assert.strictEqual(await d.page.evaluate(`document.getElementById('delay-max').placeholder`), '735');
      await d.page.click('#search');
      assert.strictEqual(await d.page.evaluate('document.activeElement.id'), 'tid', 'the first refused field has the focus');
      assert.strictEqual(await d.shown('progress'), false);
      assert.strictEqual(await d.text('result-count'), '');
      await d.page.type('#iv-spe', '31');
      await d.page.type('#tid', '4321');
      await d.page.type('#sid', '8765');
      await d.page.type('#delay-max', '1000');
      assert.strictEqual(await d.text('ivs-error') + await d.text('tid-error') + await d.text('delay-max-error'), '');
      assert.strictEqual(await d.page.evaluate(`document.querySelectorAll('#criteria :invalid').length`), 0);
      // A refused field speaks beside Search too, and has the focus.
      await d.page.type('#iv-atk', '40');
      await d.page.click('#search');
      assert.strictEqual(await d.text('search-refusal'), 'Attack IV: 40 is above 31');
      assert.strictEqual(await d.page.evaluate('document.activeElement.id'), 'iv-atk');
      assert.strictEqual(await d.shown('progress'), false);
      await d.page.type('#iv-atk', '31');
      assert.strictEqual(await d.text('search-refusal'), '', 'until the form changes');
    });
  });

  test('the last criteria searched for come back after a reload', async () => {
    await withPage(wide, async (d) => {
      await d.ready();
      await d.search(exactTimid);
      await d.page.reload();
      await d.ready();
      assert.strictEqual(await d.value('nature'), 'TIMID');
      assert.strictEqual(await d.checked('exact'), true);
      assert.strictEqual(await d.value('iv-atk'), '0');
      assert.strictEqual(await d.value('delay-max'), '4095');
    });
  });

  test('a big search is announced with its size in a modal dialog; Escape goes back, Cancel stops it', async () => {
    await withPage(wide, async (d) => {
      await d.ready();
      await d.fill(bigSearch);
      await d.page.click('#search');
      await d.page.waitFor(`document.getElementById('big-search').open`, 10000, 'the warning');
      assert.match(await d.text('big-search-text'), /about 1,2[0-9]{2},[0-9]{3} results: Spreads.txt would take about [0-9.]+ MB/);
      assert.ok(await d.page.evaluate(`document.getElementById('big-search').matches(':modal')`));
      assert.strictEqual(await d.page.evaluate('document.activeElement.id'), 'big-search-go');
      assert.strictEqual(await d.shown('progress'), false, 'nothing runs before the player says so');
      await d.page.press('Escape');
      await d.page.waitFor(`!document.getElementById('big-search').open`, 5000, 'Escape to close the warning');
      assert.strictEqual(await d.page.evaluate(`document.getElementById('search').disabled`), false);
      await d.page.click('#search');
      await d.page.waitFor(`document.getElementById('big-search').open`, 10000, 'the warning again');
      await d.page.click('#big-search-go');
      await d.page.waitFor(`document.getElementById('progress').value >= 1`, 60000, 'the first dot');
      assert.strictEqual(await d.page.evaluate(`document.getElementById('progress').max`), 64, 'the dots of a whole walk');
      assert.match(await d.text('progress-text'), /^[0-9]+% of the cycle searched, [0-9,]+ results? so far$/);
      await d.page.screenshot(path.join(shots, 'wide-searching.png'));
      await d.page.click('#cancel');
      assert.strictEqual(await d.text('search-error'), 'Search cancelled.');
      assert.strictEqual(await d.text('result-count'), '');
      assert.strictEqual(await d.page.evaluate(`document.getElementById('download-txt').hasAttribute('href')`), false);
      assert.strictEqual(await d.page.evaluate(`document.getElementById('search').disabled`), false);
    });
  });

  test('a link carries the search: the URL after a search, Copy link, and the form it fills', async () => {
    let query;
    await withPage(wide, async (d) => {
      await d.ready();
      await d.search(bold);
      const href = await d.page.evaluate('window.location.href');
      query = new URL(href).search;
      assert.deepStrictEqual(Object.fromEntries(new URLSearchParams(query)), { ...bold, shiny: '1' });
      await d.page.call('Browser.grantPermissions', { origin: new URL(href).origin,
                                                      permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'] });
      await d.page.click('#copy-link');
      await d.page.waitFor(`document.getElementById('link-status').textContent !== ''`, 5000, 'Copy link');
      const status = await d.text('link-status');
      assert.match(status, /^(Link copied|Copy this link): /);
      assert.ok(status.endsWith(href), status);
      if (status.startsWith('Link copied')) {
        assert.strictEqual(await d.page.evaluate('navigator.clipboard.readText()'), href);
      }
    });
    // Opened where nothing was searched before: the form holds the link's criteria, checked, and
    // waits for Search.
    await withPage({ ...wide, query: query + '&unknown=1' }, async (d) => {
      await d.ready();
      for (const [id, value] of Object.entries(bold)) if (id !== 'shiny') assert.strictEqual(await d.value(id), value, id);
      assert.strictEqual(await d.checked('shiny'), true);
      assert.strictEqual(await d.checked('exact'), false);
      assert.ok(await d.shown('tid') && await d.shown('hp-type'));
      assert.strictEqual(await d.text('link-note'), 'Criteria from a link: check them and press Search.');
      await new Promise((resolve) => setTimeout(resolve, 500));
      assert.strictEqual(await d.text('result-count'), '', 'no search before Search is pressed');
      await d.page.click('#search');
      assert.strictEqual(await d.shown('link-note'), false);
      await d.searchEnds();
      await sameFilesAs(d, bold);
    });
  });

  test('a link with bad values shows each refused field and its reason', async () => {
    const bad = '?nature=NOSUCH&shiny=1&tid=70000&sid=1&hp-min=50&hp-type=WOOD&exact=2&iv-hp=40&delay-max=x&bogus=1';
    await withPage({ ...wide, query: bad }, async (d) => {
      await d.ready();
      const errors = {
        'nature-error': /"NOSUCH" is not a nature/,
        'tid-error': /from 0 to 65535/, 'hp-type-error': /"WOOD" is not a Hidden Power type/,
        'exact-error': /"2" is neither yes/, 'ivs-error': /HP: an IV goes from 0 to 31/, 'delay-max-error': /digits only/,
      };
      for (const [id, reason] of Object.entries(errors)) assert.match(await d.text(id), reason, id);
      assert.strictEqual(await d.value('iv-hp'), '40', 'the refused value is kept, not dropped');
      assert.strictEqual(await d.text('sid-error'), '');
      await d.page.screenshot(path.join(shots, 'wide-bad-link.png'));
      await d.page.click('#search');
      assert.strictEqual(await d.page.evaluate('document.activeElement.id'), 'nature');
      assert.strictEqual(await d.shown('progress'), false);
      await d.choose('nature', 'BOLD');
      assert.strictEqual(await d.text('nature-error'), '', 'set by the player, the field takes it');

      // A plan's values, each refused for tarvex-time's reason of the same value; a repeated
      // parameter for being repeated; IDs without shiny=1. Each link in turn on the same page.
      const reason = (args) => 'The link: ' + runTime(args).err.slice('tarvex-time: '.length, -1) + '.';
      const at = ['--at', readmePlan.date, readmePlan.time, '624'];
      const links = [
        { query: '?seed=8705028b&year=1999&game=x&roamers=4&date=2027-13-01&time=25:00:00', errors: {
          'plan-year-error': reason(['8705028b', '1999']), 'plan-game-error': reason([...at, '--game', 'x']),
          'plan-roamers-error': reason([...at, '--roamers', '4']),
          'plan-date-error': reason(['8705028b', '--date', '2027-13-01']),
          'plan-time-error': reason(['--at', '2000-01-01', '25:00:00', '624']) } },
        { query: '?nature=ADAMANT&nature=TIMID&tid=1&sid=2&seed=8705028b&seed=87050289&game=k&game=j', errors: {
          'nature-error': 'The link gives nature twice, "ADAMANT" and "TIMID": give it once.',
          'shiny-error': /^The link gives a trainer ID and a secret ID without shiny=1: tick Shiny/,
          'plan-seed-error': 'The link gives seed twice, "8705028b" and "87050289": give it once.',
          'plan-game-error': 'The link gives game twice, "k" and "j": give it once.' } },
        { query: '?' + 'game=k&'.repeat(1000) + 'seed=8705028b&seed=87050289', errors: {
          'plan-game-error': 'The link gives game 1000 times, "k", "k" and 998 more: give it once.' } },
        { query: planQuery({ ...readmePlan, date: '2027-01-01' }), errors: {
          'plan-date-error': 'The link: ' + runTime(['--csv', '8705028b', '--date', '2027-01-01']).err.slice(13, -1) + '.' } },
        { query: planQuery({ ...readmePlan, date: '2028-01-21' }), errors: {
          'plan-date-error': 'The link: 2028-01-21 is not in 2027, the plan\'s year.' } },
        { query: planQuery({ ...readmePlan, time: '05:57:58' }), errors: {
          'plan-time-error': /^The link: 05:57:58 is none of the times that give seed 8705028b on 2027-01-21\.$/ } },
        // A moment with no delay in its year says so, and the timer cannot start.
        { query: planQuery({ ...readmePlan, seed: '00050005' }), errors: {
          'plan-date-error': 'The link: ' + runTime(['--csv', '00050005', '2027']).err.slice(13, -1) + '.' } },
      ];
      for (const link of links) {
        await d.page.goto(d.page.server.url + link.query);
        await d.ready();
        await d.settled();
        for (const [id, expected] of Object.entries(link.errors)) {
          if (typeof expected === 'string') assert.strictEqual(await d.text(id), expected, link.query);
          else assert.match(await d.text(id), expected, link.query);
          assert.ok(await d.shown(id), id + ' is seen');
          if (id.startsWith('plan-')) {
            assert.strictEqual(await d.page.evaluate(`document.getElementById(${js(id.slice(0, -6))}).getAttribute('aria-invalid')`),
                               'true', id);
          }
        }
        assert.strictEqual(await d.value('plan-phase1'), '', 'no plan: ' + link.query);
        assert.strictEqual(await d.page.evaluate(`document.getElementById('timer-start').disabled`), true, link.query);
      }
      assert.match(await d.text('plan-seed-words'), /^Seed 00050005 in 2027, hour 5: no delay gives seed 00050005 in 2027/);
      await d.page.screenshot(path.join(shots, 'wide-bad-plan-link.png'));
    });
  });
});
