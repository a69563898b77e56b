// The worker's part of a shiny of your own: the ID search (or the part of it the page gives this
// worker) in slices, so that its progress goes out and a Cancel comes in between them, and the
// module's other ID calls by name. worker.js hands it the messages whose type starts with "ids-".
(function (root) {
  'use strict';

  // Each slice runs this long before the worker looks at its messages again.
  const sliceMilliseconds = 30;

  let session = null;
  // {id, part, rows, started, delays} while an ID search runs: the page's id of the search, which
  // part of it this worker runs, and how many of its first rows the page wants.
  let search = null;
  const nextSlice = new MessageChannel();
  nextSlice.port1.onmessage = () => runSlice();

  function runSlice() {
    if (search === null) return;
    const { id, part, rows } = search;
    const finished = session.ids.continueFor(sliceMilliseconds);
    if (!finished) {
      root.postMessage({ type: 'ids-progress', id, part, delaysDone: session.ids.delaysDone(), delays: search.delays,
                         count: session.ids.count() });
      nextSlice.port2.postMessage(0);
      return;
    }
    const milliseconds = performance.now() - search.started;
    search = null;
    root.postMessage({ type: 'ids-done', id, part, milliseconds, result: session.ids.rows(rows) });
  }

  function cancel() {
    if (search === null) return;
    session.ids.cancel();
    root.postMessage({ type: 'ids-cancelled', id: search.id, part: search.part });
    search = null;
  }

  // Handles the message if it is an ID one: true when it was.
  function handle(currentSession, message) {
    if (!message.type.startsWith('ids-')) return false;
    session = currentSession;
    switch (message.type) {
    case 'ids-search': {
      cancel();
      const started = performance.now();
      const reply = session.ids.begin(...message.args);
      if (!reply.ok) {
        root.postMessage({ type: 'ids-failed', id: message.id, part: message.part, result: reply });
        break;
      }
      search = { id: message.id, part: message.part, rows: message.rows, started, delays: reply.delays };
      root.postMessage({ type: 'ids-started', id: message.id, part: message.part, result: reply });
      nextSlice.port2.postMessage(0);
      break;
    }
    case 'ids-cancel':
      if (search !== null && search.id === message.id) cancel();
      break;
    case 'ids-call': {
      const call = Object.hasOwn(session.ids, message.call) && !['begin', 'continueFor', 'cancel'].includes(message.call)
        ? session.ids[message.call] : null;
      root.postMessage({ type: 'ids-call', id: message.id,
                         result: call ? call(...message.args) : { ok: false, error: 'no such call: ' + message.call } });
      break;
    }
    }
    return true;
  }

  root.TarvexIdsWorker = { handle };
})(self);
