// From the click on Search to the result count on the page, in headless Chromium, against the
// native program's whole run (tarvex < answers, its files included) in the same run: the player
// searches of the workload rows a-g, and a search the constraint engines answer with no match.
// Best of `repeats` each (default 3). With --isolated the page is loaded again once its service
// worker has taken over, so that it is cross-origin isolated and walks on threads. Run after
// scripts/build-web.sh and the native build: node bench/web/click_times.js [--isolated] [repeats]
'use strict';
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { nativeDir } = require('../../tests/web/support.js');
const { withSearchPage } = require('./search_page.js');

const root = path.join(__dirname, '..', '..');
const site = path.resolve(process.env.TARVEX_WEB_SITE || path.join(root, 'build-web', 'site'));
const tarvex = path.resolve(process.env.TARVEX_BUILD_DIR || path.join(root, 'build'), 'tarvex');
const isolated = process.argv.includes('--isolated');
const repeats = Number(process.argv.slice(2).find((a) => /^[0-9]+$/.test(a)) || 3);

// The workload rows (tests/support/workloads.h, as the native build's workload_table prints them:
// the form's values and the dialogue's answers for each), and a search the constraint engines
// answer with no match: exact 31s give Hidden Power Dark 70, so Fire rules out every match.
const workloads = JSON.parse(execFileSync(path.join(nativeDir, 'tests', 'workload_table'), { encoding: 'utf8' }));
const all = (value) => Object.fromEntries(['iv-hp', 'iv-atk', 'iv-def', 'iv-spa', 'iv-spd', 'iv-spe'].map((id) => [id, value]));
const rows = Object.fromEntries(workloads.map((w) => [w.row, { form: w.form, answers: w.answers }]));
rows.none = {
  form: { nature: 'ADAMANT', 'hp-min': '30', 'hp-type': 'FIRE', exact: true, ...all('31') },
  answers: 'ADAMANT\nn\n30\nFIRE\ny\n31\n31\n31\n31\n31\n31\n\n\n',
};

function nativeMilliseconds(input) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvex-click-'));
  try {
    const start = process.hrtime.bigint();
    const run = spawnSync(tarvex, [], { cwd: folder, input, stdio: ['pipe', 'ignore', 'ignore'] });
    if (run.status !== 0) throw new Error('tarvex exited ' + run.status);
    return Number(process.hrtime.bigint() - start) / 1e6;
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

withSearchPage(site, async (page) => {
  if (isolated) {
    await page.waitFor(`navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller !== null)`, 30000);
    await page.reload();
    await page.waitFor(`!document.getElementById('search').disabled && crossOriginIsolated`, 30000);
  }
  // The click's time, and the count's when it appears.
  await page.evaluate(`(() => {
    document.getElementById('search').addEventListener('click', () => { window.clicked = performance.now(); }, true);
    new MutationObserver(() => { if (document.getElementById('result-count').textContent !== '') window.counted = performance.now(); })
      .observe(document.getElementById('result-count'), { childList: true, characterData: true, subtree: true });
  })()`);
  const kernel = await page.evaluate(`document.getElementById('kernel-note').textContent`);
  console.log(`click to result count (${kernel}) against tarvex < answers, best of ${repeats}, ms:`);
  for (const [name, v] of Object.entries(rows)) {
    await page.evaluate(`(() => {
      const values = ${JSON.stringify(v.form)};
      for (const id of ['shiny', 'exact']) document.getElementById(id).checked = values[id] === true;
      for (const id of ['nature', 'tid', 'sid', 'hp-min', 'iv-hp', 'iv-atk', 'iv-def', 'iv-spa', 'iv-spd', 'iv-spe',
                        'delay-min', 'delay-max']) {
        const e = document.getElementById(id); e.value = values[id] || ''; e.dispatchEvent(new Event('input'));
      }
      document.getElementById('shiny').dispatchEvent(new Event('change'));
      document.getElementById('hp-type').value = values['hp-type'] || '';
    })()`);
    const page_ = [];
    let count = '';
    for (let i = 0; i < repeats; i++) {
      const ended = await page.evaluate(`Number(document.getElementById('status').dataset.searches || 0)`);
      await page.evaluate(`window.counted = 0`);
      await page.click('#search');
      await page.waitFor(`Number(document.getElementById('status').dataset.searches || 0) > ${ended} && window.counted > 0`, 300000);
      page_.push(await page.evaluate(`window.counted - window.clicked`));
      count = await page.evaluate(`document.getElementById('result-count').value`);
    }
    const native = [];
    for (let i = 0; i < repeats; i++) native.push(nativeMilliseconds(v.answers));
    const best = Math.min(...page_);
    const nativeBest = Math.min(...native);
    console.log(`row ${name.padEnd(4)} ${count.padStart(7)} results: page ${best.toFixed(0).padStart(6)}  native ` +
                `${nativeBest.toFixed(0).padStart(6)}  ratio ${(best / nativeBest).toFixed(2)}`);
  }
}).catch((error) => { console.error(error); process.exit(1); });
