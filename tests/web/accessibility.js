// axe-core, the accessibility engine, run inside a page of the tests: every violation, of any
// impact, with the elements it names, and their counts by impact. axe-core comes from
// the npm registry at the version package-lock.json pins (npm ci).
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { root } = require('./support.js');

const axeFile = path.join(root, 'node_modules', 'axe-core', 'axe.min.js');

// null when axe-core is there; else the one line that says what is missing.
function axeMissing() {
  return fs.existsSync(axeFile) ? null : 'missing: axe-core (run npm ci in ' + root + ')';
}

// One run of axe-core on the page as it is now, or on the part of it that the selector names:
// {violations: [{id, impact, help, targets}], counts: {impact: nodes} of every violation, passes:
// the rules passed, ids: ["rule:impact", ...]}.
async function axeReport(page, selector = null) {
  const loaded = await page.evaluate(`typeof axe === 'object'`);
  if (!loaded) await page.evaluate(fs.readFileSync(axeFile, 'utf8') + '\n;0');
  const context = selector === null ? 'document' : JSON.stringify(selector);
  return page.evaluate(`axe.run(${context}, { resultTypes: ['violations'] }).then((results) => {
    const counts = {};
    for (const v of results.violations) counts[v.impact] = (counts[v.impact] || 0) + v.nodes.length;
    return {
      violations: results.violations.map((v) => ({ id: v.id, impact: v.impact, help: v.help, targets: v.nodes.map((n) => n.target.join(' ')) })),
      counts, passes: results.passes.length, ids: results.violations.map((v) => v.id + ':' + v.impact),
    };
  })`);
}

module.exports = { axeMissing, axeReport };
