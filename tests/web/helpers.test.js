// The page's own number formatting (helpers.js) against the browser's: the page writes its counts
// without Intl, whose first call costs a search's worth of time, and must still write what
// toLocaleString('en-US') writes, which the page wrote before and its tests compare with.
// Run: node --test tests/web/helpers.test.js (after scripts/build-web.sh).
'use strict';
const assert = require('node:assert');
const path = require('node:path');
const { test } = require('node:test');
const { siteDir } = require('./support.js');

const { count, counted } = require(path.join(siteDir, 'helpers.js'));

test('counts are grouped by thousands as en-US groups them, at every length and sign', () => {
  const values = [0, 1, 999, 1000, 1001, 99999, 100000, 470756, 999999, 1000000, 4294967295,
                  Number.MAX_SAFE_INTEGER, -1, -999, -1000, -470756, -Number.MAX_SAFE_INTEGER];
  // Every length of digits, with each digit in each place.
  for (let digits = 1; digits <= 16; digits++) values.push(Number('9876543210123456'.slice(0, digits)));
  for (const n of values) assert.strictEqual(count(n), n.toLocaleString('en-US'), String(n));
  assert.strictEqual(counted(1, 'result'), '1 result');
  assert.strictEqual(counted(1234, 'result'), '1,234 results');
});
