// The page's first search after load, as a player makes it, against the native program's whole
// run (tarvex < answers, its files included) in the same session: for each workload row a-g
// (tests/support/workloads.h, as the native build's workload_table prints them) and a search
// with no match, a fresh origin (a first visit: no service worker yet, no cache), the load to
// Search enabled, then Search pressed twice. Each press is timed to the result count written
// into the page, to the frame after it (the count on screen), and to the table's rows in their
// final state (every column, the delays of the plan's year included). The median of `repeats`
// loads each (default 5). Where the page sets its marks (tarvex:search, tarvex:count,
// tarvex:table) they are read too. Run after scripts/build-web.sh and the native build, on two
// cores as CI has them: taskset -c 0,1 node bench/web/first_search.js [repeats [rows...]], rows
// by their names (a to g, none), all by default.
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
const repeats = Number(process.argv[2] || 5);
const only = process.argv.slice(3);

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
  // A message posted in a frame's callbacks is taken after that frame is painted.
  const afterPaint = new MessageChannel();
  afterPaint.port1.onmessage = () => { if (t.painted === 0) t.painted = performance.now(); };
  let inFrame = false;
  const frame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => frame((time) => {
    inFrame = true;
    try {
      callback(time);
    } finally {
      // After the observers of what the callback changed.
      queueMicrotask(() => { inFrame = false; });
    }
  });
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
      if (inFrame) afterPaint.port2.postMessage(0);
      else frame(() => afterPaint.port2.postMessage(0));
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

async function main() {
  const browser = await launch();
  const servers = [];
  try {
    const kernelNote = [];
    console.log(`The first search after load and again, ${repeats} loads each on a fresh origin, median ms ` +
                `(ratio: against tarvex < answers, its whole run):`);
    console.log('row     results   native |   load |  first: count painted  table-count | again: count painted  table-count');
    const summary = { load: [] };
    for (const [name, v] of Object.entries(rows)) {
      if (only.length > 0 && !only.includes(name)) continue;
      const runs = { load: [], first: [], again: [] };
      let results = '';
      for (let i = 0; i < repeats; i++) {
        const server = await serve(site);
        servers.push(server);
        const page = await browser.newPage({ width: 1280, height: 900, beforeLoad: stamps });
        try {
          await page.goto(server.url);
          await page.waitFor(`benchTimes.enabled > 0`, 60000);
          runs.load.push(await page.evaluate(`benchTimes.enabled`));
          if (kernelNote.length === 0) kernelNote.push(await page.evaluate(`document.getElementById('kernel-note').textContent`));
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
          const first = await press(page);
          const again = await press(page);
          runs.first.push(first);
          runs.again.push(again);
          results = first.results;
        } finally {
          await page.close();
          await server.close();
        }
      }
      const native = median(Array.from({ length: repeats }, () => nativeMilliseconds(v.answers)));
      const of = (list, key) => median(list.map((r) => r[key]));
      const cells = (list) => {
        const count = of(list, 'count');
        return `${count.toFixed(0).padStart(5)} (${(count / native).toFixed(2)}) ${of(list, 'painted').toFixed(0).padStart(5)}` +
               `  ${(of(list, 'table') - count).toFixed(0).padStart(5)}`;
      };
      summary.load.push(...runs.load);
      console.log(`${name.padEnd(5)} ${results.padStart(8)} ${native.toFixed(0).padStart(7)}  | ${median(runs.load).toFixed(0)
        .padStart(6)} | ${cells(runs.first)}        | ${cells(runs.again)}`);
      if (runs.first[0].marks) {
        const m = (list, key) => median(list.map((r) => r.marks[key])).toFixed(1);
        console.log(`      marks tarvex:search to tarvex:count / tarvex:table: first ${m(runs.first, 'count')} / ` +
                    `${m(runs.first, 'table')}, again ${m(runs.again, 'count')} / ${m(runs.again, 'table')}`);
      }
    }
    console.log(`load to Search enabled, median of all ${summary.load.length} loads: ${median(summary.load).toFixed(0)} ms ` +
                `(${kernelNote[0]})`);
  } finally {
    await browser.close();
    for (const server of servers) await server.close().catch(() => {});
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
