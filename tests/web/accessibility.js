// axe-core, the accessibility engine, run inside a page of the tests: the violations of serious
// or critical impact, each with the elements it names. axe-core comes from the npm registry at the
// version package-lock.json pins (npm ci).
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { root } = require('./support.js');

const axeFile = path.join(root, 'node_modules', 'axe-core', 'axe.min.js');

// null when axe-core is there; else the one line that says what is missing.
function axeMissing() {
  return fs.existsSync(axeFile) ? null : 'missing: axe-core (run npm ci in ' + root + ')';
}

// [{id, impact, help, targets}] for the page as it is now.
async function seriousViolations(page) {
  const loaded = await page.evaluate(`typeof axe === 'object'`);
  if (!loaded) await page.evaluate(fs.readFileSync(axeFile, 'utf8') + '\n;0');
  return page.evaluate(`axe.run(document, { resultTypes: ['violations'] }).then((results) => results.violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => ({ id: v.id, impact: v.impact, help: v.help, targets: v.nodes.map((n) => n.target.join(' ')) })))`);
}

// Counts of every violation by impact, for the report of each state.
async function violationCounts(page) {
  return page.evaluate(`axe.run(document, { resultTypes: ['violations'] }).then((results) => {
    const counts = {};
    for (const v of results.violations) counts[v.impact] = (counts[v.impact] || 0) + v.nodes.length;
    return { counts, passes: results.passes.length, ids: results.violations.map((v) => v.id + ':' + v.impact) };
  })`);
}

module.exports = { axeMissing, seriousViolations, violationCounts };
