// The page: one worker client, the sections mounted on its module's facts once it has loaded,
// each owning its own part of the document and speaking to the others by events, and the footer
// that says how this browser runs the search. A browser that cannot search gets one line instead.
import { byId } from './helpers.js';
import { createCalibration } from './calibration.js';
import { createClient } from './worker-client.js';
import { createEvents } from './events.js';

// The sections, in the order they are mounted: the form first, as its criteria lead the page's
// link, before the plan's and the ID search's; those that take a section's events before the
// section that tells them. By their roots' ids.
const sectionNames = ['form', 'results-table', 'timer', 'saw', 'spreads', 'plan', 'ids'];
const roots = ['criteria', 'results', 'timer', 'try', 'fit-spreads-box', 'plan', 'ids'];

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
  let sections = null;
  let search = null;  // the form's section, once mounted
  let warm = false;
  const client = createClient({
    async onReady(facts, first) {
      byId('kernel-name').textContent = facts.kernel;
      byId('walk-threads').textContent = facts.walkThreads > 0 ? ', the walk on ' + facts.walkThreads + ' threads' : '';
      if (!first) return;
      byId('version').textContent = facts.version;
      byId('version-note').hidden = false;
      const options = { client, events, calibration: createCalibration(events) };
      const mounted = (await sections).map((section, i) => section.mount(byId(roots[i]), options));
      search = mounted[0];
      if (warm) search.warm();
    },
    // Every path of a search has run once in the module: Search may be pressed.
    onWarm() {
      warm = true;
      if (search !== null) search.warm();
    },
    onLoadError: loadError,
  });
  client.start();
  // Loaded while the worker starts, which is the longer wait.
  sections = Promise.all(sectionNames.map((name) => import('./' + name + '.js')));

  // Offline once visited. A browser without service workers, or one that fails to install it,
  // gets the page from the network as before.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}

start();
