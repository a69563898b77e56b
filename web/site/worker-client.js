// The page's one worker client: it owns the page's worker and the ID search's helper workers, and
// is the only code that posts to them or reads their messages (messages.js defines them).
// - ask(call, ...args) calls one of the module's functions; a question in flight when the worker
//   is replaced is asked again of the new one, and one lost twice is rejected with the reason.
// - search(request, on) runs a search; the search under way when the worker gives up is lost,
//   rejected with the reason (the search itself may be what the module could not hold).
// - findIds(args, rows, on) runs an ID search shared out by delays between the workers: each part
//   goes to the next idle worker, and the part of a worker that dies goes to another.
// A worker that gives up for good (its module out of memory, or an error) is replaced by a fresh
// one. The helpers start when the ID section is first used, from the module the page's worker
// compiled: ready within moments, without costing the page's load or its searches anything.
import { Message } from './messages.js';

// At most this many workers share an ID search: each holds a module of its own.
const workersMost = 4;
// A question or a part of an ID search lost with this many workers is given up, with the reason.
const triesMost = 2;

export function createClient({ onReady, onWarm, onLoadError }) {
  const query = window.location.search;
  let main = null;        // the page's worker: {worker, ready, warm, part, dead}
  let facts = null;       // its describe(), once it has loaded
  let compiled = null;    // its compiled WebAssembly module, for the helpers
  let nextId = 1;
  const asked = new Map();  // id -> {message, resolve, reject, tries, sent}
  let running = null;     // the search under way: {id, resolve, reject, on}
  const helpers = [];
  let helpersWanted = false;
  const helperListeners = [];
  let ids = null;         // the ID search under way (see findIds)

  const usable = (w) => w !== null && w.ready && !w.dead;

  function startMain() {
    const w = { worker: new Worker('worker.js' + query, { type: 'module' }), ready: false, warm: false, part: null,
                dead: false, helper: false };
    main = w;
    w.worker.onmessage = (event) => fromWorker(w, event.data);
    w.worker.onerror = (event) => {
      event.preventDefault();
      if (facts === null) {
        loadFailed('The search could not be loaded: ' + (event.message || 'the worker failed') + '.');
        return;
      }
      // A worker that worked before gave up: a fresh one takes over.
      replaceMain('The search stopped: ' + (event.message || 'the worker failed') +
                  '. Narrow the criteria, or use the console program.');
    };
  }

  function loadFailed(text) {
    for (const question of asked.values()) question.reject(new Error(text));
    asked.clear();
    onLoadError(text);
  }

  // The page's worker is gone: what it was doing is lost or handed on, and a fresh one starts.
  function replaceMain(reason) {
    const old = main;
    old.dead = true;
    old.worker.terminate();
    if (running !== null) {
      const { reject } = running;
      running = null;
      reject(new Error(reason));
    }
    lose(old);
    startMain();
  }

  // A worker died: its part of an ID search goes back to be run by another, or the search is given
  // up when the part has lost a worker before.
  function lose(w) {
    if (ids === null || w.part === null) return;
    const part = w.part;
    w.part = null;
    part.worker = null;
    part.done = 0;
    part.tries += 1;
    if (part.tries >= triesMost) {
      endIds(null, new Error('The ID search stopped: its workers stopped twice on the same delays. Press Find the ' +
                             'IDs again, or use tarvex-time --ids.'));
      return;
    }
    schedule();
  }

  function post(w, message) {
    w.worker.postMessage(message);
  }

  // The questions not yet asked of the page's worker as it is now.
  function sendAsked() {
    for (const [id, question] of asked) {
      if (question.sent === main) continue;
      if (question.sent !== null) question.tries += 1;
      if (question.tries >= triesMost) {
        asked.delete(id);
        question.reject(new Error('The page\'s worker stopped twice while it answered: reload the page.'));
        continue;
      }
      question.sent = main;
      post(main, question.message);
    }
  }

  const handlers = {
    [Message.ready](w, message) {
      w.ready = true;
      if (w.helper) return;
      const first = facts === null;
      facts = message.described;
      if (message.module) compiled = message.module;
      onReady(facts, first);
      sendAsked();
      schedule();
    },
    [Message.warm](w) {
      w.warm = true;
      if (w.helper) {
        showHelpers();
        schedule();
        return;
      }
      onWarm();
      // Asked for before the page's worker was warm.
      if (helpersWanted) startHelpers();
    },
    [Message.error](w, message) {
      if (w.helper) {
        helperDied(w);
        return;
      }
      if (facts === null || !w.ready) loadFailed('The search could not be loaded: ' + message.message);
    },
    [Message.reply](w, message) {
      const question = asked.get(message.id);
      if (!question) return;
      asked.delete(message.id);
      question.resolve(message.result);
    },
    [Message.idProgress](w, message) {
      const part = idPart(w, message);
      if (part === null) return;
      part.done = message.delaysDone;
      ids.on.progress(ids.parts.reduce((sum, p) => sum + p.done, 0));
    },
    [Message.idDone](w, message) {
      const part = idPart(w, message);
      if (part === null) return;
      w.part = null;
      part.worker = null;
      part.done = part.delays;
      part.result = message.result;
      if (ids.parts.every((p) => p.result !== null)) {
        const rows = ids.parts.flatMap((p) => p.result.rows).slice(0, ids.rows);
        endIds({ count: ids.parts.reduce((sum, p) => sum + p.result.count, 0), rows });
      } else {
        schedule();
      }
    },
    [Message.idFailed](w, message) {
      const part = idPart(w, message);
      if (part === null) return;
      w.part = null;
      endIds({ refused: message.result });
    },
  };
  // The search's replies: its course for `on`, its end for the promise.
  for (const type of [Message.started, Message.progress]) {
    handlers[type] = (w, message) => {
      if (running !== null && message.id === running.id) running.on[type](message);
    };
  }
  for (const type of [Message.refused, Message.big, Message.done, Message.failed]) {
    handlers[type] = (w, message) => {
      if (message.spent) {
        // That module instance gave up its memory for good: a fresh one takes over, and this
        // search ends with the worker's own words.
        if (running !== null && message.id === running.id) {
          const { resolve } = running;
          running = null;
          resolve(message);
        }
        replaceMain(message.message);
        return;
      }
      if (running === null || message.id !== running.id) return;
      const { resolve } = running;
      running = null;
      resolve(message);
    };
  }

  function fromWorker(w, message) {
    if (w.dead || !Object.hasOwn(handlers, message.type)) return;
    handlers[message.type](w, message);
  }

  // The part of the ID search under way that the message is about, if the worker still runs it.
  function idPart(w, message) {
    if (ids === null || message.id !== ids.id || w.part === null || w.part.index !== message.part) return null;
    return w.part;
  }

  // Each part not yet running to an idle worker, the page's first.
  function schedule() {
    if (ids === null) return;
    const idle = [main, ...helpers].filter((w) => usable(w) && (w === main || w.warm) && w.part === null);
    for (const part of ids.parts) {
      if (part.result !== null || part.worker !== null) continue;
      const w = idle.shift();
      if (!w) return;
      part.worker = w;
      w.part = part;
      post(w, { type: Message.idSearch, id: ids.id, part: part.index, rows: ids.rows, args: part.args });
    }
  }

  function endIds(result, error) {
    const search = ids;
    ids = null;
    for (const w of [main, ...helpers]) {
      if (w.part !== null && !w.dead) post(w, { type: Message.idCancel, id: search.id });
      w.part = null;
    }
    if (error) search.reject(error);
    else search.resolve(result);
  }

  function showHelpers() {
    const ready = helpers.filter((h) => h.warm && !h.dead).length;
    for (const listener of helperListeners) listener(ready);
  }

  function helperDied(w) {
    if (w.dead) return;
    w.dead = true;
    w.worker.terminate();
    showHelpers();
    lose(w);
  }

  // The helper workers, started once: as many as the browser reports cores, less the page's
  // worker, up to workersMost in all. A helper that fails is left out.
  function startHelpers() {
    helpersWanted = true;
    if (helpers.length > 0 || main === null || !main.warm) return;
    const number = Math.min(workersMost, navigator.hardwareConcurrency || 1) - 1;
    const address = new URLSearchParams(query);
    address.set('helper', '1');
    for (let i = 0; i < number; i++) {
      const w = { worker: new Worker('worker.js?' + address.toString(), { type: 'module' }), ready: false, warm: false,
                  part: null, dead: false, helper: true };
      w.worker.onmessage = (event) => fromWorker(w, event.data);
      w.worker.onerror = (event) => {
        event.preventDefault();
        helperDied(w);
      };
      // Instantiated from the page's worker's compiled module: nothing compiled twice.
      w.worker.postMessage({ type: Message.module, module: compiled });
      helpers.push(w);
    }
  }

  return {
    start: startMain,
    // The module's facts.
    facts: () => facts,
    // Whether the page's worker is loaded and warm: a search may start.
    isWarm: () => usable(main) && main.warm,
    // Resolves with the result of the module's function `call` ('clock.NAME', 'ids.NAME' as
    // tarvex-session.js names them, or 'delays' with seeds and a year) on the values as typed.
    ask(call, ...args) {
      const message = { type: Message.call, id: nextId++, call, args: call === 'delays' ? args : args.map(String) };
      return new Promise((resolve, reject) => {
        asked.set(message.id, { message, resolve, reject, tries: 0, sent: null });
        if (usable(main)) sendAsked();
      });
    },
    // Runs a search of {answers, year, confirmed}; on.started(message) and on.progress(message) as
    // it goes. Resolves with its end (a message of type refused, big, done or failed), never for a
    // search cancelled; rejects with the reason when the worker is lost under it.
    search(request, on) {
      const id = nextId++;
      return new Promise((resolve, reject) => {
        running = { id, resolve, reject, on };
        post(main, { type: Message.search, id, ...request });
      });
    },
    cancelSearch() {
      if (running === null) return;
      post(main, { type: Message.cancel, id: running.id });
      running = null;
    },
    // The ID search of the fields [year, min, max, tid, pids] as typed, its first `rows` rows:
    // resolves with {count, rows}, or {refused: the module's reply} for a field refused; rejects
    // with the reason when its workers are lost. on.parts(number, delays) once it is shared out,
    // on.progress(delaysDone) as it goes.
    async findIds(args, rows, on) {
      const id = nextId++;
      const checked = await this.ask('ids.check', ...args);
      if (!checked.ok) return { refused: checked };
      const [year, min, , tid, pids] = args;
      // Contiguous runs of delays, one for each worker that runs or is starting, in the order of the rows.
      const workers = 1 + helpers.filter((h) => !h.dead).length;
      const first = Number(min);
      const each = Math.ceil(checked.delays / workers);
      const parts = [];
      for (let at = 0; at < checked.delays; at += each) {
        const last = first + Math.min(checked.delays, at + each) - 1;
        parts.push({ index: parts.length, args: [year, String(first + at), String(last), tid, pids],
                     delays: last - first - at + 1, done: 0, result: null, worker: null, tries: 0 });
      }
      on.parts(parts.length, checked.delays);
      return new Promise((resolve, reject) => {
        ids = { id, parts, rows, on, resolve, reject };
        schedule();
      });
    },
    cancelIds() {
      if (ids !== null) endIds(null, null);
    },
    // The helpers, if they have not started (once the page's worker is warm): the ID section is
    // in use.
    startHelpers,
    // listener(ready) with the number of helper workers ready, as it changes.
    onHelpers: (listener) => helperListeners.push(listener),
  };
}
