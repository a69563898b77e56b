// The worker's part of a shiny of your own: the ID search in slices, so that its progress goes
// out and a Cancel comes in between them, and the module's other ID calls by name. worker.js
// hands it the messages whose type starts with "ids-".
(function (root) {
  'use strict';

  // Each slice runs this long before the worker looks at its messages again.
  const sliceMilliseconds = 30;
  // The rows the page shows: the count says how many more there are.
  const rowsShown = 500;

  let session = null;
  let search = null;  // {id, started, delays} while an ID search runs
  const nextSlice = new MessageChannel();
  nextSlice.port1.onmessage = () => runSlice();

  function runSlice() {
    if (search === null) return;
    const { id } = search;
    const finished = session.ids.continueFor(sliceMilliseconds);
    if (!finished) {
      root.postMessage({ type: 'ids-progress', id, delaysDone: session.ids.delaysDone(), delays: search.delays,
                         count: session.ids.count() });
      nextSlice.port2.postMessage(0);
      return;
    }
    const milliseconds = performance.now() - search.started;
    search = null;
    root.postMessage({ type: 'ids-done', id, milliseconds, result: session.ids.rows(rowsShown) });
  }

  function cancel() {
    if (search === null) return;
    session.ids.cancel();
    root.postMessage({ type: 'ids-cancelled', id: search.id });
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
        root.postMessage({ type: 'ids-failed', id: message.id, result: reply });
        break;
      }
      search = { id: message.id, started, delays: reply.delays };
      root.postMessage({ type: 'ids-started', id: message.id, result: reply });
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

  root.TarvexIdsWorker = { handle, rowsShown };
})(self);
