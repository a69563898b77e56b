// The page in headless Chromium, served from 127.0.0.1, driven by its element ids as a player
// would use it: a search whose count and downloaded files match the native program's byte for
// byte, a refused field, the seed-to-clock panel by keyboard, Cancel after the warning before a
// big search, the remembered criteria, 360 px, the module without SIMD128, and the error line
// without WebAssembly.
// Screenshots go to build-web/screenshots/ for a person to look at. Run: node --test tests/web/
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { describe, test, before, after } = require('node:test');
const { launch } = require('./chromium.js');
const { serve } = require('./static_server.js');
const { root, siteDir, runNative, runNativeClock, sameBytes } = require('./support.js');

const shots = path.resolve(process.env.TARVEX_WEB_SCREENSHOTS || path.join(root, 'build-web', 'screenshots'));
const downloads = path.join(shots, 'downloads');

const lines = (...answers) => answers.join('\n') + '\n';
const js = JSON.stringify;

describe('the page in Chromium', () => {
  let server;
  let browser;
  let page;

  // Helpers on the page under test.
  const text = (id) => page.evaluate(`document.getElementById(${js(id)}).textContent`);
  const shown = (id) => page.evaluate(`(() => { const e = document.getElementById(${js(id)});
    return !e.hidden && e.getClientRects().length > 0; })()`);
  const choose = (id, value) => page.evaluate(`(() => { const e = document.getElementById(${js(id)});
    e.value = ${js(value)}; e.dispatchEvent(new Event('change', { bubbles: true })); })()`);
  const checked = (id) => page.evaluate(`document.getElementById(${js(id)}).checked`);
  const tick = async (id, on) => { if (await checked(id) !== on) await page.click('#' + id); };
  const openPage = async (width, height, beforeLoad) => {
    const opened = await browser.newPage({ width, height, beforeLoad });
    await opened.goto(server.url);
    return opened;
  };
  const ready = () => page.waitFor(`!document.getElementById('search').disabled`, 30000, 'the module to load');
  const searchEnds = () => page.waitFor(`document.getElementById('result-count').textContent !== ''`, 60000,
                                        'the search to end');

  before(async () => {
    fs.mkdirSync(shots, { recursive: true });
    server = await serve(siteDir);
    browser = await launch();
    page = await openPage(1280, 900);
    await ready();
    await page.screenshot(path.join(shots, 'wide-before.png'));
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) await server.close();
  });

  test('a search from the form: the native program\'s count, criteria line and both files', async () => {
    await choose('nature', 'BOLD');
    await page.click('#shiny');
    assert.ok(await shown('tid'), 'the IDs show once shiny is ticked');
    await page.type('#tid', '4321');
    await page.type('#sid', '8765');
    assert.strictEqual(await shown('hp-type'), false, 'no type without a minimum');
    await page.type('#hp-min', '40');
    assert.ok(await shown('hp-type'), 'the type shows with a minimum');
    await choose('hp-type', 'FIRE');
    // A different target for each IV, so that one in the wrong place shows.
    const ivs = { 'iv-hp': '1', 'iv-atk': '2', 'iv-def': '3', 'iv-spa': '4', 'iv-spd': '5', 'iv-spe': '6' };
    for (const [id, value] of Object.entries(ivs)) await page.type('#' + id, value);
    await page.type('#delay-min', '500');
    await page.type('#delay-max', '1000');
    await page.click('#search');
    await searchEnds();
    await page.screenshot(path.join(shots, 'wide-after.png'));

    const native = runNative(lines('bold', 'y', '4321', '8765', '40', 'fire', 'n', '1', '2', '3', '4', '5', '6',
                                   '500', '1000'));
    const nativeCount = native.txt.toString('latin1').split('\r\n').length - 3;
    assert.ok(nativeCount > 100, 'enough rows for two pages');
    assert.strictEqual(await text('result-count'), String(nativeCount));
    assert.match(await text('search-time'), /^[0-9]+$/);
    assert.strictEqual(await text('criteria-line'), native.txt.toString('latin1').split('\r\n')[0]);
    const txt = await page.download('#download-txt', downloads);
    const csv = await page.download('#download-csv', downloads);
    assert.strictEqual(txt.name, 'Spreads.txt');
    assert.strictEqual(csv.name, 'Spreads.csv');
    sameBytes(assert, txt.bytes, native.txt, 'the downloaded Spreads.txt');
    sameBytes(assert, csv.bytes, native.csv, 'the downloaded Spreads.csv');

    // The table: a page of 100 rows in the files' order, each row the line of both files (the PID
    // from Spreads.txt, the rest from Spreads.csv); sorted by seed, the smallest comes first.
    assert.strictEqual(await page.evaluate(`document.getElementById('result-rows').rows.length`), 100);
    const cells = (row) => page.evaluate(`[...document.querySelectorAll('#result-rows tr')[${row}].cells]
      .map((cell) => cell.textContent)`);
    const textLines = native.txt.toString('latin1').split('\r\n');
    const csvLines = native.csv.toString('latin1').split('\r\n');
    for (const row of [0, 1, 99]) {
      const [line, pid, nature, ability, hp, atk, def, spa, spd, spe, type, power, seed, one, js, jn, ks, kn] =
        await cells(row);
      assert.strictEqual(line, String(row + 1));
      assert.strictEqual(textLines[row + 2].slice(0, 13), 'PID: ' + pid);
      assert.strictEqual([seed, one, js, jn, ks, kn, nature.toUpperCase(), ability, hp, atk, def, spa, spd, spe,
                          type.toUpperCase(), power].join(',').replace(/None/g, '0'), csvLines[row]);
    }
    const firstCsvSeed = csvLines[0].slice(0, 8);
    assert.strictEqual(await page.evaluate(`document.querySelector('#result-rows tr').cells[12].textContent`), firstCsvSeed);
    await page.click('#result-head [data-key="seed"]');
    const seeds = native.csv.toString('latin1').trim().split('\r\n').map((line) => line.slice(0, 8)).sort();
    assert.strictEqual(await page.evaluate(`document.querySelector('#result-rows tr').cells[12].textContent`), seeds[0]);
    await page.click('#page-last');
    assert.strictEqual(await page.evaluate(`[...document.querySelectorAll('#result-rows tr')].pop().cells[12].textContent`),
                       seeds[seeds.length - 1]);
    assert.deepStrictEqual(page.errors, []);
  });

  test('the seed-to-clock panel by keyboard: what tarvex-time lists for the chosen row', async () => {
    await page.click('#page-first');
    await page.click('#result-rows tr:first-child');
    await page.press('ArrowDown');
    await page.press('Enter');
    const seed = await page.evaluate(`document.querySelector('#result-rows tr:nth-child(2)').cells[12].textContent`);
    assert.strictEqual(await page.evaluate(`document.getElementById('clock-seed').value`), seed);
    const year = await page.evaluate(`document.getElementById('clock-year').value`);
    assert.strictEqual(year, String(Math.min(2099, Math.max(2000, new Date().getFullYear()))));
    // The first row's listing may arrive first: wait for the chosen one's.
    await page.waitFor(`document.getElementById('clock-report').textContent.startsWith('Seed ${seed} in ${year}')`, 10000);
    assert.strictEqual(await text('clock-report'), runNativeClock(seed, year));

    await page.type('#clock-year', '2031');
    await page.waitFor(`document.getElementById('clock-report').textContent.startsWith('Seed ${seed} in 2031')`, 10000);
    assert.strictEqual(await text('clock-report'), runNativeClock(seed, 2031));
    await page.type('#clock-seed', '12345');
    await page.waitFor(`document.getElementById('clock-error').textContent !== ''`, 10000);
    assert.strictEqual(await text('clock-report'), '');
  });

  test('a refused field says why, and the search does not start', async () => {
    await page.type('#iv-spe', '32');
    assert.match(await text('ivs-error'), /Speed: an IV goes from 0 to 31/);
    assert.strictEqual(await page.evaluate(`document.getElementById('iv-spe').getAttribute('aria-invalid')`), 'true');
    await page.type('#tid', '4x');
    assert.match(await text('tid-error'), /digits only/);
    await page.type('#delay-max', '400');
    assert.match(await text('delay-max-error'), /greater than the minimum \(500\)/);
    const before = await text('result-count');
    await page.click('#search');
    assert.strictEqual(await page.evaluate('document.activeElement.id'), 'tid', 'the first refused field has the focus');
    assert.strictEqual(await shown('progress'), false);
    assert.strictEqual(await text('result-count'), before);
    await page.type('#iv-spe', '31');
    await page.type('#tid', '4321');
    await page.type('#delay-max', '1000');
    assert.strictEqual(await text('ivs-error') + await text('tid-error') + await text('delay-max-error'), '');
  });

  test('the last criteria searched for come back after a reload', async () => {
    await page.reload();
    await ready();
    assert.strictEqual(await page.evaluate(`document.getElementById('nature').value`), 'BOLD');
    assert.strictEqual(await checked('shiny'), true);
    assert.strictEqual(await page.evaluate(`document.getElementById('tid').value`), '4321');
    assert.strictEqual(await page.evaluate(`document.getElementById('hp-type').value`), 'FIRE');
    assert.strictEqual(await page.evaluate(`document.getElementById('delay-max').value`), '1000');
  });

  test('a big search is announced with its size; Cancel stops it', async () => {
    // Adamant with IVs of at least 18: about 1.2 million matches over the whole cycle.
    await choose('nature', 'ADAMANT');
    await tick('shiny', false);
    await page.type('#hp-min', '');
    for (const id of ['iv-hp', 'iv-atk', 'iv-def', 'iv-spa', 'iv-spd', 'iv-spe']) await page.type('#' + id, '18');
    await page.type('#delay-min', '');
    await page.type('#delay-max', '');
    await page.click('#search');
    await page.waitFor(`!document.getElementById('big-search').hidden`, 10000, 'the warning');
    assert.match(await text('big-search-text'), /about 1,2[0-9]{2},[0-9]{3} results: Spreads.txt would take about [0-9.]+ MB/);
    assert.strictEqual(await shown('progress'), false, 'nothing runs before the player says so');
    await page.click('#big-search-go');
    await page.waitFor(`document.getElementById('progress').value >= 1`, 30000, 'the first dot');
    await page.screenshot(path.join(shots, 'wide-searching.png'));
    await page.click('#cancel');
    await page.waitFor(`document.getElementById('search-error').textContent === 'Search cancelled.'`, 10000);
    assert.strictEqual(await text('result-count'), '');
    assert.strictEqual(await page.evaluate(`document.getElementById('download-txt').hasAttribute('href')`), false);
    assert.strictEqual(await page.evaluate(`document.getElementById('search').disabled`), false);
    assert.deepStrictEqual(page.errors, []);
  });

  test('at 360 px wide the page needs no sideways scrolling', async () => {
    const narrow = await openPage(360, 740);
    const previous = page;
    page = narrow;
    try {
      await ready();
      await page.screenshot(path.join(shots, 'narrow-before.png'));
      await choose('nature', '');
      await page.type('#iv-hp', '31');
      await page.type('#iv-atk', '31');
      await page.type('#iv-def', '31');
      await page.click('#search');
      await searchEnds();
      await page.screenshot(path.join(shots, 'narrow-after.png'));
      assert.ok(await page.evaluate('document.documentElement.scrollWidth <= 360'),
                'the page is ' + await page.evaluate('document.documentElement.scrollWidth') + ' px wide');
    } finally {
      page = previous;
      await narrow.close();
    }
  });

  test('the module without SIMD128, as a browser without SIMD gets it, finds the same', async () => {
    const portable = await browser.newPage({ width: 1280, height: 900 });
    const previous = page;
    page = portable;
    try {
      await page.goto(server.url + '?kernel=portable');
      await ready();
      assert.strictEqual(await text('kernel-name'), 'portable');
      // Every field set: the page brings back the last search's criteria.
      await choose('nature', 'TIMID');
      await tick('shiny', false);
      await tick('exact', false);
      await page.type('#hp-min', '');
      for (const id of ['iv-hp', 'iv-def', 'iv-spa', 'iv-spd', 'iv-spe']) await page.type('#' + id, '30');
      for (const id of ['iv-atk', 'delay-min', 'delay-max']) await page.type('#' + id, '');
      await page.click('#search');
      await searchEnds();
      const native = runNative(lines('timid', 'n', '', 'n', '30', '', '30', '30', '30', '30', '', ''));
      assert.strictEqual(await text('result-count'), String(native.txt.toString('latin1').split('\r\n').length - 3));
      sameBytes(assert, (await page.download('#download-csv', downloads)).bytes, native.csv, 'Spreads.csv');
    } finally {
      page = previous;
      await portable.close();
    }
  });

  test('without WebAssembly: one error line in place of a form that cannot search', async () => {
    const bare = await openPage(1280, 900, 'delete globalThis.WebAssembly;');
    const previous = page;
    page = bare;
    try {
      assert.ok(await shown('load-error'));
      assert.match(await text('load-error'), /needs WebAssembly/);
      assert.strictEqual(await shown('criteria'), false);
      assert.match(await page.evaluate('document.body.innerText'), /Tarvex/);
      await page.screenshot(path.join(shots, 'no-webassembly.png'));
    } finally {
      page = previous;
      await bare.close();
    }
  });
});
