// A shiny of your own. From a PID (typed, or the chosen result row's: the event row), a year, a
// range of delays and an optional trainer ID: the new games whose IDs make the PID shiny, searched
// by the worker client in slices with a progress bar and a Cancel, the count in the module's words
// and the first rows shown. Choosing a row plans its seed (the event plan-seed); for that plan (the
// event plan) the nearby seeds show their trainer and secret IDs, and the trainer ID the new
// game's card shows gives the fit and Calibrate, as the checks do for a Continue. Beside it, the
// secret IDs that the shinies a player owns allow. The module does every step and gives every
// refusal; the search goes into the page's link, and a link's values it refuses are said beside
// their fields on load.
import { byId, count, counted, currentYear, hex8, paragraph, refuse as refuseField } from './helpers.js';
import * as link from './link.js';

// The page's field of each value the module names in a refusal.
const fieldOf = { year: 'ids-year', 'delay-min': 'ids-delay-min', 'delay-max': 'ids-delay-max', tid: 'ids-tid',
                  pid: 'ids-pid' };
// The link's parameters and the fields they fill (ids-delays, MIN-MAX, fills both delays).
const linkFields = { 'ids-pid': 'ids-pid', 'ids-year': 'ids-year', 'ids-delays': 'ids-delay-min', 'ids-tid': 'ids-tid' };
// The rows the count comes with.
const rowsShown = 500;

// A refusal at its field, the module's reason ending its sentence.
const refuse = (id, reason) => refuseField(id, reason ? reason + '.' : '');

export function mount(root, { client, events, calibration }) {
  const facts = client.facts();
  const call = (name, ...args) => client.ask('ids.' + name, ...args);
  let running = 0;       // the ID search under way, 0 for none
  let nextSearch = 1;
  let searched = null;   // the fields of the last search started, for its words and its plan
  let pressed = 0;       // when Find was pressed, for the time to the count shown
  let chosen = null;     // the seed of the row chosen, whose plan is a new game's
  let plan = null;       // the plan made for that seed, else null
  let nextCalibration = null;  // the next calibration of a trainer ID with one fit, else null
  let rowPid = null;     // the PID of the result row chosen
  let seenSequence = 0;
  let sidsSequence = 0;

  const values = () => [byId('ids-year').value, byId('ids-delay-min').value.trim(), byId('ids-delay-max').value.trim(),
                        byId('ids-tid').value.trim(), byId('ids-pid').value.trim()];

  function setRunning(id) {
    running = id;
    byId('ids-search').disabled = id !== 0;
    byId('ids-cancel').disabled = id === 0;
    byId('ids-progress').hidden = id === 0;
    root.setAttribute('aria-busy', id === 0 ? 'false' : 'true');
  }

  async function search() {
    if (running !== 0) return;
    for (const id of Object.values(fieldOf)) refuse(id, '');
    const args = values();
    const [year, min, max, tid, pids] = args;
    searched = { args, year };
    pressed = performance.now();
    byId('ids-count').textContent = 'Searching\u2026';
    byId('ids-box').hidden = true;
    byId('ids-progress').value = 0;
    const id = nextSearch++;
    setRunning(id);
    const query = new URLSearchParams();
    query.set('ids-pid', pids);
    query.set('ids-year', year);
    query.set('ids-delays', min + '-' + max);
    if (tid !== '') query.set('ids-tid', tid);
    link.set('ids', query);
    const on = {
      parts(parts, delays) {
        byId('ids-progress').max = delays;
        byId('ids-progress').dataset.parts = String(parts);
      },
      progress(done) {
        if (id === running) byId('ids-progress').value = done;
      },
    };
    let found;
    let words;
    try {
      found = await client.findIds(args, rowsShown, on);
      if (found !== null && !found.refused) words = await call('words', ...args, found.count, count(found.count));
    } catch (error) {
      // The workers were lost under it: said, and Find is ready again.
      if (id !== running) return;
      setRunning(0);
      byId('ids-count').textContent = error.message;
      return;
    }
    if (id !== running || found === null) return;
    setRunning(0);
    if (found.refused) {
      byId('ids-count').textContent = '';
      refuse(fieldOf[found.refused.field] || 'ids-pid', found.refused.error);
      return;
    }
    showRows(found, words.words);
  }

  function choose(seed, row) {
    chosen = seed;
    for (const tr of byId('ids-rows').children) tr.removeAttribute('aria-current');
    row.setAttribute('aria-current', 'true');
    // The plan is for this year: the search's.
    events.emit('plan-seed', { seed, year: Number(searched.year) });
  }

  // The count and the rows; the count's data-milliseconds the time from Find to it, for scripts.
  function showRows(result, words) {
    byId('ids-count').textContent = words +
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

  function showNearby(rows) {
    const body = byId('ids-nearby-rows');
    body.textContent = '';
    for (const row of rows) {
      const tr = document.createElement('tr');
      tr.dataset.seed = row.seed;
      if (row.planned) tr.setAttribute('aria-current', 'true');
      // The trainer ID first: it is what the trainer card shows.
      for (const value of [row.tid, row.sid, row.delayOffset, row.secondOffset, row.seed, row.delay, row.date, row.time]) {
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
    nextCalibration = null;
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
    let reply;
    try {
      reply = tid === '' ? await call('nearby', plan.date, plan.time, plan.delay, reach)
        : await call('seen', plan.date, plan.time, plan.delay, '', tid, calibration.text(plan.game));
    } catch (error) {
      reply = { ok: false, error: error.message.replace(/\.$/, '') };
    }
    if (mine !== seenSequence) return;
    if (!reply.ok) {
      refuse('tid-seen', reply.error);
      showNearby([]);
      return;
    }
    if (tid === '') {
      showNearby(reply.rows);
      return;
    }
    showNearby(reply.fits);
    const seen = 'trainer ID ' + reply.trainerId;
    const within = 'within ' + counted(reply.reach.delays, 'delay') + ' and ' + counted(reply.reach.seconds, 'second');
    if (reply.fits.length === 0) {
      paragraph(box, 'No seed ' + within + ' of the plan gives the ' + seen + ' seen: check the trainer card.');
    } else if (reply.fits.length === 1) {
      paragraph(box, reply.hit + '.');
      nextCalibration = reply.calibration;
      paragraph(box, 'Calibrate to make your calibration ' + nextCalibration.frames + ' frames and ' +
                nextCalibration.milliseconds + ' ms for the next plan.');
    } else {
      paragraph(box, counted(reply.fits.length, 'seed') + ' ' + within + ' of the plan give the ' + seen +
                (reply.distinctSeeds === 1 ? ': they are all one seed, so this try calibrates nothing.'
                  : ': the trainer ID does not tell them apart; time the next try as planned.'));
    }
    byId('ids-calibrate').disabled = nextCalibration === null;
  }

  // The plan made (Plan the try): a new game's when it is for the row chosen here. The trainer ID
  // seen for another seed's plan goes with it.
  function setPlan(next) {
    const last = plan;
    plan = next !== null && next.newGame && next.seed === chosen ? next : null;
    if (plan === null || last === null || last.seed !== plan.seed) byId('tid-seen').value = '';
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
    let reply;
    try {
      reply = await call('sids', tid, pids);
    } catch (error) {
      reply = { ok: false, field: 'sids-pids', error: error.message.replace(/\.$/, '') };
    }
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

  function cancel() {
    if (running === 0) return;
    client.cancelIds();
    setRunning(0);
    byId('ids-count').textContent = 'Cancelled: no seeds listed.';
  }

  // The link's search fills the fields; each value the module refuses, and each name the link
  // gives twice, is said beside its field at once. Each value is checked by itself, the others
  // left as the module takes them, so that every refusal is said, not the first alone.
  async function fromLink(idFacts) {
    const { values: linked, refusals } = link.read('ids', Object.keys(linkFields));
    const reasons = {};  // field id -> the words beside it
    for (const [name, reason] of Object.entries(refusals)) reasons[linkFields[name]] = reason;
    const alone = { year: yearSelect.value, min: String(idFacts.minDelay), max: String(idFacts.defaultLastDelay), tid: '',
                    pid: hex8(0) };
    if (linked['ids-year'] !== undefined) {
      const checked = await client.ask('clock.check', 'year', linked['ids-year']);
      if (checked.ok) yearSelect.value = alone.year = String(Number(linked['ids-year']));
      else reasons['ids-year'] = 'The link: ' + checked.error + '.';
    }
    const checks = [];
    if (linked['ids-delays'] !== undefined) {
      const [min, max = ''] = linked['ids-delays'].split('-');
      byId('ids-delay-min').value = min;
      byId('ids-delay-max').value = max;
      checks.push({ ...alone, min, max });
    }
    if (linked['ids-tid'] !== undefined) {
      byId('ids-tid').value = linked['ids-tid'];
      checks.push({ ...alone, tid: linked['ids-tid'] });
    }
    if (linked['ids-pid'] !== undefined) {
      byId('ids-pid').value = linked['ids-pid'];
      checks.push({ ...alone, pid: linked['ids-pid'] });
    }
    for (const { year, min, max, tid, pid } of checks) {
      const checked = await call('check', year, min, max, tid, pid);
      const id = checked.ok ? null : fieldOf[checked.field];
      if (id && reasons[id] === undefined) reasons[id] = 'The link: ' + checked.error + '.';
    }
    for (const [id, reason] of Object.entries(reasons)) refuseField(id, reason);
  }

  const yearSelect = byId('ids-year');
  const years = facts.ranges.year;
  for (let year = years.min; year <= years.max; year++) {
    const option = document.createElement('option');
    option.value = option.textContent = String(year);
    yearSelect.appendChild(option);
  }
  yearSelect.value = String(currentYear(facts));
  byId('ids-search').addEventListener('click', search);
  // The section in use starts the helpers.
  root.addEventListener('focusin', client.startHelpers);
  root.addEventListener('pointerenter', client.startHelpers);
  client.onHelpers((ready) => { root.dataset.helpers = String(ready); });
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
    if (nextCalibration === null || plan === null) return;
    calibration.set(plan.game, nextCalibration);
    byId('tid-seen-result').textContent = 'Calibrated: the plan is timed anew, and the next Start uses it.';
    byId('ids-calibrate').disabled = true;
    nextCalibration = null;
  });
  // The PID of the result row chosen, offered for the search.
  events.on('row', ({ pid }) => {
    rowPid = pid;
    byId('ids-row-line').hidden = false;
    byId('ids-use-row').textContent = 'Use PID ' + pid + ' of the chosen row';
  });
  events.on('plan', ({ plan: next }) => setPlan(next));
  return call('describe').then((idFacts) => {
    byId('ids-delay-min').value = String(idFacts.minDelay);
    byId('ids-delay-max').value = String(idFacts.defaultLastDelay);
    return fromLink(idFacts);
  });
}
