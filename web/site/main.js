// The page: one worker client, the sections mounted on its module's facts once it has loaded,
// each owning its own part of the document and speaking to the others by events, and the footer
// that says how this browser runs the search. A browser that cannot search gets one line instead.
import { byId } from './helpers.js';
import { createCalibration } from './calibration.js';
import { createClient } from './worker-client.js';
import { createEvents } from './events.js';
import * as form from './form.js';
import * as resultsTable from './results-table.js';
import * as plan from './plan.js';
import * as timer from './timer.js';
import * as saw from './saw.js';
import * as spreads from './spreads.js';
import * as ids from './ids.js';

// One line in place of a page that cannot search.
function loadError(text) {
  const line = byId('load-error');
  line.textContent = text;
  line.hidden = false;
  byId('search').disabled = true;
  document.querySelector('main').hidden = true;
  byId('technical').hidden = true;
}

function start() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function' || typeof Worker !== 'function') {
    loadError('This browser cannot run the search: it needs WebAssembly and web workers, which every current ' +
              'browser has. The console program tarvex runs the same search.');
    return;
  }
  const events = createEvents();
  let search = null;
  const client = createClient({
    onReady(facts, first) {
      byId('kernel-name').textContent = facts.kernel;
      byId('walk-threads').textContent = facts.walkThreads > 0 ? ', the walk on ' + facts.walkThreads + ' threads' : '';
      if (!first) return;
      byId('version').textContent = facts.version;
      byId('version-note').hidden = false;
      const options = { client, events, calibration: createCalibration(events) };
      // The form first: its criteria lead the page's link, before the plan's and the ID search's.
      // Those that take a section's events are mounted before the section that tells them.
      search = form.mount(byId('criteria'), options);
      resultsTable.mount(byId('results'), options);
      timer.mount(byId('timer'), options);
      saw.mount(byId('try'), options);
      spreads.mount(byId('fit-spreads-box'), options);
      plan.mount(byId('plan'), options);
      ids.mount(byId('ids'), options);
    },
    // Every path of a search has run once in the module: Search may be pressed.
    onWarm() {
      if (search !== null) search.warm();
    },
    onLoadError: loadError,
  });
  client.start();

  // Offline once visited. A browser without service workers, or one that fails to install it,
  // gets the page from the network as before.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}

start();
