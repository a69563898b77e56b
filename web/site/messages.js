// The one definition of the messages between the page's worker client (worker-client.js) and its
// workers (worker.js): each message is {type, id, ...}, and each reply carries the id of the
// message it answers, so that the client drops the replies of what it no longer waits for.
//
// From the page:
//   search {id, answers, year, confirmed}: read the form's answers (the lines a player types into
//     tarvex) and, unless they are refused or make a big search not yet confirmed, run the search;
//     year: the plan's, for the delays that come with the count.
//   cancel {id}: stop that search.
//   call {id, call, args}: one of the module's functions by its name in `calls` (worker.js), each
//     value as typed; answered by reply.
//   idSearch {id, part, rows, args}: run a part of an ID search (its delays in args), and hand
//     back its first `rows` rows.
//   idCancel {id}: stop that ID search's part.
//   module {module}: the compiled WebAssembly module of the page's worker, which a helper
//     instantiates instead of compiling its own.
// From a worker:
//   ready {described, module}: the module is loaded; its facts, and its compiled module.
//   warm: every path of a search has run once (the page's worker) or the ID search's (a helper).
//   error {message}: the module could not be loaded.
//   reply {id, result}: a call's result.
//   refused {id, error} | big {id, result} | started {id, criteriaLine} | progress {id, dots,
//     matches} | done {id, ...the count, the files, the records and the delays} | failed {id,
//     message, spent}: a search's course; spent: this module instance gave up its memory for good.
//   idProgress {id, part, delaysDone} | idDone {id, part, result} | idFailed {id, part, result}:
//     an ID search part's course.
export const Message = Object.freeze({
  search: 'search',
  cancel: 'cancel',
  call: 'call',
  idSearch: 'id-search',
  idCancel: 'id-cancel',
  module: 'module',
  ready: 'ready',
  warm: 'warm',
  error: 'error',
  reply: 'reply',
  refused: 'refused',
  big: 'big',
  started: 'started',
  progress: 'progress',
  done: 'done',
  failed: 'failed',
  idProgress: 'id-progress',
  idDone: 'id-done',
  idFailed: 'id-failed',
});
