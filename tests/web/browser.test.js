// The page in headless Chromium, served from 127.0.0.1, driven by its element ids as a player
// would use it: a search whose count and downloaded files match the native program's byte for
// byte, the module's facts in the form, the footer and the progress (its ranges, its version, the
// dots of a whole walk), the table's cells against the files and its filters, Search pressed
// twice and Cancel followed by a new search, a refused field, the warning before a big search,
// the remembered criteria, links that carry a search and a plan, offline use and the service
// worker's cache, the walk on threads once isolated, 360 px, the module without SIMD128, the page
// without service workers or WebAssembly, and axe-core on each state in light and dark colours.
// The plan, the nearby seeds, the fits of what the game showed and the calibration are held to
// tarvex-time's CSV on the same values; the timer runs on a controlled clock put into the page.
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
const { root, siteDir, runNative, runTime, sameBytes } = require('./support.js');
const { axeMissing, axeReport } = require('./accessibility.js');
const { controlledClockScript } = require('./controlled_clock.js');

const shots = path.resolve(process.env.TARVEX_WEB_SCREENSHOTS || path.join(root, 'build-web', 'screenshots'));
const downloads = path.join(shots, 'downloads');

const lines = (...answers) => answers.join('\n') + '\n';
const js = JSON.stringify;
const ivIds = ['iv-hp', 'iv-atk', 'iv-def', 'iv-spa', 'iv-spd', 'iv-spe'];
const resultLines = (file) => file.toString('latin1').split('\r\n');
const countOf = (native) => resultLines(native.txt).length - 3;

// The plan of a player's way in the README: seed 8705028b in 2027, a Method K game.
const readmePlan = { seed: '8705028b', year: '2027', date: '2027-01-21', time: '05:57:57', game: 'k', roamers: '0' };
const planQuery = (plan) => '?' + new URLSearchParams(plan).toString();
// tarvex-time --csv with the arguments: its lines, the header first.
const timeCsv = (args) => {
  const run = runTime(['--csv', ...args]);
  assert.ok(run.status === 0 || run.status === 1, run.err);
  return run.out;
};
const csvRows = (csv) => csv.split('\n').slice(1, -1).map((line) => line.split(','));
const nearbyFields = 'seed,date,time,delay,delay_offset,second_offset,calls,tosses'.split(',');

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
    // The form filled with `values`, then Search, to the end of the search.
    async search(values) {
      await d.fill(values);
      await page.click('#search');
      await d.searchEnds();
    },
    // The cells of a row of the table's page, by data-column.
    async row(index) {
      return page.evaluate(`(() => {
        const names = [...document.querySelectorAll('#result-head th')].map((th) => th.dataset.column);
        const cells = [...document.querySelectorAll('#result-rows tr')[${index}].cells].map((c) => c.textContent);
        return Object.fromEntries(names.map((name, i) => [name, cells[i]]));
      })()`);
    },
    // The plan's panel and the section after the try, once their replies have all come.
    settled: () => page.waitFor(`['plan', 'try'].every((id) => !document.getElementById(id).hasAttribute('aria-busy'))`,
                                10000, 'the plan and the nearby seeds'),
    options: (id) => page.evaluate(`[...document.getElementById(${js(id)}).options].map((o) => o.value).filter(Boolean)`),
    // The nearby table as tarvex-time's CSV: its cells by the header's data-column, and each
    // row's data attributes the same as its cells.
    async nearbyCsv() {
      const table = await page.evaluate(`(() => {
        const names = [...document.querySelectorAll('#nearby-head th')].map((th) => th.dataset.column);
        return { names, rows: [...document.querySelectorAll('#nearby-rows tr')].map((tr) => ({
          cells: [...tr.cells].map((c) => c.textContent), seed: tr.dataset.seed, delayOffset: tr.dataset.delayOffset,
          secondOffset: tr.dataset.secondOffset, planned: tr.getAttribute('aria-current') === 'true' })) };
      })()`);
      let csv = nearbyFields.join(',') + '\n';
      for (const row of table.rows) {
        const cell = Object.fromEntries(table.names.map((name, i) => [name, row.cells[i]]));
        assert.deepStrictEqual([row.seed, row.delayOffset, row.secondOffset],
                               [cell.seed, cell.delay_offset, cell.second_offset]);
        assert.strictEqual(row.planned, cell.delay_offset === '0' && cell.second_offset === '0');
        csv += nearbyFields.map((field) => cell[field] || '').join(',') + '\n';
      }
      return csv;
    },
    // The first row of the table chosen by a tap, then the first of its dates and of that
    // date's times: a plan.
    async planFirstRow() {
      await page.click('#result-rows tr:first-child td:first-child');
      await d.settled();
      await d.choose('plan-date', (await d.options('plan-date'))[0]);
      await d.settled();
      await d.choose('plan-time', (await d.options('plan-time'))[0]);
      await d.settled();
    },
    summaryInView: () => page.evaluate(`(() => { const r = document.getElementById('summary').getBoundingClientRect();
      return r.top >= 0 && r.bottom <= window.innerHeight; })()`),
    // Presses the letter buttons, one by one.
    async saw(letters) {
      for (const letter of letters) await page.click(`#saw-letters [data-letter="${letter}"]`);
      await d.settled();
    },
    // No sideways scrolling but inside a table's own box.
    async fitsWidth(what) {
      const widths = await page.evaluate(`[document.documentElement.scrollWidth, window.innerWidth]`);
      assert.ok(widths[0] <= widths[1], `${what}: the page is ${widths[0]} px wide in a window of ${widths[1]} px`);
    },
    // A shiny of your own: the ID search's fields (year, pid, delay-min, delay-max, tid), then
    // Find, to the count.
    async idsSearch(values) {
      await d.page.waitFor(`document.getElementById('ids-delay-min').value !== ''`, 10000, 'the ID facts');
      if (values.year) await d.choose('ids-year', values.year);
      for (const name of ['pid', 'delay-min', 'delay-max', 'tid']) {
        if (values[name] !== undefined) await page.type('#ids-' + name, values[name]);
      }
      await page.click('#ids-search');
      await page.waitFor(`!document.getElementById('ids-search').disabled`, 60000, 'the ID search to end');
    },
    // The first seed the ID search found, chosen, then the first of its dates and times: a new
    // game's plan, and its nearby seeds with their IDs.
    async planFirstIdRow() {
      await page.click('#ids-rows tr:first-child button');
      await d.settled();
      await d.choose('plan-date', (await d.options('plan-date'))[0]);
      await d.settled();
      await d.choose('plan-time', (await d.options('plan-time'))[0]);
      await d.settled();
      await page.waitFor(`document.querySelectorAll('#ids-nearby-rows tr').length > 0`, 10000, 'the nearby IDs');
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

  // A page of its own, on a server of its own (of `options.site`, the built site by default);
  // closed after `body`.
  async function withPage(options, body) {
    const server = await serve(options.site || siteDir);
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

  // `body` on a page of a copy of the built site, which `change` alters first; the copy is
  // removed after.
  async function withSiteCopy(change, body) {
    const copy = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'tarvex-site-'));
    try {
      fs.cpSync(siteDir, copy, { recursive: true });
      change(copy);
      await withPage({ ...wide, site: copy }, (d) => body(d, copy));
    } finally {
      fs.rmSync(copy, { recursive: true, force: true });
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
      assert.strictEqual(await d.value('saw'), '', 'the next try starts afresh');
      assert.strictEqual(new URL(await d.page.evaluate('window.location.href')).search,
                         planQuery(readmePlan), 'the calibration stays out of the link');

      // Several fits and how many more checks tell them apart; none, and where to look next.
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
        await inView('#timer-start', 'Start after a time is chosen');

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
        assert.deepStrictEqual(shown, listed.map((r) => [r[1], r[1], r[2], r[3], titled(r[4]), ...r.slice(5, 12),
                                                         titled(r[12]) + ' ' + r[13]]));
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
        const third = await box('#nearby-head th:nth-child(3)');
        assert.ok(third.right <= third.width, `the checks' column${where}: right at ${third.right}`);

        // Calibrate: the new phases beside the old, on the screen.
        const phases = async () => [Number(await d.value('plan-phase1')), Number(await d.value('plan-phase2'))];
        const old = await phases();
        await d.page.click('#calibrate');
        await d.settled();
        const now = await phases();
        const ms = (n) => n.toLocaleString('en-US');
        assert.strictEqual(await d.text('calibration-note'), `Calibrated: Phase 1: ${ms(old[0])} \u2192 ${ms(now[0])} ms, ` +
                           `Phase 2: ${ms(old[1])} \u2192 ${ms(now[1])} ms. The next Start uses them.`);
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

  test('the timer under a controlled clock: phase 1, then phase 2, each ending at the plan\'s milliseconds, the beeps ' +
       'on the audio clock from the press of Start, Stop and Start again', async () => {
    await withPage({ ...wide, query: planQuery(readmePlan), beforeLoad: controlledClockScript }, async (d) => {
      await d.ready();
      await d.settled();
      const [p1, p2] = [Number(await d.value('plan-phase1')), Number(await d.value('plan-phase2'))];
      const clock = (expression) => d.page.evaluate('controlledClock.' + expression);
      const face = async (phase, left) => d.page.waitFor(`document.getElementById('timer-phase').textContent === ${js(phase)}
        && document.getElementById('timer-left').value === ${js(left)}`, 5000, `phase ${js(phase)} with ${left} ms left`);
      assert.strictEqual(await clock('contexts'), 0, 'no audio before the press of Start');
      const start = 1000;
      await clock(`now = ${start}`);
      await d.page.click('#timer-start');
      await face('1', String(p1));
      assert.strictEqual(await clock('contexts'), 1);

      // Several beeps before each end, a fixed interval apart within the phase, the last on the
      // moment, on the audio clock from the press; the last beep of each phase higher.
      const beeps = await clock('sounds');
      const ends = [p1, p1 + p2];
      const groups = ends.map((end, i) => beeps.filter((b) => b.started > start + (i === 0 ? 0 : p1) / 1000 + 1e-9 &&
                                                               b.started <= start + end / 1000 + 1e-9));
      assert.strictEqual(groups[0].length + groups[1].length, beeps.length);
      const interval = groups[0][1].started - groups[0][0].started;
      ends.forEach((end, i) => {
        const group = groups[i];
        assert.ok(group.length >= 3, 'several beeps');
        assert.ok(Math.abs(group[group.length - 1].started - (start + end / 1000)) < 1e-9, 'the last on the moment');
        group.forEach((b, k) => {
          assert.ok(Math.abs(b.started - (start + end / 1000 - (group.length - 1 - k) * interval)) < 1e-9, 'evenly spaced');
          assert.ok(b.stops[0] > b.started && b.stops[0] - b.started < interval, 'short');
          assert.strictEqual(b.hz > group[0].hz, k === group.length - 1);
        });
      });

      // The face by the clock: each phase ends on its millisecond, and flashes with each beep.
      const flashing = () => d.page.evaluate(`document.getElementById('timer-face').classList.contains('flash')`);
      for (const [ms, phase, left] of [[p1 - 1, '1', 1], [p1, '2', p2], [p1 + 200, '2', p2 - 200], [p1 + p2 - 1, '2', 1],
                                       [p1 + p2, '', '']]) {
        await clock(`now = ${start + ms / 1000}`);
        await face(phase, String(left));
        assert.strictEqual(await flashing(), ms === p1 || ms === p1 + p2, 'a flash with each beep, ' + ms);
        if (ms === p1) await d.page.screenshot(path.join(shots, 'wide-timer-flash.png'));
      }
      await clock(`now = ${start + (p1 + p2 + 200) / 1000}`);
      await d.page.waitFor(`!document.getElementById('timer-start').disabled`, 5000, 'the end of the plan');

      // Start again: the whole plan afresh from the new press; Stop silences its beeps and its face.
      const again = start + 100;
      await clock(`now = ${again}`);
      await d.page.click('#timer-start');
      await face('1', String(p1));
      const fresh = (await clock('sounds')).slice(beeps.length);
      assert.deepStrictEqual(fresh.map((b) => Math.round((b.started - again) * 1e6)),
                             beeps.map((b) => Math.round((b.started - start) * 1e6)));
      await clock(`now = ${again + 5}`);
      await face('1', String(p1 - 5000));
      await d.page.screenshot(path.join(shots, 'wide-timer.png'));
      await d.page.click('#timer-stop');
      await face('', '');
      const stopped = (await clock('sounds')).slice(beeps.length);
      assert.strictEqual(stopped.length, fresh.length);
      for (const b of stopped) {
        assert.ok(b.disconnected && b.stops[b.stops.length - 1] <= again + 5, 'no beep after Stop');
      }
      assert.doesNotMatch(await d.text('timer-status'), /stays awake/, 'the run\'s words go with it');
      await clock(`now = ${again + p1 / 1000}`);
      assert.strictEqual(await d.text('timer-phase'), '', 'the face stays stopped');
      assert.strictEqual(await d.page.evaluate(`document.getElementById('timer-stop').disabled`), true);
    });
    // The released page has no such hook: nothing of it is in the site.
    for (const file of fs.readdirSync(siteDir)) {
      assert.ok(!fs.readFileSync(path.join(siteDir, file), 'latin1').includes('controlledClock'), file);
    }
    // Without Web Audio: the timer flashes on the page's clock, and says so.
    await withPage({ ...wide, query: planQuery(readmePlan),
                     beforeLoad: 'delete window.AudioContext; delete window.webkitAudioContext;' }, async (d) => {
      await d.ready();
      await d.settled();
      assert.match(await d.text('timer-status'), /no Web Audio: the timer flashes, without beeps/);
      await d.page.click('#timer-start');
      await d.page.waitFor(`document.getElementById('timer-phase').textContent === '1'`, 5000, 'phase 1');
      await d.page.click('#timer-stop');
    });
    // Audio the browser will not start: its clock stands still, so the run goes by the page's
    // clock (controlled here too), silent, and says so.
    const stuckAudio = `${controlledClockScript}
      (() => {
        const Controlled = window.AudioContext;
        window.AudioContext = class extends Controlled {
          constructor() { super(); this.state = 'suspended'; }
          resume() { return Promise.reject(new Error('not allowed')); }
        };
        const pageClock = { ms: 5000 };
        window.pageClock = pageClock;
        performance.now = () => pageClock.ms;
      })();`;
    await withPage({ ...wide, query: planQuery(readmePlan), beforeLoad: stuckAudio }, async (d) => {
      await d.ready();
      await d.settled();
      const p1 = Number(await d.value('plan-phase1'));
      const face = async (left) => d.page.waitFor(`document.getElementById('timer-phase').textContent === '1'
        && document.getElementById('timer-left').value === ${js(String(left))}`, 5000, `phase 1 with ${left} ms left`);
      await d.page.click('#timer-start');
      await face(p1);
      await d.page.evaluate('pageClock.ms += 2000');
      await face(p1 - 2000);
      assert.match(await d.text('timer-status'), /did not let the page sound: this run flashes, without beeps/);
      assert.strictEqual(await d.page.evaluate('controlledClock.sounds.length'), 0, 'nothing scheduled on a clock that stands still');
      await d.page.click('#timer-stop');
      assert.doesNotMatch(await d.text('timer-status'), /stays awake/, 'the run\'s words go with it');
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

  const controlled = (d) => d.page.waitFor(`navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller !== null)`,
                                          30000, 'the service worker to take over');
  const cacheNames = (d) => d.page.evaluate(`caches.keys()`);

  test('once visited, the page loads, restores the plan of its link and searches with the server gone', async () => {
    await withPage({ ...wide, query: planQuery(readmePlan) }, async (d) => {
      await d.ready();
      await controlled(d);
      await d.page.server.close();
      await d.page.reload();
      await d.ready();
      assert.ok(await d.page.evaluate(`fetch('index.html').then((r) => r.ok)`), 'from the cache');
      await d.settled();
      const plan = csvRows(timeCsv(['--at', readmePlan.date, readmePlan.time, '624', '--plan']))[0];
      assert.deepStrictEqual([await d.value('plan-date'), await d.value('plan-time'), await d.value('plan-phase1'),
                              await d.value('plan-phase2')], [readmePlan.date, readmePlan.time, plan[2], plan[3]]);
      await d.search(exactTimid);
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
      await d.search(slowWalk);
      await sameFilesAs(d, slowWalk);
    });
  });

  test('a new build replaces the old cache', async () => {
    await withSiteCopy(() => {}, async (d, copy) => {
      await d.ready();
      await controlled(d);
      const [first] = await cacheNames(d);
      assert.match(first, /^tarvex-[0-9.]+-[0-9a-f]{16}$/);
      assert.deepStrictEqual(await cacheNames(d), [first]);
      // What the next build would change: a file, and so the version.
      fs.appendFileSync(path.join(copy, 'style.css'), '\n/* the next build */\n');
      const worker = path.join(copy, 'sw.js');
      fs.writeFileSync(worker, fs.readFileSync(worker, 'latin1').replace(first.slice('tarvex-'.length), '9.9-next'));
      await d.page.reload();
      await d.page.waitFor(`caches.keys().then((names) => names.join() === 'tarvex-9.9-next')`, 30000, 'the new cache alone');
      assert.match(await d.page.evaluate(`caches.open('tarvex-9.9-next').then((c) => c.match('style.css'))
        .then((r) => r.text())`), /the next build/);
    });
  });

  test('a service worker that fails to install leaves the page working online', async () => {
    // A file of the worker's list that the host lacks.
    await withSiteCopy((copy) => fs.rmSync(path.join(copy, 'icon-512.png')), async (d) => {
      await d.ready();
      await d.search(exactTimid);
      await sameFilesAs(d, exactTimid);
      assert.strictEqual(await d.page.evaluate(`navigator.serviceWorker.getRegistration()
        .then((r) => r ? r.active : null)`), null, 'no worker took over');
      assert.deepStrictEqual(await cacheNames(d), []);
    });
  });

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
      // The table's columns: the offsets, the seed, the delay, the date, the time, the IDs.
      assert.deepStrictEqual(nearby, nearbyCsv.map((r) => [r[4], r[5], r[0], r[3], r[1], r[2], r[6], r[7]]));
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

  test('the module without SIMD128, as a browser without SIMD gets it, finds the same', async () => {
    await withPage({ ...wide, query: '?kernel=portable' }, async (d) => {
      await d.ready();
      assert.strictEqual(await d.text('kernel-name'), 'portable');
      const timid = { nature: 'TIMID', 'iv-hp': '30', 'iv-def': '30', 'iv-spa': '30', 'iv-spd': '30', 'iv-spe': '30' };
      await d.search(timid);
      await sameFilesAs(d, timid);
    });
  });

  test('without service workers the page searches as before', async () => {
    await withPage({ ...wide, beforeLoad: 'delete Navigator.prototype.serviceWorker;' }, async (d) => {
      await d.ready();
      assert.strictEqual(await d.page.evaluate(`'serviceWorker' in navigator`), false);
      await d.search(exactTimid);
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

  // Each state a player meets, in light and dark colours at a desktop's width and a phone's: no
  // violation of any impact, no sideways scrolling outside a table, and a
  // screenshot of each. The timer runs on a controlled clock, so that nothing moves while axe-core
  // looks.
  test('axe-core finds no violation in any state, in light and dark colours, and nothing scrolls sideways',
       async (t) => {
    const missing = axeMissing();
    if (missing) {
      if (process.env.CI === 'true') assert.fail(missing);
      t.skip(missing);
      return;
    }
    const report = [];
    for (const colorScheme of ['light', 'dark']) {
      for (const [width, height] of [[1280, 900], [390, 844]]) {
        await withPage({ width, height, colorScheme, beforeLoad: controlledClockScript }, async (d) => {
          // The whole page, or the one section that changed (the timer, what the game showed).
          const state = async (name, section = null) => {
            if (section) await d.page.evaluate(`document.querySelector(${js(section)}).scrollIntoView()`);
            const { violations, counts, passes, ids } = await axeReport(d.page, section);
            report.push(`${colorScheme} ${width}px ${name}: ${JSON.stringify(counts)} (${passes} rules passed)` +
                        (ids.length ? ' ' + ids.join(' ') : ''));
            await d.page.screenshot(path.join(shots, `${colorScheme}-${width}-${name}.png`), section === null);
            assert.deepStrictEqual(violations, [], `${colorScheme} ${width}px, ${name}`);
            await d.fitsWidth(`${colorScheme} ${width}px, ${name}`);
          };
          await d.ready();
          await state('empty-form');
          await d.page.type('#iv-spe', '32');
          await state('refused-field');
          await d.page.type('#iv-spe', '');
          await d.search(threeIvs);
          assert.ok(await d.summaryInView(), 'the summary is in view after Search');
          await d.page.click('#result-head [data-column="seed"] button');
          await d.page.click('#technical summary');
          await state('results');
          await d.planFirstRow();
          await state('plan');
          await d.page.click('#timer-start');
          await d.page.waitFor(`document.getElementById('timer-phase').textContent === '1'`, 5000, 'the timer');
          await state('timer-running', '#timer');
          await d.page.click('#timer-stop');
          // What the planned seed shows fits it alone; its first letter fits several; a run of
          // one letter, none.
          const planned = await d.page.evaluate(`document.querySelector('#nearby-rows tr[aria-current="true"] .checks')
            .textContent`);
          await d.page.type('#saw', planned);
          await d.settled();
          assert.ok(await d.page.evaluate(`document.getElementById('saw-result').classList.contains('one')`));
          await state('one-fit', '#try');
          await d.page.type('#saw', planned[0]);
          await d.settled();
          assert.ok(await d.page.evaluate(`document.getElementById('saw-result').classList.contains('several')`));
          await state('several-fits', '#try');
          await d.page.type('#saw', 'PPPPPPPPPPPP');
          await d.settled();
          assert.ok(await d.page.evaluate(`document.getElementById('saw-result').classList.contains('none')`));
          await state('no-fit', '#try');
          await d.idsSearch({ year: '2027', pid: '3f6a3d8a', 'delay-min': '5000', 'delay-max': '5100' });
          await state('ids-found', '#ids');
          await d.planFirstIdRow();
          await d.page.type('#tid-seen', '1');
          await d.page.waitFor(`document.getElementById('tid-seen-result').textContent !== ''`, 10000);
          await d.page.type('#sids-tid', '25673');
          await d.page.type('#sids-pids', '3f6a3d8a');
          await d.page.waitFor(`document.getElementById('sids-result').textContent !== ''`, 10000);
          await state('ids-try', '#ids');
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
