// The plan of a try. From a seed (a chosen row, a typed seed or the link's) and a year: the
// delay to time and the dates of the year that give the seed; from a date, all its times in full;
// from a time, the timer's plan, with the player's calibration of the game kind: the clock to set
// and the two phases. The module does every step. A plan made goes into the page's link (never the
// calibration), and a link's plan is restored, each value it gives that the page cannot take
// refused with its reason. The next step comes into view: the plan when a row is chosen, the
// timer with its Start when a time is.
import { byId, count, counted, gameOf, currentYear, inView, intoView } from './helpers.js';
import * as link from './link.js';

const gameKey = 'tarvex.plan-game';
// The link's parameters and the fields they fill.
const fieldOf = { seed: 'plan-seed', year: 'plan-year', game: 'plan-game', roamers: 'plan-roamers',
                  date: 'plan-date', time: 'plan-time' };

let facts = null;
let ask = null;
let events = null;
let calibration = null;
// The link's date and time, until the lists they belong to have come.
const wanted = { date: null, time: null };
// A link's value the field cannot take: the field says why until the player sets it.
const linkRefusals = {};
// The seed planned as a new game's (a row of a shiny of your own), else null: its plan ends by
// starting a new game, not by Continue.
let newGameSeed = null;
let listed = null;  // the module's dates of the seed in the year, while shown
let made = null;    // the plan made, or null
let linked = false; // whether the link carries a plan of this page
let sequence = 0;   // each step's request; a reply to an older one is dropped
let pending = 0;    // steps under way: the panel is busy until they are all done

// Runs a step, the panel marked busy (aria-busy) while any runs. A question the worker lost is
// said in the plan's error line.
async function busy(step) {
  pending += 1;
  byId('plan').setAttribute('aria-busy', 'true');
  try {
    await step();
  } catch (error) {
    byId('plan-error').textContent = error.message;
  } finally {
    pending -= 1;
    if (pending === 0) byId('plan').removeAttribute('aria-busy');
  }
}

const gameWords = (code) => 'Method ' + code.toUpperCase() + ' games (' + gameOf(facts, code).checks + ')';

function refuse(id, reason) {
  const error = reason || linkRefusals[id] || '';
  byId(id + '-error').textContent = error;
  byId(id).setAttribute('aria-invalid', error ? 'true' : 'false');
}

function option(select, value, text) {
  const element = document.createElement('option');
  element.value = value;
  element.textContent = text;
  select.appendChild(element);
}

// Empties a select down to its prompt.
function resetSelect(id, prompt) {
  const select = byId(id);
  select.textContent = '';
  option(select, '', prompt);
}

// The plan for the scripts and the timer: the fields as they are now, and the module's plan.
function setPlan(plan) {
  made = plan;
  byId('plan-steps').hidden = plan === null;
  byId('plan-calibrated').hidden = plan === null;
  if (plan !== null) {
    byId('plan-clock').textContent = plan.clock;
    byId('plan-minutes-before').textContent = plan.minutesBefore === 0 ? ''
      : ', ' + counted(plan.minutesBefore, 'minute') + ' before the planned minute';
    for (const [id, ms] of [['plan-phase1', plan.phase1Ms], ['plan-phase2', plan.phase2Ms]]) {
      byId(id).value = String(ms);
      byId(id).textContent = count(ms) + ' ms';
    }
    byId('plan-moment-words').textContent = plan.time + ' on ' + plan.date + ', for delay ' + plan.delay;
    byId('plan-last-step').textContent = plan.newGame ? 'start a new game (the menu\'s New Game)' : 'press Continue';
    const used = calibration.get(plan.game);
    byId('plan-calibrated').textContent = 'Timed with your calibration for ' + gameWords(plan.game) + ': ' +
      used.frames + ' frames and ' + used.milliseconds + ' ms.';
    const query = new URLSearchParams();
    for (const name of ['seed', 'year', 'date', 'time', 'game', 'roamers']) query.set(name, String(plan[name]));
    link.set('plan', query);
    linked = true;
  } else if (linked) {
    // The link no longer carries a plan of the page's; until a plan is made it keeps the
    // opened link's, refused or waiting.
    link.set('plan', null);
    linked = false;
  }
  events.emit('plan', { plan });
}

// The seed and the year to their delay and dates.
async function listDates() {
  const mine = ++sequence;
  listed = null;
  resetSelect('plan-date', 'Choose a date');
  resetSelect('plan-time', 'Choose a time');
  byId('plan-moment').hidden = true;
  byId('plan-times').textContent = '';
  byId('plan-times-box').hidden = true;
  byId('plan-error').textContent = '';
  refuse('plan-date');
  refuse('plan-time');
  setPlan(null);
  const seed = byId('plan-seed').value.trim();
  if (seed === '') {
    refuse('plan-seed');
    byId('plan-seed-words').textContent = '';
    byId('plan-delay-line').hidden = true;
    return;
  }
  const reply = await ask('dates', seed, byId('plan-year').value);
  if (mine !== sequence) return;
  refuse('plan-seed', reply.ok ? '' : reply.error + '.');
  byId('plan-delay-line').hidden = !reply.ok || reply.delay === null;
  byId('plan-delay').value = reply.ok && reply.delay !== null ? String(reply.delay) : '';
  if (!reply.ok) {
    byId('plan-seed-words').textContent = '';
    return;
  }
  listed = reply;
  byId('plan-seed-words').textContent = 'Seed ' + reply.seed + ' in ' + reply.year + ', hour ' + reply.hour + ': ' +
    (reply.note ? reply.note + ', so no plan can be made for it this year.'
      : counted(reply.dates.length, 'date') + ' of the year give it.');
  if (reply.dates.length === 0) {
    // The link's moment has no delay in its year either: said at the date.
    if (wanted.date !== null) linkRefusals['plan-date'] = 'The link: ' + reply.note + '.';
    wanted.date = wanted.time = null;
    refuse('plan-date');
    return;
  }
  const dates = byId('plan-date');
  for (const { date } of reply.dates) option(dates, date, date);
  byId('plan-moment').hidden = false;
  if (wanted.date !== null) {
    const date = wanted.date;
    wanted.date = null;
    if (reply.dates.some((d) => d.date === date)) {
      dates.value = date;
    } else {
      linkRefusals['plan-date'] = await dateRefusal(reply, date);
      if (mine !== sequence) return;
      wanted.time = null;
      refuse('plan-date');
      return;
    }
  }
  if (dates.value !== '') await listTimes();
}

// Why the link's date (a date, as the module read it) is none of the seed's in the year.
async function dateRefusal(dates, date) {
  if (!date.startsWith(dates.year + '-')) return 'The link: ' + date + ' is not in ' + dates.year + ', the plan\'s year.';
  const times = await ask('times', dates.seed, date);
  return 'The link: ' + (times.ok && times.note ? times.note : 'no time of ' + date + ' gives seed ' + dates.seed) + '.';
}

// The date chosen to its times.
async function listTimes() {
  const mine = ++sequence;
  resetSelect('plan-time', 'Choose a time');
  byId('plan-times').textContent = '';
  byId('plan-times-box').hidden = true;
  byId('plan-error').textContent = '';
  setPlan(null);
  const date = byId('plan-date').value;
  if (listed === null || date === '') return;
  const reply = await ask('times', listed.seed, date);
  if (mine !== sequence) return;
  if (!reply.ok || reply.times.length === 0) {
    byId('plan-error').textContent = reply.ok ? reply.note + '.' : reply.error + '.';
    return;
  }
  const times = byId('plan-time');
  for (const time of reply.times) option(times, time, time);
  byId('plan-times').textContent = counted(reply.times.length, 'time') + ' on ' + date + ': ' + reply.times.join(' ');
  // Open while a time is to be chosen, folded once one is.
  byId('plan-times-box').hidden = false;
  byId('plan-times-box').open = wanted.time === null;
  if (wanted.time !== null) {
    const time = wanted.time;
    wanted.time = null;
    if (reply.times.includes(time)) {
      times.value = time;
    } else {
      linkRefusals['plan-time'] = 'The link: ' + time + ' is none of the times that give seed ' + listed.seed +
        ' on ' + date + '.';
      refuse('plan-time');
      return;
    }
  }
  if (times.value !== '') await makePlan();
}

// The moment chosen to the timer's plan, with the game kind's calibration.
async function makePlan() {
  const mine = ++sequence;
  byId('plan-error').textContent = '';
  const date = byId('plan-date').value;
  const time = byId('plan-time').value;
  if (listed === null || date === '' || time === '') {
    setPlan(null);
    return;
  }
  const game = byId('plan-game').value;
  const reply = await ask('plan', date, time, String(listed.delay), calibration.text(game), '');
  if (mine !== sequence) return;
  if (!reply.ok) {
    byId('plan-error').textContent = 'No plan: ' + reply.error + '.';
    setPlan(null);
    return;
  }
  setPlan({ seed: listed.seed, year: listed.year, date, time, delay: listed.delay, game,
            roamers: Number(byId('plan-roamers').value), clock: reply.clock, minutesBefore: reply.minutesBefore,
            phase1Ms: reply.phase1Ms, phase2Ms: reply.phase2Ms, newGame: listed.seed === newGameSeed });
}

function showGame() {
  byId('plan-roamers-field').hidden = byId('plan-game').value !== 'k';
}

// The link's plan: each value checked by the module as the form's are, then listed in its turn.
async function fromLink() {
  const { values, refusals } = link.read('plan', Object.keys(fieldOf));
  for (const [name, reason] of Object.entries(refusals)) linkRefusals[fieldOf[name]] = reason;
  for (const [name, value] of Object.entries(values)) {
    if (name === 'seed') {
      // The field holds it as typed; the dates say why when it is no seed.
      byId('plan-seed').value = value;
      continue;
    }
    const checked = await ask('check', name, value);
    if (!checked.ok) {
      linkRefusals[fieldOf[name]] = 'The link: ' + checked.error + '.';
    } else if (name === 'date' || name === 'time') {
      wanted[name] = value;
    } else {
      byId(fieldOf[name]).value = name === 'game' ? value.toLowerCase() : String(Number(value));
    }
  }
  for (const id of Object.values(fieldOf)) refuse(id);
  showGame();
  tellYear();
  tellGame();
}

// The section: fills the selects from the module's facts, restores the link's plan or the last
// game kind, and lists what the seed field holds. It plans the seed of a row chosen (the event
// row) or of a new game (plan-seed), times the plan anew when the calibration of its game kind
// changes, and tells its year, its game kind and its plan (the events year, game and plan).
async function mount(root, options) {
  facts = options.client.facts();
  ask = (call, ...args) => options.client.ask('clock.' + call, ...args);
  events = options.events;
  calibration = options.calibration;
  const years = facts.ranges.year;
  const yearSelect = byId('plan-year');
  for (let year = years.min; year <= years.max; year++) option(yearSelect, String(year), String(year));
  yearSelect.value = String(currentYear(facts));
  for (const game of facts.clock.games) option(byId('plan-game'), game.code, gameWords(game.code));
  let lastGame = null;
  try {
    lastGame = window.localStorage.getItem(gameKey);
  } catch (error) {
    lastGame = null;
  }
  byId('plan-game').value = gameOf(facts, lastGame) ? lastGame : facts.clock.games[facts.clock.games.length - 1].code;
  for (let roamers = 0; roamers <= facts.clock.roamers.max; roamers++) {
    option(byId('plan-roamers'), String(roamers), String(roamers));
  }
  const set = (id) => { delete linkRefusals[id]; refuse(id); };
  byId('plan-seed').addEventListener('input', () => {
    set('plan-seed');
    wanted.date = wanted.time = null;
    delete linkRefusals['plan-date'];
    delete linkRefusals['plan-time'];
    busy(listDates);
  });
  byId('plan-year').addEventListener('change', () => {
    set('plan-year');
    tellYear();
    busy(listDates);
  });
  byId('plan-date').addEventListener('change', () => { set('plan-date'); set('plan-time'); busy(listTimes); });
  // A time chosen makes the plan: the list of times folds, the timer's Start comes on the screen
  // (the event time), and the plan's first step (the clock to set) too, before all.
  byId('plan-time').addEventListener('change', async () => {
    set('plan-time');
    byId('plan-times-box').open = false;
    await busy(makePlan);
    if (made === null) return;
    events.emit('time', { plan: made });
    intoView(byId('plan-steps').firstElementChild);
  });
  byId('plan-game').addEventListener('change', () => {
    set('plan-game');
    try {
      window.localStorage.setItem(gameKey, byId('plan-game').value);
    } catch (error) {
      // Storage may be off or full: the page starts with the Method K games next time.
    }
    showGame();
    tellGame();
    busy(makePlan);
  });
  byId('plan-roamers').addEventListener('change', () => { set('plan-roamers'); busy(makePlan); });
  // A calibration of the plan's game kind times the plan anew.
  events.on('calibration', ({ game }) => { if (made && made.game === game) busy(makePlan); });
  // A row chosen: on a phone the plan is below the table, and a tap brings it into view; the
  // keyboard stays where it is, on the rows.
  events.on('row', ({ seed, byPointer }) => {
    planSeed(seed);
    if (byPointer) root.scrollIntoView({ block: 'nearest', behavior: 'smooth' });
  });
  // A new game's seed, for the year of its search.
  events.on('plan-seed', ({ seed, year }) => {
    if (yearSelect.value !== String(year)) {
      yearSelect.value = String(year);
      set('plan-year');
      tellYear();
    }
    planSeed(seed, true);
    root.scrollIntoView({ block: 'nearest', behavior: 'smooth' });
  });
  tellYear();
  tellGame();
  await busy(async () => {
    await fromLink();
    await listDates();
  });
}


const tellYear = () => events.emit('year', { year: Number(byId('plan-year').value) });
const tellGame = () => events.emit('game', { game: byId('plan-game').value });

// Plans for the seed (8 hexadecimal digits; newGame: a new game's): the seed field takes it, as if
// typed, and the plan comes into view, the next step after a row is chosen.
function planSeed(seed, newGame = false) {
  newGameSeed = newGame ? seed : null;
  byId('plan-seed').value = seed;
  byId('plan-seed').dispatchEvent(new Event('input'));
  inView(byId('plan'));
}

export { mount };
