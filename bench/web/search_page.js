// The page served from `site` and opened in headless Chromium at 1280 px, ready to search: the
// timings run `body(page)` on it, and the browser and the server are closed however it ends.
'use strict';
const { launch } = require('../../tests/web/chromium.js');
const { serve } = require('../../tests/web/static_server.js');

async function withSearchPage(site, body) {
  const server = await serve(site);
  const browser = await launch();
  try {
    const page = await browser.newPage({ width: 1280, height: 900 });
    await page.goto(server.url);
    await page.waitFor(`!document.getElementById('search').disabled`, 30000);
    await body(page);
  } finally {
    await browser.close();
    await server.close();
  }
}

module.exports = { withSearchPage };
