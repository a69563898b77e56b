// The page in headless Chromium, driven by its element ids as a player would use it: the site:
// offline use, the service worker's cache, the walk on threads, the module without SIMD128, and
// the page without service workers or WebAssembly. Run: node --test tests/web/site.test.js
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { launch } = require('./chromium.js');
const {
  pageSuite, shots, js, readmePlan, planQuery, timeCsv, csvRows, exactTimid, slowWalk,
} = require('./page_support.js');

pageSuite('the page in Chromium: site', launch, ({ withPage, withSiteCopy, sameFilesAs, wide }) => {
  const controlled = (d) => d.page.waitFor(`navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller !== null)`,
                                          30000, 'the service worker to take over');
  const cacheNames = (d) => d.page.evaluate(`caches.keys()`);

  test('once visited, the page loads, restores the plan of its link and searches with the server gone', async () => {
    await withPage({ ...wide, query: planQuery(readmePlan) }, async (d) => {
      await d.ready();
      await controlled(d);
      await d.page.server.close();
      await d.page.reload();
      await d.ready();
      assert.ok(await d.page.evaluate(`fetch('index.html').then((r) => r.ok)`), 'from the cache');
      await d.settled();
      const plan = csvRows(timeCsv(['--at', readmePlan.date, readmePlan.time, '624', '--plan']))[0];
      assert.deepStrictEqual([await d.value('plan-date'), await d.value('plan-time'), await d.value('plan-phase1'),
                              await d.value('plan-phase2')], [readmePlan.date, readmePlan.time, plan[2], plan[3]]);
      await d.search(exactTimid);
      await sameFilesAs(d, exactTimid);
      const manifest = await d.page.evaluate(`fetch('manifest.webmanifest').then((r) => r.json())`);
      assert.deepStrictEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
      for (const icon of manifest.icons) {
        const size = await d.page.evaluate(`fetch(${js(icon.src)}).then((r) => r.blob()).then(createImageBitmap)
          .then((image) => image.width + 'x' + image.height)`);
        assert.strictEqual(size, icon.sizes);
      }
    });
  });

  test('isolated by its service worker, the page walks on threads and finds the same', async () => {
    await withPage(wide, async (d) => {
      await d.ready();
      assert.strictEqual(await d.page.evaluate('crossOriginIsolated'), false, 'the host sends no special headers');
      await controlled(d);
      await d.page.reload();
      await d.ready();
      assert.strictEqual(await d.page.evaluate('crossOriginIsolated'), true);
      assert.match(await d.text('walk-threads'), /^, the walk on [0-9]+ threads$/);
      await d.search(slowWalk);
      await sameFilesAs(d, slowWalk);
    });
  });

  test('a new build replaces the old cache', async () => {
    await withSiteCopy(() => {}, async (d, copy) => {
      await d.ready();
      await controlled(d);
      const [first] = await cacheNames(d);
      assert.match(first, /^tarvex-[0-9.]+-[0-9a-f]{16}$/);
      assert.deepStrictEqual(await cacheNames(d), [first]);
      // What the next build would change: a file, and so the version.
      fs.appendFileSync(path.join(copy, 'style.css'), '\n/* the next build */\n');
      const worker = path.join(copy, 'sw.js');
      fs.writeFileSync(worker, fs.readFileSync(worker, 'latin1').replace(first.slice('tarvex-'.length), '9.9-next'));
      await d.page.reload();
      await d.page.waitFor(`caches.keys().then((names) => names.join() === 'tarvex-9.9-next')`, 30000, 'the new cache alone');
      assert.match(await d.page.evaluate(`caches.open('tarvex-9.9-next').then((c) => c.match('style.css'))
        .then((r) => r.text())`), /the next build/);
    });
  });

  test('a service worker that fails to install leaves the page working online', async () => {
    // A file of the worker's list that the host lacks.
    await withSiteCopy((copy) => fs.rmSync(path.join(copy, 'icon-512.png')), async (d) => {
      await d.ready();
      await d.search(exactTimid);
      await sameFilesAs(d, exactTimid);
      assert.strictEqual(await d.page.evaluate(`navigator.serviceWorker.getRegistration()
        .then((r) => r ? r.active : null)`), null, 'no worker took over');
      assert.deepStrictEqual(await cacheNames(d), []);
    });
  });

  test('the module without SIMD128, as a browser without SIMD gets it, finds the same', async () => {
    await withPage({ ...wide, query: '?kernel=portable' }, async (d) => {
      await d.ready();
      assert.strictEqual(await d.text('kernel-name'), 'portable');
      const timid = { nature: 'TIMID', 'iv-hp': '30', 'iv-def': '30', 'iv-spa': '30', 'iv-spd': '30', 'iv-spe': '30' };
      await d.search(timid);
      await sameFilesAs(d, timid);
    });
  });

  test('without service workers the page searches as before', async () => {
    await withPage({ ...wide, beforeLoad: 'delete Navigator.prototype.serviceWorker;' }, async (d) => {
      await d.ready();
      assert.strictEqual(await d.page.evaluate(`'serviceWorker' in navigator`), false);
      await d.search(exactTimid);
      await sameFilesAs(d, exactTimid);
    });
  });

  test('without WebAssembly: one error line in place of a form that cannot search', async () => {
    await withPage({ ...wide, beforeLoad: 'delete globalThis.WebAssembly;' }, async (d) => {
      assert.ok(await d.shown('load-error'));
      assert.match(await d.text('load-error'), /needs WebAssembly/);
      assert.strictEqual(await d.shown('criteria'), false);
      assert.match(await d.page.evaluate('document.body.innerText'), /Tarvex/);
      await d.page.screenshot(path.join(shots, 'no-webassembly.png'));
    });
  });

  // Each state a player meets, in light and dark colours at a desktop's width and a phone's: no
  // violation of any impact, no sideways scrolling outside a table, and a
  // screenshot of each. The timer runs on a controlled clock, so that nothing moves while axe-core
  // looks.
});
