// The page in headless Chromium, driven by its element ids as a player would use it: the timer
// under a controlled clock put into the page, and without Web Audio. Run: node --test
// tests/web/timer.test.js
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { launch } = require('./chromium.js');
const { pageSuite, siteDir, controlledClockScript, shots, js, readmePlan, planQuery } = require('./page_support.js');

pageSuite('the page in Chromium: timer', launch, ({ withPage, wide }) => {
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
});
