// The page's first search after load, as a player makes it, against the native program's whole
// run (tarvex < answers, its files included) in the same session: for each workload row a-g
// (tests/support/workloads.h, as the native build's workload_table prints them) and a search
// with no match, a fresh origin (a first visit: no service worker yet, no cache), the load to
// Search enabled, then Search pressed twice. Each press is timed to the result count written
// into the page, to the frame after it (the count on screen), and to the table's rows in their
// final state (every column, the delays of the plan's year included). The median of `repeats`
// loads each (default 5). Where the page sets its marks (tarvex:search, tarvex:count,
// tarvex:table) they are read too. With --against DIR, another build of the site (an earlier one)
// is loaded beside each load of this one, each first in every other round, so that both are timed
// under the same load of the machine. Run after scripts/build-web.sh and the native build, on two cores as CI has them:
//   taskset -c 0,1 node bench/web/first_search.js [--against DIR] [repeats [rows...]]
// rows by their names (a to g, none), all by default.
'use strict';
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { nativeDir } = require('../../tests/web/support.js');
const { launch } = require('../../tests/web/chromium.js');
const { serve } = require('../../tests/web/static_server.js');

const root = path.join(__dirname, '..', '..');
const site = path.resolve(process.env.TARVEX_WEB_SITE || path.join(root, 'build-web', 'site'));
const tarvex = path.join(nativeDir, 'tarvex');
const option = process.argv.indexOf('--against');
const against = option >= 0 ? path.resolve(process.argv[option + 1]) : null;
const positional = process.argv.slice(2).filter((arg, i, all) => arg !== '--against' && all[i - 1] !== '--against');
const repeats = Number(positional[0] || 5);
const only = positional.slice(1);

const workloads = JSON.parse(execFileSync(path.join(nativeDir, 'tests', 'workload_table'), { encoding: 'utf8' }));
const all = (value) => Object.fromEntries(['iv-hp', 'iv-atk', 'iv-def', 'iv-spa', 'iv-spd', 'iv-spe'].map((id) => [id, value]));
const rows = Object.fromEntries(workloads.map((w) => [w.row, { form: w.form, answers: w.answers }]));
// Exact 31s give Hidden Power Dark 70, so Fire rules out every match: the constraint engines
// answer at once, with nothing to show.
rows.none = {
  form: { nature: 'ADAMANT', 'hp-min': '30', 'hp-type': 'FIRE', exact: true, ...all('31') },
  answers: 'ADAMANT\nn\n30\nFIRE\ny\n31\n31\n31\n31\n31\n31\n\n\n',
};

// Put into the page before its scripts: the times, from the start of the navigation, of Search
// enabled, of the press, of the count written, of the task after the frame that paints it, and
// of the table's rows. The count may be written in a task (then the next frame paints it) or in
// a frame's callbacks (then that frame does): the frames are watched to tell which.
const stamps = `(() => {
  const t = window.benchTimes = { enabled: 0, pressed: 0, count: 0, painted: 0, table: 0 };
  // A message posted in a frame's callbacks is taken after that frame is painted: posted before
  // the page's callback, it comes before whatever that callback posts in turn.
  const afterPaint = new MessageChannel();
  afterPaint.port1.onmessage = (event) => {
    if (event.data === countFrame && t.painted === 0) t.painted = performance.now();
  };
  let frames = 0;
  let inFrame = 0;  // the frame whose callbacks run, 0 between frames
  let countFrame = -1;  // the frame that paints the count
  const frame = window.requestAnimationFrame.bind(window);
  const marked = (callback) => (time) => {
    inFrame = ++frames;
    afterPaint.port2.postMessage(inFrame);
    try {
      callback(time);
    } finally {
      // After the observers of what the callback changed.
      queueMicrotask(() => { inFrame = 0; });
    }
  };
  window.requestAnimationFrame = (callback) => frame(marked(callback));
  document.addEventListener('readystatechange', () => {
    if (document.readyState !== 'interactive') return;
    const byId = (id) => document.getElementById(id);
    new MutationObserver(() => { if (!byId('search').disabled && t.enabled === 0) t.enabled = performance.now(); })
      .observe(byId('search'), { attributes: true });
    byId('search').addEventListener('click', () => {
      Object.assign(t, { pressed: performance.now(), count: 0, painted: 0, table: 0 });
    }, true);
    new MutationObserver(() => {
      if (byId('result-count').textContent === '' || t.count !== 0) return;
      t.count = performance.now();
      if (inFrame !== 0) countFrame = inFrame;
      else frame(marked(() => { countFrame = inFrame; }));
    }).observe(byId('result-count'), { childList: true, characterData: true, subtree: true });
    // The rows as they stay: none, or the delays of the year in (drawn again when they come).
    // The table writes how many rows it shows each time it draws them.
    new MutationObserver(() => {
      const body = byId('result-rows');
      const at = [...byId('result-head').cells].findIndex((th) => th.dataset.column === 'timed-delay');
      if (body.rows.length === 0 || (at >= 0 && body.rows[0].cells[at].textContent !== '')) t.table = performance.now();
    }).observe(byId('shown-count'), { childList: true, subtree: true, characterData: true });
  });
})();`;

function nativeMilliseconds(input) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvex-first-'));
  try {
    const start = process.hrtime.bigint();
    const run = spawnSync(tarvex, [], { cwd: folder, input, stdio: ['pipe', 'ignore', 'ignore'] });
    if (run.status !== 0) throw new Error('tarvex exited ' + run.status);
    return Number(process.hrtime.bigint() - start) / 1e6;
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

const median = (list) => {
  const sorted = [...list].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// One press of Search, to the count and the table: {count, painted, table, results, marks}.
async function press(page) {
  const ended = await page.evaluate(`Number(document.getElementById('status').dataset.searches || 0)`);
  await page.evaluate(`performance.clearMarks()`);
  await page.click('#search');
  await page.waitFor(`Number(document.getElementById('status').dataset.searches || 0) > ${ended} &&
    benchTimes.painted > 0 && benchTimes.table > 0`, 300000);
  // The old page draws the table again when the delays come.
  await new Promise((resolve) => setTimeout(resolve, 400));
  return page.evaluate(`(() => {
    const t = benchTimes;
    const mark = (name) => { const m = performance.getEntriesByName(name, 'mark'); return m.length ? m[m.length - 1].startTime : null; };
    const search = mark('tarvex:search');
    const marks = search === null ? null : { count: mark('tarvex:count') - search, table: mark('tarvex:table') - search };
    return { count: t.count - t.pressed, painted: t.painted - t.pressed, table: t.table - t.pressed,
             results: document.getElementById('result-count').value, marks };
  })()`);
}

// One load of the site on a fresh origin and two presses of Search with the row's criteria:
// {load, first, again, kernel}.
async function loadAndSearch(browser, folder, form) {
  const server = await serve(folder);
  const page = await browser.newPage({ width: 1280, height: 900, beforeLoad: stamps });
  try {
    await page.goto(server.url);
    await page.waitFor(`benchTimes.enabled > 0`, 60000);
    const load = await page.evaluate(`benchTimes.enabled`);
    const kernel = await page.evaluate(`document.getElementById('kernel-note').textContent`);
    await page.evaluate(`(() => {
      const values = ${JSON.stringify(form)};
      for (const id of ['shiny', 'exact']) document.getElementById(id).checked = values[id] === true;
      for (const id of ['nature', 'tid', 'sid', 'hp-min', 'iv-hp', 'iv-atk', 'iv-def', 'iv-spa', 'iv-spd', 'iv-spe',
                        'delay-min', 'delay-max']) {
        const e = document.getElementById(id); e.value = values[id] || ''; e.dispatchEvent(new Event('input'));
      }
      document.getElementById('shiny').dispatchEvent(new Event('change'));
      document.getElementById('hp-type').value = values['hp-type'] || '';
    })()`);
    const first = await press(page);
    const again = await press(page);
    return { load, first, again, kernel };
  } finally {
    await page.close();
    await server.close();
  }
}

async function main() {
  const browser = await launch();
  try {
    // With --against, each load of the site is followed by one of the other: the same load on
    // the machine for both.
    const sites = [['site', site], ...(against ? [['against', against]] : [])];
    console.log(`The first search after load and again, ${repeats} loads each on a fresh origin, median ms ` +
                `(ratio: against tarvex < answers, its whole run, in the same rounds):`);
    console.log('row      results  native  site     |  load |  first: count        painted       table-count |' +
                '  again: count        painted       table-count');
    const loads = Object.fromEntries(sites.map(([label]) => [label, []]));
    let kernel = '';
    for (const [name, v] of Object.entries(rows)) {
      if (only.length > 0 && !only.includes(name)) continue;
      const runs = Object.fromEntries(sites.map(([label]) => [label, []]));
      const natives = [];
      for (let i = 0; i < repeats; i++) {
        natives.push(nativeMilliseconds(v.answers));
        // Each site first in every other round: the one loaded second has the machine the first left.
        for (const [label, folder] of i % 2 === 0 ? sites : [...sites].reverse()) {
          const run = await loadAndSearch(browser, folder, v.form);
          runs[label].push(run);
          loads[label].push(run.load);
          kernel = run.kernel;
        }
      }
      const native = median(natives);
      const timed = (ms) => `${ms.toFixed(0).padStart(5)} (${(ms / native).toFixed(2).padStart(5)})`;
      for (const [label] of sites) {
        const list = runs[label];
        const of = (press, key) => median(list.map((r) => r[press][key]));
        const cells = (press) => `${timed(of(press, 'count'))}  ${timed(of(press, 'painted'))}  ` +
          `${(median(list.map((r) => r[press].table - r[press].count))).toFixed(0).padStart(5)}`;
        console.log(`${name.padEnd(5)} ${list[0].first.results.padStart(8)} ${native.toFixed(0).padStart(7)}  ` +
                    `${label.padEnd(8)} | ${median(list.map((r) => r.load)).toFixed(0).padStart(5)} | ${cells('first')}       | ` +
                    `${cells('again')}`);
        if (list.some((r) => r.first.marks)) {
          const m = (press, key) => median(list.filter((r) => r[press].marks).map((r) => r[press].marks[key])).toFixed(1);
          console.log(`      marks tarvex:search to tarvex:count / tarvex:table: first ${m('first', 'count')} / ` +
                      `${m('first', 'table')}, again ${m('again', 'count')} / ${m('again', 'table')}`);
        }
      }
    }
    for (const [label, folder] of sites) {
      console.log(`load to Search enabled, ${label} (${folder}), median of ${loads[label].length} loads: ` +
                  `${median(loads[label]).toFixed(0)} ms`);
    }
    console.log(kernel);
  } finally {
    await browser.close();
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
