// The page's ID search in headless Chromium against the native program's same search in one run:
// 2027, delays 5000-6000, the shiny wish for 3f6a3d8a, from the press of ids-search to the count
// shown (the count's data-milliseconds), against tarvex-time --ids with the same wishes on every
// usable processor (the process's whole wall time). The first press after the load (its helper
// workers started by the section's first use, as a player's are) apart, then the best of `repeats`
// more (default 3); the best of `repeats` native runs.
// Run after scripts/build-web.sh and the native build: node bench/web/ids_times.js [repeats]
'use strict';
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { nativeClock } = require('../../tests/web/support.js');
const { withSearchPage } = require('./search_page.js');

const site = path.resolve(process.env.TARVEX_WEB_SITE || path.join(__dirname, '..', '..', 'build-web', 'site'));
const repeats = Number(process.argv[2] || 3);
const args = ['--ids', '2027', '5000-6000', '--shiny', '3f6a3d8a', '--csv'];

const nativeTimes = [];
let nativeCount = 0;
for (let i = 0; i < repeats; i++) {
  const started = process.hrtime.bigint();
  const run = spawnSync(nativeClock, args, { encoding: 'utf8', maxBuffer: 1 << 24 });
  nativeTimes.push(Number(process.hrtime.bigint() - started) / 1e6);
  if (run.status !== 0) throw new Error('tarvex-time failed: ' + run.stderr);
  nativeCount = run.stdout.split('\n').length - 2;
}

withSearchPage(site, async (page) => {
  await page.waitFor(`document.getElementById('ids-delay-min').value !== ''`, 10000);
  // The fields typed, as a player types them: the section's first use.
  await page.evaluate(`document.getElementById('ids-year').value = '2027'`);
  for (const [id, value] of [['ids-pid', '3f6a3d8a'], ['ids-delay-min', '5000'], ['ids-delay-max', '6000'], ['ids-tid', '']]) {
    await page.type('#' + id, value);
  }
  const times = [];
  let count = '';
  for (let i = 0; i <= repeats; i++) {
    await page.evaluate(`delete document.getElementById('ids-count').dataset.milliseconds`);
    await page.click('#ids-search');
    await page.waitFor(`document.getElementById('ids-count').dataset.milliseconds !== undefined`, 120000);
    times.push(Number(await page.evaluate(`document.getElementById('ids-count').dataset.milliseconds`)));
    count = await page.evaluate(`document.getElementById('ids-count').textContent`);
  }
  const kernel = await page.evaluate(`document.getElementById('kernel-name').textContent`);
  const [first, ...later] = times;
  const best = Math.min(...later);
  const nativeBest = Math.min(...nativeTimes);
  console.log(`page (${kernel} module): first ${first} ms, then ${best} ms (best of ${repeats}: ${later.join(', ')}): ${count}`);
  console.log(`native tarvex-time: ${nativeBest.toFixed(0)} ms (best of ${repeats}), ${nativeCount} seeds`);
  console.log(`ratio: first ${(first / nativeBest).toFixed(2)}, then ${(best / nativeBest).toFixed(2)}`);
}).catch((error) => { console.error(error); process.exit(1); });
