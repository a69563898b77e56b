// The page's own "N results in T ms" in headless Chromium for workload rows a, b, d and g of
// bench/workload_bench.cpp, filled into the form by the element ids: the best of `repeats`
// searches each (default 3). Run after scripts/build-web.sh: node web/bench/browser_times.js [repeats]
'use strict';
const path = require('node:path');
const { launch } = require('../../tests/web/chromium.js');
const { serve } = require('../../tests/web/static_server.js');

const site = path.resolve(process.env.TARVEX_WEB_SITE || path.join(__dirname, '..', '..', 'build-web', 'site'));
const repeats = Number(process.argv[2] || 3);

// The rows as form values: selects and boxes by id, text fields by id.
const rows = {
  a: { nature: 'BOLD', shiny: true, tid: '0', sid: '0' },
  b: { shiny: true, tid: '4321', sid: '8765', 'hp-min': '50', 'iv-hp': '15', 'iv-atk': '15', 'iv-def': '15',
       'iv-spa': '15', 'iv-spd': '15', 'iv-spe': '15' },
  d: { 'hp-min': '65', 'hp-type': 'ICE', 'iv-hp': '20', 'iv-def': '20', 'iv-spa': '20', 'iv-spd': '20', 'iv-spe': '20' },
  g: { nature: 'MODEST', shiny: true, tid: '1', sid: '1', 'delay-min': '1', 'delay-max': '4095' },
};
const textFields = ['tid', 'sid', 'hp-min', 'iv-hp', 'iv-atk', 'iv-def', 'iv-spa', 'iv-spd', 'iv-spe', 'delay-min', 'delay-max'];

(async () => {
  const server = await serve(site);
  const browser = await launch();
  try {
    const page = await browser.newPage({ width: 1280, height: 900 });
    await page.goto(server.url);
    await page.waitFor(`!document.getElementById('search').disabled`, 30000);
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
        times.push(Number(await page.evaluate(`document.getElementById('search-time').textContent`)));
        count = await page.evaluate(`document.getElementById('result-count').textContent`);
      }
      console.log(`row ${name} (${kernel}): ${count} results, search-time ${Math.min(...times)} ms (best of ${repeats}: ${times.join(', ')})`);
    }
  } finally {
    await browser.close();
    await server.close();
  }
})().catch((error) => { console.error(error); process.exit(1); });
