// The page in headless Chromium, driven by its element ids as a player would use it: axe-core on
// each state a player meets, in light and dark colours, with nothing scrolling sideways. Run:
// node --test tests/web/accessibility.test.js
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { launch } = require('./chromium.js');
const {
  pageSuite, axeMissing, axeReport, controlledClockScript, shots, js, ivIds, threeIvs,
} = require('./page_support.js');

pageSuite('the page in Chromium: accessibility', launch, ({ withPage }) => {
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
