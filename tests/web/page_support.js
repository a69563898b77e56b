// What the page's tests in headless Chromium share: the actions on a page by element id, the
// searches and plans they use, and a suite of them on one browser, each test on a page and a
// server of its own (an origin of its own, so that nothing stored by another test reaches it).
// Screenshots go to build-web/screenshots/ for a person to look at.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { describe, before, after } = require('node:test');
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
    settled: () => page.waitFor(`['plan', 'try', 'fit-spreads-box'].every((id) => !document.getElementById(id).hasAttribute('aria-busy'))`,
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
    // The gaps in px between the texts of each header cell of the table and the next (a negative
    // or small one runs them together), and the right edges of its columns against the window.
    async headers(table) {
      return page.evaluate(`(() => {
        const cells = [...document.querySelectorAll(${js(table)} + ' thead th')];
        const text = (th) => { const r = document.createRange(); r.selectNodeContents(th); return r.getBoundingClientRect(); };
        return { gaps: cells.slice(1).map((th, i) => text(th).left - text(cells[i]).right),
                 names: cells.map((th) => th.textContent), rights: cells.map((th) => th.getBoundingClientRect().right),
                 width: window.innerWidth };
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

// The suite `title` of the page's tests on one browser (launched by chromium.js's launch);
// body(s) declares its tests with s: withPage(options, body), withSiteCopy(change, body),
// sameFilesAs(d, values), native(values) (the native program's run, kept), wide.
function pageSuite(title, launch, body) {
  describe(title, () => {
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
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvex-site-'));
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
    body({ withPage, withSiteCopy, sameFilesAs, native, wide });
  });
}

module.exports = { pageSuite, root, siteDir, runNative, runTime, sameBytes, axeMissing, axeReport, controlledClockScript, shots, downloads, lines, js, ivIds, resultLines, countOf, readmePlan, planQuery, timeCsv, csvRows, nearbyFields, driver, answersOf, bold, threeIvs, exactTimid, slowWalk, longSearch, bigSearch };
