// The form and its search: the criteria's fields (criteria.js) checked as they are typed, Search
// and Cancel, the warning before a search that would write millions of lines, the progress, the
// summary and the downloads. A search is one request to the worker client; its end shows the
// count in the next frame and hands the records to the table (the event results) in the task
// after that frame is painted, so that the count never waits for the table.
import { byId, count, plural, counted } from './helpers.js';
import * as criteria from './criteria.js';
import * as link from './link.js';

// When the page's changes are laid out and painted: the next frame, at once where no frame comes
// (a hidden page).
function inFrame(task) {
  if (document.visibilityState === 'hidden') task();
  else requestAnimationFrame(task);
}
// A task that runs after the frame is painted: a message to itself goes out at once.
const afterPaint = (() => {
  const channel = new MessageChannel();
  const tasks = [];
  channel.port1.onmessage = () => tasks.shift()();
  return (task) => {
    tasks.push(task);
    channel.port2.postMessage(0);
  };
})();
const whenIdle = typeof requestIdleCallback === 'function'
  ? (task) => requestIdleCallback(task, { timeout: 1000 })
  : (task) => setTimeout(task, 0);

function megabytes(bytes) {
  return bytes >= 1e9 ? (bytes / 1e9).toFixed(1) + ' GB' : Math.max(0.1, bytes / 1e6).toFixed(1) + ' MB';
}

// A number in a data element: shown as counts are, its value the plain digits for scripts.
function showData(id, n) {
  byId(id).value = String(n);
  byId(id).textContent = count(n);
}

export function mount(root, { client, events }) {
  const facts = client.facts();
  // The search under way, from the press of Search (its answers being checked, the warning
  // before a big one) to its end or its Cancel; 0 for none. A search's end that comes after
  // another has started is dropped.
  let running = 0;
  let nextSearch = 1;
  let waiting = null;  // {id, answers}: a big search waiting for the player's word
  let searchedLink = '';  // the query of the criteria of the search under way
  let pressedAt = 0;      // when the player last pressed Search (or Search anyway): the wait's start
  let planYear = null;    // the plan's year, for the delays that come with the count
  const links = { txt: null, csv: null };
  // The last search's files until their links are made: {txt, csv}, the bytes; null after.
  let files = null;

  events.on('year', ({ year }) => { planYear = year; });

  function setRunning(id) {
    running = id;
    byId('search').disabled = id !== 0 || !client.isWarm();
    byId('cancel').hidden = id === 0;
    // The bar shows once the search has started; the text from the press of Search.
    if (id === 0) byId('progress').hidden = true;
    byId('progress-text').hidden = id === 0;
  }

  function clearResults() {
    byId('summary').hidden = true;
    byId('summary-announce').textContent = '';
    for (const id of ['result-count', 'search-time']) {
      byId(id).value = '';
      byId(id).textContent = '';
    }
    byId('search-error').textContent = '';
    events.emit('cleared');
    files = null;
    for (const kind of ['txt', 'csv']) {
      if (links[kind]) URL.revokeObjectURL(links[kind]);
      links[kind] = null;
      byId('download-' + kind).removeAttribute('href');
    }
  }

  // The download links of the last search's files. Making them copies both files, so it waits for
  // idle time after the count and the table are shown; a link pressed before then makes them at
  // once, before the press follows its href.
  function makeLinks() {
    if (files === null) return;
    for (const kind of ['txt', 'csv']) {
      links[kind] = URL.createObjectURL(new Blob([files[kind]], { type: 'application/octet-stream' }));
      byId('download-' + kind).href = links[kind];
    }
    files = null;
  }

  // The summary after a search: in view (on a phone it is below the form) and said to screen
  // readers. Called in a frame: its one measure is the layout that the frame makes anyway.
  function showSummary() {
    const summary = byId('summary');
    summary.hidden = false;
    const box = summary.getBoundingClientRect();
    if (box.top < 0 || box.bottom > window.innerHeight) summary.scrollIntoView({ block: 'start' });
    byId('summary-announce').textContent = summary.textContent.replace(/\s+/g, ' ').trim() + '.';
  }

  // The end of a search: the count and the summary in the next frame, the table in the task right
  // after that frame is painted; the download links in idle time after both.
  function showResults(id, message) {
    // Cancelled since the worker's word.
    if (id !== running) return;
    setRunning(0);
    // For scripts: how many searches have ended on this page.
    byId('status').dataset.searches = String(Number(byId('status').dataset.searches || 0) + 1);
    files = { txt: message.txt, csv: message.csv };
    // A search that ended in its first slice: its criteria line comes with the count.
    if (message.criteriaLine !== null) byId('criteria-line').textContent = message.criteriaLine;
    showData('result-count', message.count);
    byId('result-word').textContent = plural(message.count, 'result');
    // The time is the player's wait, from the press of Search to the count; the engine's own
    // time beside it when the two differ by a tenth of a second or more.
    const waited = Math.round(performance.now() - pressedAt);
    const engine = Math.round(message.milliseconds);
    showData('search-time', waited);
    showData('engine-time', engine);
    byId('engine-time-words').hidden = waited - engine < 100;
    byId('search-error').textContent = '';
    showSummary();
    performance.mark('tarvex:count');
    afterPaint(() => {
      // A search started since: its own results follow.
      if (running !== 0) return;
      events.emit('results', { records: message.records, year: message.year, delays: message.delays });
      performance.mark('tarvex:table');
      // The page's link now carries the search (once it has started, for a longer one).
      if (message.criteriaLine !== null) link.set('criteria', new URLSearchParams(searchedLink));
      whenIdle(makeLinks);
    });
  }

  const ends = {
    refused(id, message) {
      setRunning(0);
      byId('search-error').textContent = 'The search did not start: ' + message.error + '.';
    },
    // The module's estimate, the one the console program warns with: the page asks first.
    big(id, message, answers) {
      const result = message.result;
      waiting = { id, answers };
      byId('big-search-text').textContent = 'This search is expected to give about ' +
        counted(Math.round(result.expectedMatches), 'result') + ': ' +
        'Spreads.txt would take about ' + megabytes(result.expectedTextBytes) + ' and Spreads.csv about ' +
        megabytes(result.expectedCsvBytes) + ', all kept in this browser\'s memory, which may not hold them. ' +
        'Search anyway?';
      byId('progress-text').hidden = true;
      byId('big-search').showModal();
      byId('big-search-go').focus();
    },
    done(id, message) {
      inFrame(() => showResults(id, message));
    },
    failed(id, message) {
      setRunning(0);
      byId('search-error').textContent = message.message;
    },
  };

  // The search's one request: the worker reads the answers, says when they are refused or make a
  // big search (confirmed: the player has said to go on with it), and else starts at once. The
  // delays of the plan's year come back with the count.
  function startSearch(id, answers, confirmed) {
    byId('progress-text').hidden = false;
    byId('progress-text').textContent = 'Starting the search\u2026';
    const on = {
      started(message) {
        if (id !== running) return;
        byId('criteria-line').textContent = message.criteriaLine;
        byId('progress').hidden = false;
        // The page's link now carries the search, beside the plan.
        link.set('criteria', new URLSearchParams(searchedLink));
      },
      progress(message) {
        if (id !== running) return;
        byId('progress').value = message.dots;
        byId('progress-text').textContent = Math.floor(message.dots * 100 / facts.walkDots) + '% of the cycle searched, ' +
          counted(message.matches, 'result') + ' so far';
      },
    };
    client.search({ answers, year: planYear, confirmed }, on).then((message) => {
      if (id === running) ends[message.type](id, message, answers);
    }, (error) => {
      // The worker was lost under the search: the reason, and Search again once a fresh one is warm.
      if (id !== running) return;
      setRunning(0);
      byId('search-error').textContent = error.message;
    });
  }

  // The warning before a big search: a modal dialog, whose Escape is "Change the criteria".
  function closeWarning(search) {
    const dialog = byId('big-search');
    if (dialog.open) dialog.close();
    const go = waiting;
    waiting = null;
    if (search && go && go.id === running) {
      pressedAt = performance.now();
      startSearch(go.id, go.answers, true);
    } else if (go && go.id === running) {
      setRunning(0);
      byId('nature').focus();
    }
  }

  root.addEventListener('submit', (event) => {
    event.preventDefault();
    if (running !== 0 || !client.isWarm()) return;
    performance.mark('tarvex:search');
    const refused = criteria.check();
    if (refused) {
      // Said beside the button, not only at the field.
      byId('search-refusal').textContent = criteria.refusal(refused);
      refused.focus();
      return;
    }
    byId('search-refusal').textContent = '';
    pressedAt = performance.now();
    const answers = criteria.answers();
    criteria.save();
    events.emit('searched', { answers });
    searchedLink = criteria.linkQuery();
    byId('link-status').textContent = '';
    byId('link-note').hidden = true;
    // From here until the search ends or is cancelled, Search stays disabled.
    const id = nextSearch++;
    clearResults();
    byId('progress').value = 0;
    setRunning(id);
    startSearch(id, answers, false);
  });
  byId('cancel').addEventListener('click', () => {
    if (running === 0) return;
    client.cancelSearch();
    setRunning(0);
    byId('search-error').textContent = 'Search cancelled.';
  });
  byId('copy-link').addEventListener('click', () => {
    const said = (text) => { byId('link-status').textContent = text; };
    const address = window.location.href;
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(address).then(() => said('Link copied: ' + address),
                                                  () => said('Copy this link: ' + address));
    } else {
      said('Copy this link: ' + address);
    }
  });
  for (const kind of ['txt', 'csv']) byId('download-' + kind).addEventListener('click', makeLinks);
  byId('big-search-go').addEventListener('click', () => closeWarning(true));
  byId('big-search-back').addEventListener('click', () => closeWarning(false));
  // Escape, or the dialog closed any other way, goes back to the criteria: at once for Escape,
  // so that the form is ready as soon as the dialog is gone.
  byId('big-search').addEventListener('cancel', (event) => {
    event.preventDefault();
    closeWarning(false);
  });
  byId('big-search').addEventListener('close', () => closeWarning(false));

  byId('progress').max = facts.walkDots;
  // The criteria first: they lead the page's link.
  byId('link-note').hidden = !criteria.init(facts);
  // Search is enabled once the worker's module has run every path of a search (its warm-up), and
  // again once a fresh worker has.
  return { warm: () => { byId('search').disabled = running !== 0; } };
}
