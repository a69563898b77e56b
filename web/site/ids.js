// A shiny of your own. From a PID (typed, or the chosen result row's), a year, a range of delays
// and an optional trainer ID: the new games whose IDs make the PID shiny, searched by the worker
// in slices with a progress bar and a Cancel, the count and the first rows shown. Choosing a row
// plans its seed (Plan the try, and the timer); for that plan the nearby seeds show their trainer
// and secret IDs, and the trainer ID the new game's card shows gives the fit and Calibrate, as
// the checks do for a Continue. Beside it, the secret IDs that the shinies a player owns allow.
// The module does every step and gives every refusal; the search goes into the page's link.
// The search is shared out by delays between the page's worker and, where the browser has more
// cores, a few helper workers of the same script started on the first use of the section; the
// parts' rows are put back in order.
(function (root) {
  'use strict';

  const { byId, count, counted } = TarvexHelpers;
  // The page's field of each value the module names in a refusal.
  const fieldOf = { year: 'ids-year', 'delay-min': 'ids-delay-min', 'delay-max': 'ids-delay-max', tid: 'ids-tid',
                    pid: 'ids-pid' };
  // The link's parameters and the fields they fill.
  const linkFields = { 'ids-pid': 'ids-pid', 'ids-year': 'ids-year', 'ids-tid': 'ids-tid' };

  let post = null;       // posts a message to the worker
  let facts = null;      // the module's describe()
  let idFacts = null;    // the module's ids.describe()
  let nextId = 1;
  const calls = new Map();  // id -> resolve, for the module's ID calls
  let running = 0;       // the ID search under way, 0 for none
  let searched = null;   // the values of the last search started, for its words
  let pressed = 0;       // when Find was pressed, for the time to the count shown
  let chosen = null;     // the seed of the row chosen, whose plan is a new game's
  let plan = null;       // the plan made for that seed, else null
  let calibration = null;  // the next calibration of a trainer ID with one fit, else null
  let rowPid = null;     // the PID of the result row chosen
  let seenSequence = 0;
  // The helper workers, each {worker, ready}, and the parts of the search under way: for each,
  // the worker's post, the delays searched and, once done, its reply.
  const helpers = [];
  let parts = [];
  // At most this many workers share a search: each holds a module of its own.
  const workersMost = 4;
  // The rows the count comes with.
  const rowsShown = 500;
  let sidsSequence = 0;

  // Resolves with the reply of the module's ID call of that name.
  function call(name, ...args) {
    const id = nextId++;
    return new Promise((resolve) => {
      calls.set(id, resolve);
      post({ type: 'ids-call', id, call: name, args: args.map(String) });
    });
  }

  function refuse(id, reason) {
    byId(id + '-error').textContent = reason ? reason + '.' : '';
    byId(id).setAttribute('aria-invalid', reason ? 'true' : 'false');
  }

  const values = () => [byId('ids-year').value, byId('ids-delay-min').value.trim(), byId('ids-delay-max').value.trim(),
                        byId('ids-tid').value.trim(), byId('ids-pid').value.trim()];

  // "trainer ID 25673 and IDs that make 3f6a3d8a shiny", as tarvex-time words the wishes.
  function wishWords(tid, pids) {
    const parts = [];
    if (tid !== '') parts.push('trainer ID ' + Number(tid));
    if (pids.length > 0) parts.push('IDs that make ' + pids.join(' and ') + ' shiny');
    return parts.join(' and ');
  }

  function setRunning(id) {
    running = id;
    byId('ids-search').disabled = id !== 0;
    byId('ids-cancel').disabled = id === 0;
    byId('ids-progress').hidden = id === 0;
    byId('ids').setAttribute('aria-busy', id === 0 ? 'false' : 'true');
  }

  function search() {
    if (running !== 0 || post === null) return;
    for (const id of Object.values(fieldOf)) refuse(id, '');
    const args = values();
    const [year, min, max, tid, pidText] = args;
    const pids = pidText.split(/[\s,]+/).filter((p) => p !== '').map((p) => p.replace(/^0[xX]/, '').toLowerCase());
    searched = { year, min, max, tid, pids };
    pressed = performance.now();
    byId('ids-count').textContent = 'Searching\u2026';
    byId('ids-box').hidden = true;
    byId('ids-progress').value = 0;
    setRunning(nextId++);
    const id = running;
    call('check', ...args).then((reply) => {
      if (id !== running) return;
      if (!reply.ok) {
        handle({ type: 'ids-failed', id, result: reply });
        return;
      }
      // Contiguous runs of delays, one a worker, in the order of the rows.
      const posts = [post, ...helpers.filter((h) => h.ready).map((h) => (m) => h.worker.postMessage(m))];
      const first = Number(min);
      const each = Math.ceil(reply.delays / posts.length);
      parts = [];
      for (let at = 0; at < reply.delays; at += each) {
        const partArgs = [year, String(first + at), String(first + Math.min(reply.delays, at + each) - 1), tid, pidText];
        parts.push({ post: posts[parts.length], done: 0, result: null });
        parts[parts.length - 1].post({ type: 'ids-search', id, part: parts.length - 1, rows: rowsShown, args: partArgs });
      }
      byId('ids-progress').max = reply.delays;
      byId('ids-progress').dataset.parts = String(parts.length);
    });
    const query = new URLSearchParams();
    query.set('ids-pid', pidText);
    query.set('ids-year', year);
    query.set('ids-delays', min + '-' + max);
    if (tid !== '') query.set('ids-tid', tid);
    TarvexLink.set('ids', query);
  }

  function choose(seed, row) {
    chosen = seed;
    for (const tr of byId('ids-rows').children) tr.removeAttribute('aria-current');
    row.setAttribute('aria-current', 'true');
    // The plan is for this year: the search's.
    if (byId('plan-year').value !== searched.year) {
      byId('plan-year').value = searched.year;
      byId('plan-year').dispatchEvent(new Event('change'));
    }
    TarvexPlan.planSeed(seed);
    byId('plan').scrollIntoView({ block: 'nearest', behavior: 'smooth' });
  }

  // The count and the rows; the count's data-milliseconds the time from Find to it, for scripts.
  function showRows(result) {
    const { year, min, max, tid, pids } = searched;
    const where = ' of ' + year + ' with delays ' + min + ' to ' + max;
    byId('ids-count').textContent = result.count === 0
      ? 'No seed' + where + ' gives ' + wishWords(tid, pids) + '.'
      : counted(result.count, 'seed') + where + (result.count === 1 ? ' gives ' : ' give ') + wishWords(tid, pids) +
        (result.rows.length < result.count ? '; the first ' + count(result.rows.length) + ' are shown.' : '.');
    byId('ids-count').dataset.milliseconds = String(Math.round(performance.now() - pressed));
    const body = byId('ids-rows');
    body.textContent = '';
    const fragment = document.createDocumentFragment();
    for (const row of result.rows) {
      const tr = document.createElement('tr');
      tr.dataset.seed = row.seed;
      const seedCell = document.createElement('td');
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'small mono';
      button.textContent = row.seed;
      button.addEventListener('click', () => choose(row.seed, tr));
      seedCell.appendChild(button);
      tr.appendChild(seedCell);
      for (const value of [row.hour, row.delay, row.tid, row.sid]) {
        const td = document.createElement('td');
        td.textContent = String(value);
        tr.appendChild(td);
      }
      fragment.appendChild(tr);
    }
    body.appendChild(fragment);
    byId('ids-box').hidden = result.rows.length === 0;
  }

  function paragraph(box, text) {
    const p = document.createElement('p');
    p.textContent = text;
    box.appendChild(p);
  }

  function showNearby(rows) {
    const body = byId('ids-nearby-rows');
    body.textContent = '';
    for (const row of rows) {
      const tr = document.createElement('tr');
      tr.dataset.seed = row.seed;
      if (row.planned) tr.setAttribute('aria-current', 'true');
      for (const value of [row.delayOffset, row.secondOffset, row.seed, row.delay, row.date, row.time, row.tid, row.sid]) {
        const td = document.createElement('td');
        td.textContent = String(value);
        tr.appendChild(td);
      }
      body.appendChild(tr);
    }
    byId('ids-nearby-box').hidden = rows.length === 0;
  }

  // The nearby seeds of the new game's plan, narrowed to those of the trainer ID seen once one is
  // typed, with the fit's words and the next calibration.
  async function showSeen() {
    const mine = ++seenSequence;
    calibration = null;
    byId('ids-calibrate').disabled = true;
    const box = byId('tid-seen-result');
    box.textContent = '';
    refuse('tid-seen', '');
    if (plan === null) {
      showNearby([]);
      return;
    }
    const tid = byId('tid-seen').value.trim();
    const reach = facts.clock.sawReach.delays + ',' + facts.clock.sawReach.seconds;
    if (tid === '') {
      const reply = await call('nearby', plan.date, plan.time, plan.delay, reach);
      if (mine === seenSequence && reply.ok) showNearby(reply.rows);
      return;
    }
    const reply = await call('seen', plan.date, plan.time, plan.delay, '', tid, TarvexCalibration.text(plan.game));
    if (mine !== seenSequence) return;
    if (!reply.ok) {
      refuse('tid-seen', reply.error);
      showNearby([]);
      return;
    }
    showNearby(reply.fits);
    const seen = 'trainer ID ' + reply.trainerId;
    const within = 'within ' + counted(reply.reach.delays, 'delay') + ' and ' + counted(reply.reach.seconds, 'second');
    if (reply.fits.length === 0) {
      paragraph(box, 'No seed ' + within + ' of the plan gives the ' + seen + ' seen: check the trainer card.');
    } else if (reply.fits.length === 1) {
      paragraph(box, reply.hit + '.');
      calibration = reply.calibration;
      paragraph(box, 'Calibrate to make your calibration ' + calibration.frames + ' frames and ' +
                calibration.milliseconds + ' ms for the next plan.');
    } else {
      paragraph(box, counted(reply.fits.length, 'seed') + ' ' + within + ' of the plan give the ' + seen +
                (reply.distinctSeeds === 1 ? ': they are all one seed, so this try calibrates nothing.'
                  : ': the trainer ID does not tell them apart; time the next try as planned.'));
    }
    byId('ids-calibrate').disabled = calibration === null;
  }

  // The plan made (Plan the try): a new game's when it is for the row chosen here.
  function setPlan(next) {
    plan = next !== null && next.seed === chosen ? next : null;
    byId('tid-seen').disabled = plan === null;
    byId('ids-try-hint').textContent = plan === null
      ? 'Choose a row above: Plan the try then gives its dates and the timer. Start a new game as phase 2 ends, ' +
        'and type the trainer ID its trainer card shows.'
      : 'The plan of seed ' + plan.seed + ' times a new game: start it as phase 2 ends, and type the trainer ID ' +
        'its trainer card shows.';
    showSeen();
  }

  async function showSecretIds() {
    const mine = ++sidsSequence;
    const tid = byId('sids-tid').value.trim();
    const pids = byId('sids-pids').value;
    refuse('sids-tid', '');
    refuse('sids-pids', '');
    byId('sids-result').textContent = '';
    if (tid === '' || pids.trim() === '') return;
    const reply = await call('sids', tid, pids);
    if (mine !== sidsSequence) return;
    if (!reply.ok) {
      refuse(reply.field, reply.error);
      return;
    }
    byId('sids-result').textContent = reply.sids.length === 0
      ? 'No secret ID makes every one of them shiny for trainer ID ' + Number(tid) + ': check the PIDs.'
      : (reply.sids.length === 1 ? 'Your secret ID is ' : 'Your secret ID is one of ' + reply.sids.length + ': ') +
        reply.sids.join(', ') + '.';
  }

  // The worker's replies about IDs: true for those.
  function handle(message) {
    if (typeof message.type !== 'string' || !message.type.startsWith('ids-')) return false;
    if (message.type === 'ids-call') {
      const resolve = calls.get(message.id);
      calls.delete(message.id);
      if (resolve) resolve(message.result);
      return true;
    }
    if (message.id !== running) return true;
    const part = parts[message.part];
    switch (message.type) {
    case 'ids-started':
      break;
    case 'ids-progress':
      part.done = message.delaysDone;
      byId('ids-progress').value = parts.reduce((sum, p) => sum + p.done, 0);
      break;
    case 'ids-done':
      part.result = message.result;
      if (parts.every((p) => p.result !== null)) {
        setRunning(0);
        const rows = parts.flatMap((p) => p.result.rows).slice(0, rowsShown);
        showRows({ count: parts.reduce((sum, p) => sum + p.result.count, 0), rows });
      }
      break;
    case 'ids-failed':
      setRunning(0);
      byId('ids-count').textContent = '';
      refuse(fieldOf[message.result.field] || 'ids-pid', message.result.error);
      break;
    case 'ids-cancelled':
      break;
    }
    return true;
  }

  function cancel() {
    if (running === 0) return;
    for (const p of parts) p.post({ type: 'ids-cancel', id: running });
    setRunning(0);
    byId('ids-count').textContent = 'Cancelled: no seeds listed.';
  }

  // The helper workers, started once: as many as the browser reports cores, less the page's
  // worker, up to workersMost in all. A helper that fails is left out.
  function startHelpers() {
    if (helpers.length > 0 || typeof Worker !== 'function') return;
    const count = Math.min(workersMost, navigator.hardwareConcurrency || 1) - 1;
    for (let i = 0; i < count; i++) {
      const query = new URLSearchParams(root.location.search);
      query.set('ids-helper', '1');
      const helper = { worker: new Worker('worker.js?' + query.toString()), ready: false };
      helper.worker.onmessage = (event) => {
        if (event.data.type === 'warm') {
          helper.ready = true;
          byId('ids').dataset.helpers = String(helpers.filter((h) => h.ready).length);
        } else {
          handle(event.data);
        }
      };
      helper.worker.onerror = () => { helper.ready = false; };
      helpers.push(helper);
    }
  }

  // The PID of the result row chosen, offered for the search.
  function setRowPid(pid) {
    rowPid = pid;
    byId('ids-row-line').hidden = false;
    byId('ids-use-row').textContent = 'Use PID ' + pid + ' of the chosen row';
  }

  // described: the module's describe(); posting(message) sends a message to the worker.
  async function init(described, posting) {
    facts = described;
    post = posting;
    const years = facts.ranges.year;
    const yearSelect = byId('ids-year');
    for (let year = years.min; year <= years.max; year++) {
      const option = document.createElement('option');
      option.value = option.textContent = String(year);
      yearSelect.appendChild(option);
    }
    yearSelect.value = byId('plan-year').value || String(years.min);
    byId('ids-search').addEventListener('click', search);
    byId('ids').addEventListener('focusin', startHelpers);
    byId('ids').addEventListener('pointerenter', startHelpers);
    byId('ids-cancel').addEventListener('click', cancel);
    byId('ids-use-row').addEventListener('click', () => {
      if (rowPid === null) return;
      byId('ids-pid').value = rowPid;
      refuse('ids-pid', '');
    });
    for (const id of Object.values(fieldOf)) byId(id).addEventListener('input', () => refuse(id, ''));
    byId('tid-seen').addEventListener('input', showSeen);
    byId('sids-tid').addEventListener('input', showSecretIds);
    byId('sids-pids').addEventListener('input', showSecretIds);
    byId('ids-calibrate').addEventListener('click', () => {
      if (calibration === null || plan === null) return;
      TarvexCalibration.set(plan.game, calibration);
      byId('tid-seen-result').textContent = 'Calibrated: the plan is timed anew, and the next Start uses it.';
      byId('ids-calibrate').disabled = true;
      calibration = null;
    });
    idFacts = await call('describe');
    byId('ids-delay-min').value = String(idFacts.minDelay);
    byId('ids-delay-max').value = String(idFacts.defaultLastDelay);
    // The link's search fills the fields; the module refuses what they cannot take at Find.
    const { values: linked } = TarvexLink.read('ids', [...Object.keys(linkFields), 'ids-delays']);
    for (const [name, id] of Object.entries(linkFields)) {
      if (linked[name] === undefined) continue;
      if (id === 'ids-year' && ![...yearSelect.options].some((o) => o.value === linked[name])) continue;
      byId(id).value = linked[name];
    }
    if (linked['ids-delays'] !== undefined) {
      const [min, max = ''] = linked['ids-delays'].split('-');
      byId('ids-delay-min').value = min;
      byId('ids-delay-max').value = max;
    }
  }

  root.TarvexIds = { init, handle, setPlan, setRowPid };
})(window);
