// The page in headless Chromium, served from 127.0.0.1, driven by its element ids as a player
// would use it: a search whose count and downloaded files match the native program's byte for
// byte, the module's facts in the form, the footer and the progress (its ranges, its version, the
// dots of a whole walk), the table's cells against the files and its filters, Search pressed
// twice and Cancel followed by a new search, a refused field, the seed-to-clock panel by
// keyboard, the warning before a big search, the remembered criteria, links that carry a search,
// offline use and the service worker's cache, the walk on threads once isolated, 360 px, the
// module without SIMD128, the page without service workers or WebAssembly, and axe-core on each
// state in light and dark colours.
// Every test opens its own page on a server of its own (an origin of its own, so that nothing
// stored by another test reaches it) and passes alone: node --test --test-name-pattern=NAME.
// Screenshots go to build-web/screenshots/ for a person to look at. Run: node --test tests/web/*.test.js
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { describe, test, before, after } = require('node:test');
const { launch } = require('./chromium.js');
const { serve } = require('./static_server.js');
const { root, siteDir, runNative, runNativeClock, sameBytes } = require('./support.js');
const { axeMissing, seriousViolations, violationCounts } = require('./accessibility.js');

const shots = path.resolve(process.env.TARVEX_WEB_SCREENSHOTS || path.join(root, 'build-web', 'screenshots'));
const downloads = path.join(shots, 'downloads');

const lines = (...answers) => answers.join('\n') + '\n';
const js = JSON.stringify;
const ivIds = ['iv-hp', 'iv-atk', 'iv-def', 'iv-spa', 'iv-spd', 'iv-spe'];
const resultLines = (file) => file.toString('latin1').split('\r\n');
const countOf = (native) => resultLines(native.txt).length - 3;

// The actions on one page, by element id.
function driver(page) {
  const d = {
    page,
    text: (id) => page.evaluate(`document.getElementById(${js(id)}).textContent`),
    value: (id) => page.evaluate(`document.getElementById(${js(id)}).value`),
    shown: (id) => page.evaluate(`(() => { const e = document.getElementById(${js(id)});
      return !e.hidden && e.getClientRects().length > 0; })()`),
    choose: (id, value) => page.evaluate(`(() => { const e = document.getElementById(${js(id)});
      e.value = ${js(value)}; e.dispatchEvent(new Event('change', { bubbles: true })); })()`),
    checked: (id) => page.evaluate(`document.getElementById(${js(id)}).checked`),
    async tick(id, on) { if (await d.checked(id) !== on) await page.click('#' + id); },
    ready: () => page.waitFor(`!document.getElementById('search').disabled`, 30000, 'the module to load'),
    searches: () => page.evaluate(`Number(document.getElementById('status').dataset.searches || 0)`),
    searchEnds: () => page.waitFor(`document.getElementById('result-count').textContent !== ''`, 120000,
                                   'the search to end'),
    // Fills the whole form: nature, shiny with IDs, Hidden Power and type, exact, the IVs and the
    // delays; what is not given is left empty (or off).
    async fill(values) {
      await d.choose('nature', values.nature || '');
      await d.tick('shiny', values.shiny === true);
      if (values.shiny) {
        await page.type('#tid', values.tid || '');
        await page.type('#sid', values.sid || '');
      }
      await page.type('#hp-min', values['hp-min'] || '');
      if (values['hp-type']) await d.choose('hp-type', values['hp-type']);
      await d.tick('exact', values.exact === true);
      for (const id of [...ivIds, 'delay-min', 'delay-max']) await page.type('#' + id, values[id] || '');
    },
    // The cells of a row of the table's page, by data-column.
    async row(index) {
      return page.evaluate(`(() => {
        const names = [...document.querySelectorAll('#result-head th')].map((th) => th.dataset.column);
        const cells = [...document.querySelectorAll('#result-rows tr')[${index}].cells].map((c) => c.textContent);
        return Object.fromEntries(names.map((name, i) => [name, cells[i]]));
      })()`);
    },
    async column(name) {
      return page.evaluate(`(() => {
        const at = [...document.querySelectorAll('#result-head th')].findIndex((th) => th.dataset.column === ${js(name)});
        return [...document.querySelectorAll('#result-rows tr')].map((tr) => tr.cells[at].textContent);
      })()`);
    },
  };
  return d;
}

// The answers a player types into tarvex for the same criteria as fill() takes.
function answersOf(values) {
  const out = [values.nature || '', values.shiny ? 'y' : 'n'];
  if (values.shiny) out.push(values.tid || '', values.sid || '');
  out.push(values['hp-min'] || '');
  if (values['hp-min']) out.push(values['hp-type'] || '');
  out.push(values.exact ? 'y' : 'n');
  for (const id of [...ivIds, 'delay-min', 'delay-max']) out.push(values[id] || '');
  return lines(...out);
}

// A shiny search with a Hidden Power type and a different target for each IV, so that one in the
// wrong place shows: a few hundred rows, for two pages of the table.
const bold = { nature: 'BOLD', shiny: true, tid: '4321', sid: '8765', 'hp-min': '40', 'hp-type': 'FIRE',
               'iv-hp': '1', 'iv-atk': '2', 'iv-def': '3', 'iv-spa': '4', 'iv-spd': '5', 'iv-spe': '6',
               'delay-min': '500', 'delay-max': '1000' };
// Quick searches the constraint engines answer.
const threeIvs = { 'iv-hp': '31', 'iv-atk': '31', 'iv-def': '31' };
const exactTimid = { nature: 'TIMID', exact: true, 'iv-hp': '31', 'iv-atk': '0', 'iv-def': '31', 'iv-spa': '31',
                     'iv-spd': '31', 'iv-spe': '31', 'delay-min': '1', 'delay-max': '4095' };
// A shiny search over every delay (workload row g).
const slowWalk = { nature: 'MODEST', shiny: true, tid: '1', sid: '1', 'delay-min': '1', 'delay-max': '4095' };
// A search of 167,695 results (workload row c) that takes long enough for Search to be pressed
// again while it runs.
const longSearch = { nature: 'TIMID', 'hp-min': '70', 'hp-type': 'FIRE' };
// About 1.2 million results: the page warns before it, and Cancel stops it long before its end.
const bigSearch = { nature: 'ADAMANT', ...Object.fromEntries(ivIds.map((id) => [id, '18'])) };

describe('the page in Chromium', () => {
  let browser;
  const servers = [];
  const natives = new Map();
  const native = (values) => {
    const answers = answersOf(values);
    if (!natives.has(answers)) natives.set(answers, runNative(answers));
    return natives.get(answers);
  };

  before(async () => {
    fs.mkdirSync(shots, { recursive: true });
    browser = await launch();
  });

  after(async () => {
    if (browser) await browser.close();
    for (const server of servers) await server.close();
  });

  // A page of its own, on a server of its own; closed after `body`.
  async function withPage(options, body) {
    const server = await serve(siteDir);
    servers.push(server);
    const page = await browser.newPage(options);
    page.server = server;
    try {
      await page.goto(server.url + (options.query || ''));
      await body(driver(page));
      assert.deepStrictEqual(page.errors, []);
    } finally {
      await page.close();
    }
  }
  const wide = { width: 1280, height: 900 };

  // The downloads of the page's last search against the native program's files for `values`.
  async function sameFilesAs(d, values) {
    const expected = native(values);
    // Shown as every count is, grouped by thousands; the plain number for scripts in its value.
    assert.strictEqual(await d.value('result-count'), String(countOf(expected)));
    assert.strictEqual(await d.text('result-count'), countOf(expected).toLocaleString('en-US'));
    assert.strictEqual(await d.text('criteria-line'), resultLines(expected.txt)[0]);
    const txt = await d.page.download('#download-txt', downloads);
    const csv = await d.page.download('#download-csv', downloads);
    assert.strictEqual(txt.name, 'Spreads.txt');
    assert.strictEqual(csv.name, 'Spreads.csv');
    sameBytes(assert, txt.bytes, expected.txt, 'the downloaded Spreads.txt');
    sameBytes(assert, csv.bytes, expected.csv, 'the downloaded Spreads.csv');
  }

  test('a search from the form: the native program\'s count, criteria line, both files and every cell', async () => {
    await withPage(wide, async (d) => {
      await d.ready();
      await d.page.screenshot(path.join(shots, 'wide-before.png'));
      await d.page.click('#shiny');
      assert.ok(await d.shown('tid'), 'the IDs show once shiny is ticked');
      assert.strictEqual(await d.shown('hp-type'), false, 'no type without a minimum');
      await d.page.type('#hp-min', '40');
      assert.ok(await d.shown('hp-type'), 'the type shows with a minimum');
      await d.fill(bold);
      await d.page.click('#search');
      await d.searchEnds();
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
        'hp-type', 'hp-power', 'seed', 'delay', 'hour', 'method1', 'j-synch', 'j-nosynch', 'k-synch', 'k-nosynch']);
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
                        'filter-hour-min': 2, 'filter-hour-max': 2, 'clock-year': 4 };
      for (const [id, length] of Object.entries(lengths)) {
        assert.strictEqual(await d.page.evaluate(`document.getElementById(${js(id)}).maxLength`), length, id);
      }
      assert.deepStrictEqual(await d.page.evaluate(`['filter-hour-min', 'filter-hour-max']
        .map((id) => document.getElementById(id).placeholder)`), ['0', '23']);
    });
  });

  test('the filters narrow the table at once; the downloads stay the search\'s own files', async () => {
    await withPage(wide, async (d) => {
      await d.ready();
      await d.fill(threeIvs);
      await d.page.click('#search');
      await d.searchEnds();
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
      await d.fill(exactTimid);
      await d.page.click('#search');
      await d.searchEnds();
      await new Promise((resolve) => setTimeout(resolve, 1000));
      assert.strictEqual(await d.searches(), 1);
      assert.strictEqual(await d.text('search-error'), '');
      await sameFilesAs(d, exactTimid);
    });
  });

  test('the seed-to-clock panel by keyboard: what tarvex-time lists for the chosen row', async () => {
    await withPage(wide, async (d) => {
      await d.ready();
      await d.fill(threeIvs);
      await d.page.click('#search');
      await d.searchEnds();
      await d.page.click('#result-rows tr:first-child');
      await d.page.press('ArrowDown');
      await d.page.press('Enter');
      const seed = (await d.row(1)).seed;
      assert.strictEqual(await d.value('clock-seed'), seed);
      assert.strictEqual(await d.page.evaluate(`document.querySelector('#result-rows tr:nth-child(2)').getAttribute('aria-current')`),
                         'true');
      const year = await d.value('clock-year');
      assert.strictEqual(year, String(Math.min(2099, Math.max(2000, new Date().getFullYear()))));
      // The first row's listing may arrive first: wait for the chosen one's.
      await d.page.waitFor(`document.getElementById('clock-report').textContent.startsWith('Seed ${seed} in ${year}')`, 10000);
      assert.strictEqual(await d.text('clock-report'), runNativeClock(seed, year));

      await d.page.type('#clock-year', '2031');
      await d.page.waitFor(`document.getElementById('clock-report').textContent.startsWith('Seed ${seed} in 2031')`, 10000);
      assert.strictEqual(await d.text('clock-report'), runNativeClock(seed, 2031));
      await d.page.type('#clock-seed', '12345');
      await d.page.waitFor(`document.getElementById('clock-error').textContent !== ''`, 10000);
      assert.strictEqual(await d.text('clock-report'), '');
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
    });
  });

  test('the last criteria searched for come back after a reload', async () => {
    await withPage(wide, async (d) => {
      await d.ready();
      await d.fill(exactTimid);
      await d.page.click('#search');
      await d.searchEnds();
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
      await d.fill(bold);
      await d.page.click('#search');
      await d.searchEnds();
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
      await new Promise((resolve) => setTimeout(resolve, 500));
      assert.strictEqual(await d.text('result-count'), '', 'no search before Search is pressed');
      await d.page.click('#search');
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
    });
  });

  const controlled = (d) => d.page.waitFor(`navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller !== null)`,
                                          30000, 'the service worker to take over');
  const cacheNames = (d) => d.page.evaluate(`caches.keys()`);

  test('once visited, the page loads and searches with the server gone', async () => {
    await withPage(wide, async (d) => {
      await d.ready();
      await controlled(d);
      await d.page.server.close();
      await d.page.reload();
      await d.ready();
      assert.ok(await d.page.evaluate(`fetch('index.html').then((r) => r.ok)`), 'from the cache');
      await d.fill(exactTimid);
      await d.page.click('#search');
      await d.searchEnds();
      await sameFilesAs(d, exactTimid);
      const manifest = await d.page.evaluate(`fetch('manifest.webmanifest').then((r) => r.json())`);
      assert.deepStrictEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
      for (const icon of manifest.icons) {
        const size = await d.page.evaluate(`fetch(${js(icon.src)}).then((r) => r.blob()).then(createImageBitmap)
          .then((image) => image.width + 'x' + image.height)`);
        assert.strictEqual(size, icon.sizes);
      }
    });
  });

  test('isolated by its service worker, the page walks on threads and finds the same', async () => {
    await withPage(wide, async (d) => {
      await d.ready();
      assert.strictEqual(await d.page.evaluate('crossOriginIsolated'), false, 'the host sends no special headers');
      await controlled(d);
      await d.page.reload();
      await d.ready();
      assert.strictEqual(await d.page.evaluate('crossOriginIsolated'), true);
      assert.match(await d.text('walk-threads'), /^, the walk on [0-9]+ threads$/);
      await d.fill(slowWalk);
      await d.page.click('#search');
      await d.searchEnds();
      await sameFilesAs(d, slowWalk);
    });
  });

  test('a new build replaces the old cache', async () => {
    const copy = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'tarvex-site-'));
    try {
      fs.cpSync(siteDir, copy, { recursive: true });
      const server = await serve(copy);
      servers.push(server);
      const page = await browser.newPage(wide);
      try {
        await page.goto(server.url);
        const d = driver(page);
        await d.ready();
        await controlled(d);
        const [first] = await cacheNames(d);
        assert.match(first, /^tarvex-[0-9.]+-[0-9a-f]{16}$/);
        assert.deepStrictEqual(await cacheNames(d), [first]);
        // What the next build would change: a file, and so the version.
        fs.appendFileSync(path.join(copy, 'style.css'), '\n/* the next build */\n');
        const worker = path.join(copy, 'sw.js');
        fs.writeFileSync(worker, fs.readFileSync(worker, 'latin1').replace(first.slice('tarvex-'.length), '9.9-next'));
        await page.reload();
        await page.waitFor(`caches.keys().then((names) => names.join() === 'tarvex-9.9-next')`, 30000, 'the new cache alone');
        assert.match(await page.evaluate(`caches.open('tarvex-9.9-next').then((c) => c.match('style.css'))
          .then((r) => r.text())`), /the next build/);
        assert.deepStrictEqual(page.errors, []);
      } finally {
        await page.close();
      }
    } finally {
      fs.rmSync(copy, { recursive: true, force: true });
    }
  });

  test('a service worker that fails to install leaves the page working online', async () => {
    const copy = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'tarvex-site-'));
    try {
      fs.cpSync(siteDir, copy, { recursive: true });
      fs.rmSync(path.join(copy, 'icon-512.png'));  // a file of its list that the host lacks
      const server = await serve(copy);
      servers.push(server);
      const page = await browser.newPage(wide);
      try {
        await page.goto(server.url);
        const d = driver(page);
        await d.ready();
        await d.fill(exactTimid);
        await d.page.click('#search');
        await d.searchEnds();
        await sameFilesAs(d, exactTimid);
        assert.strictEqual(await page.evaluate(`navigator.serviceWorker.getRegistration()
          .then((r) => r ? r.active : null)`), null, 'no worker took over');
        assert.deepStrictEqual(await cacheNames(d), []);
        assert.deepStrictEqual(page.errors, []);
      } finally {
        await page.close();
      }
    } finally {
      fs.rmSync(copy, { recursive: true, force: true });
    }
  });

  test('at 360 px wide the page needs no sideways scrolling', async () => {
    await withPage({ width: 360, height: 740 }, async (d) => {
      await d.ready();
      await d.page.screenshot(path.join(shots, 'narrow-before.png'));
      await d.fill(threeIvs);
      await d.page.click('#search');
      await d.searchEnds();
      await d.page.screenshot(path.join(shots, 'narrow-after.png'));
      assert.ok(await d.page.evaluate('document.documentElement.scrollWidth <= 360'),
                'the page is ' + await d.page.evaluate('document.documentElement.scrollWidth') + ' px wide');
    });
  });

  test('the module without SIMD128, as a browser without SIMD gets it, finds the same', async () => {
    await withPage({ ...wide, query: '?kernel=portable' }, async (d) => {
      await d.ready();
      assert.strictEqual(await d.text('kernel-name'), 'portable');
      const timid = { nature: 'TIMID', 'iv-hp': '30', 'iv-def': '30', 'iv-spa': '30', 'iv-spd': '30', 'iv-spe': '30' };
      await d.fill(timid);
      await d.page.click('#search');
      await d.searchEnds();
      await sameFilesAs(d, timid);
    });
  });

  test('without service workers the page searches as before', async () => {
    await withPage({ ...wide, beforeLoad: 'delete Navigator.prototype.serviceWorker;' }, async (d) => {
      await d.ready();
      assert.strictEqual(await d.page.evaluate(`'serviceWorker' in navigator`), false);
      await d.fill(exactTimid);
      await d.page.click('#search');
      await d.searchEnds();
      await sameFilesAs(d, exactTimid);
    });
  });

  test('without WebAssembly: one error line in place of a form that cannot search', async () => {
    await withPage({ ...wide, beforeLoad: 'delete globalThis.WebAssembly;' }, async (d) => {
      assert.ok(await d.shown('load-error'));
      assert.match(await d.text('load-error'), /needs WebAssembly/);
      assert.strictEqual(await d.shown('criteria'), false);
      assert.match(await d.page.evaluate('document.body.innerText'), /Tarvex/);
      await d.page.screenshot(path.join(shots, 'no-webassembly.png'));
    });
  });

  // Each state a player meets, in light and dark colours at both widths: no violation of serious
  // or critical impact, and a screenshot of each.
  test('axe-core finds nothing serious in any state, in light and dark colours', async (t) => {
    const missing = axeMissing();
    if (missing) {
      if (process.env.CI === 'true') assert.fail(missing);
      t.skip(missing);
      return;
    }
    const report = [];
    for (const colorScheme of ['light', 'dark']) {
      for (const [width, height] of [[1280, 900], [360, 740]]) {
        await withPage({ width, height, colorScheme }, async (d) => {
          const state = async (name) => {
            const found = await seriousViolations(d.page);
            const counts = await violationCounts(d.page);
            report.push(`${colorScheme} ${width}px ${name}: ${JSON.stringify(counts.counts)} (${counts.passes} rules passed)` +
                        (counts.ids.length ? ' ' + counts.ids.join(' ') : ''));
            await d.page.screenshot(path.join(shots, `${colorScheme}-${width}-${name}.png`));
            assert.deepStrictEqual(found, [], `${colorScheme} ${width}px, ${name}`);
          };
          await d.ready();
          await state('empty-form');
          await d.page.type('#iv-spe', '32');
          await state('refused-field');
          await d.page.type('#iv-spe', '');
          await d.fill(threeIvs);
          await d.page.click('#search');
          await d.searchEnds();
          await d.page.click('#result-head [data-column="seed"] button');
          await d.page.click('#technical summary');
          await state('results');
          await d.page.click('#result-rows tr:first-child');
          await d.page.waitFor(`document.getElementById('clock-report').textContent !== ''`, 10000);
          await state('clock-panel');
          const big = {};
          for (const id of ivIds) big[id] = '18';
          await d.fill(big);
          await d.page.click('#search');
          await d.page.waitFor(`document.getElementById('big-search').open`, 10000, 'the warning');
          await state('warning');
          await d.page.press('Escape');
        });
      }
    }
    fs.writeFileSync(path.join(shots, 'axe-report.txt'), report.join('\n') + '\n');
    t.diagnostic(report.join('\n'));
  });
});
