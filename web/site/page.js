// The page: starts the worker, sends the form's answers to it, shows the progress, the summary,
// the table and the downloads, asks before a search that would write millions of lines, and
// passes the clock's questions of the plan, the timer's plan and the checks to the module.
(function () {
  'use strict';

  const { byId, count, plural, counted, hex8 } = TarvexHelpers;

  // One line in place of a page that cannot search.
  function loadError(text) {
    const line = byId('load-error');
    line.textContent = text;
    line.hidden = false;
    byId('search').disabled = true;
    document.querySelector('main').hidden = true;
    byId('technical').hidden = true;
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function' ||
      typeof Worker !== 'function') {
    loadError('This browser cannot run the search: it needs WebAssembly and web workers, which every current ' +
              'browser has. The console program tarvex runs the same search.');
    return;
  }

  let worker = null;
  let facts = null;  // the module's describe(), once it has loaded
  let nextId = 1;
  // The id of the search under way, from the press of Search (its answers being checked, the
  // warning before a big one) to its end or its Cancel; 0 for none. Replies with another id are
  // of a search the page no longer waits for, and are dropped.
  let running = 0;
  let waiting = null;  // {id, answers}: a big search waiting for the player's word
  let searchedAnswers = '';  // the answers of the search under way
  let shown = 0;  // the id of the search whose results are shown
  let searchedLink = '';  // the query of the criteria of the search under way
  let pressedAt = 0;      // when the player last pressed Search (or Search anyway): the wait's start
  // Search is enabled once the worker's module has run every path of a search (its warm-up).
  let warm = false;
  const links = { txt: null, csv: null };
  // The last search's files until their links are made: {txt, csv}, the bytes; null after.
  let files = null;

  function startWorker() {
    warm = false;
    // ?kernel=portable goes on to the worker: the module without the SIMD128 kernel.
    worker = new Worker('worker.js' + window.location.search);
    worker.onmessage = (event) => TarvexIds.handle(event.data) ||
      (handlers[event.data.type] && handlers[event.data.type](event.data));
    worker.onerror = (event) => {
      event.preventDefault();
      if (facts === null) {
        loadError('The search could not be loaded: ' + (event.message || 'the worker failed') + '.');
        return;
      }
      // A worker that worked before gave up in the middle of a search: a fresh one takes over.
      handlers.failed({ spent: true, message: 'The search stopped: ' + (event.message || 'the worker failed') +
                        '. Narrow the criteria, or use the console program.' });
    };
  }

  function setRunning(id) {
    running = id;
    byId('search').disabled = id !== 0 || !warm;
    byId('cancel').hidden = id === 0;
    // The bar shows once the search has started; the text from the press of Search.
    if (id === 0) byId('progress').hidden = true;
    byId('progress-text').hidden = id === 0;
  }

  function megabytes(bytes) {
    return bytes >= 1e9 ? (bytes / 1e9).toFixed(1) + ' GB' : Math.max(0.1, bytes / 1e6).toFixed(1) + ' MB';
  }

  // A number in a data element: shown as counts are, its value the plain digits for scripts.
  function showData(id, n) {
    byId(id).value = String(n);
    byId(id).textContent = count(n);
  }

  function clearResults() {
    byId('summary').hidden = true;
    byId('summary-announce').textContent = '';
    for (const id of ['result-count', 'search-time']) {
      byId(id).value = '';
      byId(id).textContent = '';
    }
    byId('search-error').textContent = '';
    byId('results').hidden = true;
    files = null;
    for (const kind of ['txt', 'csv']) {
      if (links[kind]) URL.revokeObjectURL(links[kind]);
      links[kind] = null;
      byId('download-' + kind).removeAttribute('href');
    }
  }

  // The search's one message: the worker reads the answers, says when they are refused or make a
  // big search (confirmed: the player has said to go on with it), and else starts at once. The
  // delays of the plan's year come back with the count.
  function startSearch(id, answers, confirmed) {
    byId('progress-text').hidden = false;
    byId('progress-text').textContent = 'Starting the search\u2026';
    worker.postMessage({ type: 'search', id, answers, year: TarvexPlan.year(), confirmed });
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
  const whenIdle = typeof requestIdleCallback === 'function'
    ? (task) => requestIdleCallback(task, { timeout: 1000 })
    : (task) => setTimeout(task, 0);

  // The next frame, in which the page's changes are laid out and painted; at once where no frame
  // comes (a hidden page).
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

  // The clock's questions waiting for the worker's reply, by id: {message, resolve}. A worker that
  // takes over from a spent one is asked them again once it is ready.
  const asked = new Map();
  // Resolves with the reply of the module's clock function `call` (tarvex-session.js names them)
  // to the values as typed.
  function ask(call, ...args) {
    const message = { type: 'clock', id: nextId++, call, args: args.map(String) };
    return new Promise((resolve) => {
      asked.set(message.id, { message, resolve });
      worker.postMessage(message);
    });
  }

  // The table's delays to time in the plan's year: the module's, for every row.
  let delaysAsked = 0;
  function askTimedDelays() {
    if (byId('results').hidden) return;
    delaysAsked = nextId++;
    const seeds = TarvexTable.seeds();
    worker.postMessage({ type: 'delays', id: delaysAsked, year: TarvexPlan.year(), seeds }, [seeds.buffer]);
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
  // after that frame is painted, so that the count never waits for the table; the download links
  // in idle time after both.
  function showResults(message) {
    // Cancelled since the worker's word.
    if (message.id !== running) return;
    setRunning(0);
    shown = message.id;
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
    // The buffers are always whole: nothing to report (the module's error text is the console
    // program's, whose count line names its folder).
    byId('search-error').textContent = '';
    showSummary();
    performance.mark('tarvex:count');
    afterPaint(() => {
      // A search started since: its own results follow.
      if (running !== 0 || shown !== message.id) return;
      delaysAsked = 0;
      byId('results').hidden = false;
      TarvexTable.show(message.records, message.year, message.delays);
      performance.mark('tarvex:table');
      // The page's link now carries the search (once it has started, for a longer one).
      if (message.criteriaLine !== null) TarvexLink.set('criteria', new URLSearchParams(searchedLink));
      // The plan's year changed while the search ran: the delays of the year it has now.
      if (message.year !== TarvexPlan.year()) askTimedDelays();
      whenIdle(makeLinks);
    });
  }

  const handlers = {
    ready(message) {
      const first = facts === null;
      facts = message.described;
      byId('kernel-name').textContent = facts.kernel;
      byId('walk-threads').textContent = facts.walkThreads > 0 ? ', the walk on ' + facts.walkThreads + ' threads' : '';
      if (!first) {
        for (const { message: question } of asked.values()) worker.postMessage(question);
        askTimedDelays();
        return;
      }
      byId('version').textContent = facts.version;
      byId('version-note').hidden = false;
      byId('progress').max = facts.walkDots;
      // The criteria first: they lead the page's link.
      byId('link-note').hidden = !TarvexForm.init(facts);
      TarvexTimer.init();
      TarvexSaw.init(facts, ask);
      TarvexPlan.onPlan((plan) => {
        TarvexTimer.setPlan(plan);
        TarvexSaw.setPlan(plan);
        TarvexIds.setPlan(plan);
      });
      TarvexPlan.onYear(askTimedDelays);
      TarvexPlan.init(facts, ask);
      TarvexIds.init(facts, (message) => worker.postMessage(message));
      TarvexTable.init(facts, TarvexPlan.year, (seed, byPointer, pid) => {
        TarvexPlan.planSeed(hex8(seed));
        TarvexIds.setRowPid(hex8(pid));
        // On a phone the plan is below the table: a tap brings it into view. The keyboard
        // stays where it is, on the rows.
        if (byPointer) byId('plan').scrollIntoView({ block: 'nearest', behavior: 'smooth' });
      });
    },
    // Every path of a search has run once in the module: Search may be pressed.
    warm() {
      warm = true;
      byId('search').disabled = running !== 0;
    },
    refused(message) {
      if (message.id !== running) return;
      setRunning(0);
      byId('search-error').textContent = 'The search did not start: ' + message.error + '.';
    },
    // The module's estimate, the one the console program warns with: the page asks first.
    big(message) {
      if (message.id !== running) return;
      const result = message.result;
      waiting = { id: message.id, answers: searchedAnswers };
      byId('big-search-text').textContent = 'This search is expected to give about ' +
        counted(Math.round(result.expectedMatches), 'result') + ': ' +
        'Spreads.txt would take about ' + megabytes(result.expectedTextBytes) + ' and Spreads.csv about ' +
        megabytes(result.expectedCsvBytes) + ', all kept in this browser\'s memory, which may not hold them. ' +
        'Search anyway?';
      byId('progress-text').hidden = true;
      byId('big-search').showModal();
      byId('big-search-go').focus();
    },
    started(message) {
      if (message.id !== running) return;
      byId('criteria-line').textContent = message.criteriaLine;
      byId('progress').hidden = false;
      // The page's link now carries the search, beside the plan.
      TarvexLink.set('criteria', new URLSearchParams(searchedLink));
    },
    progress(message) {
      if (message.id !== running) return;
      byId('progress').value = message.dots;
      byId('progress-text').textContent = Math.floor(message.dots * 100 / facts.walkDots) + '% of the cycle searched, ' +
        counted(message.matches, 'result') + ' so far';
    },
    done(message) {
      if (message.id === running) inFrame(() => showResults(message));
    },
    // The page stopped waiting for the search when Cancel was pressed: the worker's word that it
    // has stopped changes nothing here.
    cancelled() {},
    failed(message) {
      // No id: the worker itself gave up, in the middle of whatever search was under way.
      const current = message.id === undefined || message.id === running;
      if (current) {
        setRunning(0);
        byId('search-error').textContent = message.message;
      }
      if (message.spent) {
        // That module instance gave up its memory for good: a fresh one takes over.
        worker.terminate();
        startWorker();
      }
    },
    clock(message) {
      const question = asked.get(message.id);
      asked.delete(message.id);
      if (question) question.resolve(message.result);
    },
    delays(message) {
      if (message.id === delaysAsked) TarvexTable.setTimedDelays(message.year, message.delays);
    },
    error(message) {
      loadError('The search could not be loaded: ' + message.message);
    },
  };

  byId('criteria').addEventListener('submit', (event) => {
    event.preventDefault();
    if (running !== 0 || !warm) return;
    performance.mark('tarvex:search');
    const refused = TarvexForm.check();
    if (refused) {
      // Said beside the button, not only at the field.
      byId('search-refusal').textContent = TarvexForm.refusal(refused);
      refused.focus();
      return;
    }
    byId('search-refusal').textContent = '';
    pressedAt = performance.now();
    const answers = TarvexForm.answers();
    searchedAnswers = answers;
    TarvexForm.save();
    searchedLink = TarvexForm.link();
    byId('link-status').textContent = '';
    byId('link-note').hidden = true;
    // From here until the search ends or is cancelled, Search stays disabled.
    const id = nextId++;
    clearResults();
    byId('progress').value = 0;
    setRunning(id);
    startSearch(id, answers, false);
  });
  byId('cancel').addEventListener('click', () => {
    if (running === 0) return;
    worker.postMessage({ type: 'cancel', id: running });
    setRunning(0);
    byId('search-error').textContent = 'Search cancelled.';
  });
  byId('copy-link').addEventListener('click', () => {
    const said = (text) => { byId('link-status').textContent = text; };
    const link = window.location.href;
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link).then(() => said('Link copied: ' + link),
                                               () => said('Copy this link: ' + link));
    } else {
      said('Copy this link: ' + link);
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

  startWorker();

  // Offline once visited. A browser without service workers, or one that fails to install it,
  // gets the page from the network as before.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
})();
