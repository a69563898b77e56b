// The search's own time in the page's summary ("the search itself T ms", engine-time, beside the
// player's wait) in headless Chromium for workload rows a, b, d and g
// (tests/support/workloads.h, as the native build's workload_table prints them), filled into the
// form by the element ids: the best of `repeats`
// searches each (default 3). Run after scripts/build-web.sh: node bench/web/browser_times.js [repeats]
'use strict';
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { nativeDir } = require('../../tests/web/support.js');
const { withSearchPage } = require('./search_page.js');

const site = path.resolve(process.env.TARVEX_WEB_SITE || path.join(__dirname, '..', '..', 'build-web', 'site'));
const repeats = Number(process.argv[2] || 3);

// The rows as form values: selects and boxes by id, text fields by id.
const workloads = JSON.parse(execFileSync(path.join(nativeDir, 'tests', 'workload_table'), { encoding: 'utf8' }));
const rows = Object.fromEntries(workloads.filter((w) => 'abdg'.includes(w.row)).map((w) => [w.row, w.form]));
const textFields = ['tid', 'sid', 'hp-min', 'iv-hp', 'iv-atk', 'iv-def', 'iv-spa', 'iv-spd', 'iv-spe', 'delay-min', 'delay-max'];

withSearchPage(site, async (page) => {
  const kernel = await page.evaluate(`document.getElementById('kernel-name').textContent`);
  for (const [name, values] of Object.entries(rows)) {
    await page.evaluate(`(() => { for (const id of ['nature', 'hp-type']) document.getElementById(id).value = '';
      const shiny = document.getElementById('shiny'); shiny.checked = ${values.shiny === true};
      shiny.dispatchEvent(new Event('change')); })()`);
    for (const id of textFields) await page.type('#' + id, values[id] || '');
    for (const id of ['nature', 'hp-type']) {
      if (values[id]) await page.evaluate(`document.getElementById('${id}').value = '${values[id]}'`);
    }
    const times = [];
    let count = '';
    for (let i = 0; i < repeats; i++) {
      const ended = await page.evaluate(`Number(document.getElementById('status').dataset.searches || 0)`);
      await page.click('#search');
      await page.waitFor(`Number(document.getElementById('status').dataset.searches || 0) > ${ended}`, 120000);
      times.push(Number(await page.evaluate(`document.getElementById('engine-time').value`)));
      count = await page.evaluate(`document.getElementById('result-count').value`);
    }
    console.log(`row ${name} (${kernel}): ${count} results, engine-time ${Math.min(...times)} ms (best of ${repeats}: ${times.join(', ')})`);
  }
}).catch((error) => { console.error(error); process.exit(1); });
