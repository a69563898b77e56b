// After the try: what the game showed, entered with large letter buttons or typed, narrows the
// nearby seeds of the plan (within a few delays and a second at first, wider on request) to those
// whose checks begin with it. The module finds the fits and words them: one fit with its
// correction, several with how many more checks tell them apart, none with a wider reach to try.
// With one fit, Calibrate folds its offsets into the calibration of the game kind, which the next
// plan, and so the next Start, uses; the new phases are shown beside the old. The field keeps out,
// as they are typed, the letters of the other game and every other character but blanks and
// commas, and names the one refused. The seed hit (one fit, or fits of one seed) shows its own
// spreads: its first frames by the draw of the game kind, with the last search's criteria as an
// optional filter (spreads.js, told by the event fit).
import { byId, count, counted, gameOf, headCell, paragraph } from './helpers.js';

// More rows than a player reads: the rest is narrowed by what the game showed.
const nearbyShownMost = 500;
// Fits listed in words above the table; the table words each of them.
const fitsListedMost = 5;

let facts = null;
let ask = null;
let events = null;
let calibration = null;
let plan = null;
let game = null;         // the plan's game kind as chosen (the event game), for the calibration without a plan
let reach = null;        // {delays, seconds} looked within
let nextCalibration = null;  // the next calibration of a saw with one fit, else null
let wider = null;        // the reach to look within next, or null
let sequence = 0;
let typedRefusal = '';   // the line on the character last kept out of the field, or ''
let calibratedFrom = null;  // the calibration and the plan's phases before Calibrate, until the plan timed anew comes
// The calibration the try was timed with, as the module reads it, from its first letter on: the
// fit's next calibration is worked out from it, before Calibrate and after alike.
let tryCalibration = null;

const reachWords = (r) => counted(r.delays, 'delay') + ' and ' + counted(r.seconds, 'second');

function clearSaw() {
  byId('saw').value = '';
  typedRefusal = '';
  byId('saw-error').textContent = '';
  byId('saw').setAttribute('aria-invalid', 'false');
}

// The letter buttons of the plan's game, in alphabetical order.
function showLetters() {
  const box = byId('saw-letters');
  box.textContent = '';
  if (plan === null || plan.newGame) return;
  for (const letter of [...gameOf(facts, plan.game).letters].sort()) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'letter';
    button.dataset.letter = letter;
    button.textContent = letter;
    button.addEventListener('click', () => {
      const saw = byId('saw');
      saw.value = (saw.value.trimEnd() + ' ' + letter).trimStart();
      update();
    });
    box.appendChild(button);
  }
}

const gameNow = () => plan === null ? game : plan.game;

function showCalibration() {
  if (gameNow() === null) return;
  const current = calibration.get(gameNow());
  byId('calibration-game').textContent = 'Your calibration for Method ' + gameNow().toUpperCase() + ' games';
  byId('calibration-delay').value = String(current.frames);
  byId('calibration-second').value = String(current.milliseconds);
}

// The rows (nearby seeds as the module gives them, fits with their words), the letters seen
// marked in their checks.
function showRows(rows, seen) {
  const column = gameOf(facts, plan.game).column;
  const head = byId('nearby-head');
  head.textContent = '';
  headCell(head, 'delay_offset', 'Delays off', 'The delay hit minus the delay planned');
  headCell(head, 'second_offset', 'Seconds off', 'The second hit minus the second planned');
  const checks = gameOf(facts, plan.game).checks;
  headCell(head, column, checks.charAt(0).toUpperCase() + checks.slice(1));
  headCell(head, 'seed', 'Seed');
  headCell(head, 'delay', 'Delay', 'The delay to time');
  headCell(head, 'date', 'Date');
  headCell(head, 'time', 'Time');
  const worded = rows.length > 0 && rows[0].words !== undefined;
  if (worded) headCell(head, 'words', 'In words');
  const body = byId('nearby-rows');
  body.textContent = '';
  const fragment = document.createDocumentFragment();
  for (const row of rows.slice(0, nearbyShownMost)) {
    const tr = document.createElement('tr');
    tr.dataset.seed = row.seed;
    tr.dataset.delayOffset = String(row.delayOffset);
    tr.dataset.secondOffset = String(row.secondOffset);
    if (row.planned) tr.setAttribute('aria-current', 'true');
    const cell = (text) => {
      const td = document.createElement('td');
      td.textContent = text;
      tr.appendChild(td);
      return td;
    };
    cell(String(row.delayOffset));
    cell(String(row.secondOffset));
    const letters = cell('');
    letters.className = 'checks';
    const marked = document.createElement('mark');
    marked.textContent = row[column].slice(0, seen);
    letters.append(marked, row[column].slice(seen));
    cell(row.seed);
    cell(String(row.delay));
    cell(row.date);
    cell(row.time);
    if (worded) cell(row.words).className = 'words';
    fragment.appendChild(tr);
  }
  body.appendChild(fragment);
  byId('nearby-box').hidden = rows.length === 0;
}

// "E, K or P": the letters of a game, in alphabetical order.
const lettersOr = (game) => {
  const letters = [...game.letters].sort();
  return letters.slice(0, -1).join(', ') + ' or ' + letters[letters.length - 1];
};

// Keeps out of the field what the plan's game never shows: letters of the other game and any
// other character but blanks and commas (which the module ignores), the caret where it was. The
// line names the first one kept out: "'x' is no phone answer: E, K or P".
function keepLettersOnly() {
  const saw = byId('saw');
  if (plan === null) return;
  const game = gameOf(facts, plan.game);
  const allowed = (c) => c === ' ' || c === ',' || (c.length === 1 && game.letters.includes(c.toUpperCase()));
  const typed = [...saw.value];
  const refused = typed.find((c) => !allowed(c));
  if (refused === undefined) {
    typedRefusal = '';
    return;
  }
  const caret = [...saw.value.slice(0, saw.selectionStart || 0)].filter(allowed).join('').length;
  saw.value = typed.filter(allowed).join('');
  saw.setSelectionRange(caret, caret);
  // A control character as every message shows it: \xHH.
  const shown = refused < ' ' || refused === '\x7f' ? '\\x' + refused.charCodeAt(0).toString(16).padStart(2, '0')
    : refused;
  typedRefusal = "'" + shown + "' is no " + game.check + ': ' + lettersOr(game) + '.';
}

// What the fits tell: the module's words for one, the list and the checks that part several, or
// none with where to look next.
function showFits(reply, applied) {
  const box = byId('saw-result');
  box.textContent = '';
  const game = gameOf(facts, reply.game);
  const seen = reply.letters.length === 1 ? '1 ' + game.check : count(reply.letters.length) + ' ' + game.checks;
  if (reply.fits.length === 1) {
    box.className = 'result one';
    paragraph(box, reply.hit + '.');
    const next = reply.calibration.frames + ' frames and ' + reply.calibration.milliseconds + ' ms';
    paragraph(box, applied ? 'Your calibration is ' + next + ', as this try asks.'
      : 'Calibrate to make your calibration ' + next + ' for the next plan.');
    return;
  }
  if (reply.fits.length === 0) {
    box.className = 'result none';
    paragraph(box, 'No seed within ' + reachWords(reply.reach) + ' of the plan fits the ' + seen + ' seen' +
              (reply.wider ? ': look wider.' : ', even at the widest reach: check the letters' +
               (reply.game === 'k' ? ' and the roamers.' : '.')));
    return;
  }
  box.className = 'result several';
  if (reply.distinctSeeds === 1) {
    paragraph(box, counted(reply.fits.length, 'moment') + ' of the same seed, ' + reply.fits[0].seed +
              ', fit the ' + seen + ' seen: no check tells them apart, so this try calibrates nothing.');
    return;
  }
  paragraph(box, counted(reply.distinctSeeds, 'seed') + ' fit the ' + seen + ' seen:');
  const list = document.createElement('ul');
  for (const fit of reply.fits.slice(0, fitsListedMost)) {
    const item = document.createElement('li');
    item.textContent = fit.seed + ', delay ' + fit.delay + ' at ' + fit.time + ': ' + fit.words;
    list.appendChild(item);
  }
  if (reply.fits.length > fitsListedMost) {
    const item = document.createElement('li');
    item.textContent = 'and ' + count(reply.fits.length - fitsListedMost) + ' more, ' +
      (reply.fits.length > nearbyShownMost ? 'the first ' + count(nearbyShownMost) + ' of all' : 'each') +
      ' in words in the table below';
    list.appendChild(item);
  }
  box.appendChild(list);
  const more = reply.moreChecks;
  paragraph(box, more === null ? 'Even ' + facts.clock.checks.max + ' ' + game.checks + ' do not tell them apart.'
    : (more === 1 ? '1 more ' + game.check + ' tells' : count(more) + ' more ' + game.checks + ' tell') +
      ' them apart: enter ' + (more === 1 ? 'it' : 'them') + ' as the game shows ' + (more === 1 ? 'it' : 'them') + '.');
}

// The nearby seeds of the plan, narrowed by what was seen; the section marked busy (aria-busy)
// until the latest request's reply is shown.
async function update() {
  const mine = ++sequence;
  byId('try').setAttribute('aria-busy', 'true');
  try {
    await show(mine);
  } catch (error) {
    // A question the worker lost: said where the letters' refusals are.
    if (mine === sequence) byId('saw-error').textContent = error.message;
  } finally {
    if (mine === sequence) byId('try').removeAttribute('aria-busy');
  }
}

// The seed hit: its spreads are shown (null for none).
const tellFit = (seed) => events.emit('fit', seed === null ? { seed: null } : { seed, game: plan.game });

async function show(mine) {
  nextCalibration = null;
  byId('calibrate').disabled = true;
  // A new game's try is the trainer ID seen, in a shiny of your own: the game shows no check.
  const enabled = plan !== null && !plan.newGame;
  for (const id of ['saw', 'saw-undo', 'saw-clear']) byId(id).disabled = !enabled;
  showCalibration();
  if (!enabled) {
    byId('saw-hint').textContent = plan === null ? 'Make a plan first.'
      : 'This plan times a new game, which shows no check: its try is the trainer ID its trainer card shows, ' +
        'under A shiny of your own.';
    byId('saw-result').textContent = '';
    byId('nearby-caption').textContent = '';
    byId('nearby-box').hidden = true;
    byId('nearby-wider').hidden = true;
    clearSaw();
    tellFit(null);
    return;
  }
  const kind = gameOf(facts, plan.game);
  byId('saw-hint').textContent = 'Press a letter for each of the ' + kind.checks + ' the game shows, in order, ' +
    'or type them.';
  const seen = byId('saw').value;
  if (seen.trim() === '') tryCalibration = null;
  else if (tryCalibration === null) tryCalibration = calibration.text(plan.game);
  const where = [plan.date, plan.time, String(plan.delay), reach.delays + ',' + reach.seconds, plan.game, '',
                 String(plan.roamers)];
  const reply = seen.trim() === '' ? await ask('nearby', ...where)
    : await ask('saw', ...where, seen, tryCalibration);
  if (mine !== sequence) return;
  byId('saw-error').textContent = reply.ok ? typedRefusal : reply.error + '.';
  byId('saw').setAttribute('aria-invalid', reply.ok ? 'false' : 'true');
  if (!reply.ok) {
    // Nothing is narrowed by letters refused.
    byId('saw-result').textContent = '';
    byId('nearby-caption').textContent = '';
    byId('nearby-box').hidden = true;
    byId('nearby-wider').hidden = true;
    tellFit(null);
    return;
  }
  const rows = reply.rows || reply.fits;
  wider = reply.wider;
  byId('nearby-wider').hidden = wider === null;
  if (wider !== null) byId('nearby-wider').textContent = 'Look wider: within ' + reachWords(wider);
  const looked = reply.rows ? rows.length : reply.nearby;
  byId('nearby-caption').textContent = (reply.rows
    ? 'The ' + counted(looked, 'seed') + ' within ' + reachWords(reach) + ' of the plan, with their ' + kind.checks
    : count(rows.length) + ' of the ' + counted(looked, 'seed') + ' within ' + reachWords(reach) + ' of the plan ' +
      (rows.length === 1 ? 'fits' : 'fit') + ' what the game showed') +
    (rows.length > nearbyShownMost ? ': the first ' + count(nearbyShownMost) + ' shown, enter what the game shows to ' +
                                     'narrow them.' : '.') +
    (rows.slice(0, nearbyShownMost).some((row) => row.planned) ? ' The planned row is marked.' : '');
  showRows(rows, reply.rows ? 0 : reply.letters.length);
  if (reply.rows) {
    byId('saw-result').textContent = '';
    tellFit(null);
    return;
  }
  // Calibrated already: the fit, its words and its spreads stay, and Calibrate has nothing to add.
  const current = calibration.get(plan.game);
  const applied = reply.calibration !== null && reply.calibration.frames === current.frames &&
    reply.calibration.milliseconds === current.milliseconds;
  showFits(reply, applied);
  nextCalibration = applied ? null : reply.calibration;
  byId('calibrate').disabled = nextCalibration === null;
  tellFit(reply.distinctSeeds === 1 ? reply.fits[0].seed : null);
}

// After Calibrate, the plan timed anew: what changed, the calibration and its phases beside the
// old, where the player is.
function showCalibrated(next) {
  const from = calibratedFrom;
  calibratedFrom = null;
  const phase = (n, old, now) => 'Phase ' + n + ': ' + count(old) + ' \u2192 ' + count(now) + ' ms';
  const words = (c) => c.frames + ' frames and ' + c.milliseconds + ' ms';
  const note = byId('calibration-note');
  note.textContent = 'Calibrated: ' + words(from.calibration) + ' \u2192 ' + words(calibration.get(next.game)) + '; ' +
    phase(1, from.phase1Ms, next.phase1Ms) + ', ' + phase(2, from.phase2Ms, next.phase2Ms) + '. The next Start uses them.';
  note.scrollIntoView({ block: 'nearest' });
}

// The plan (as the event plan gives it) or null. What was seen stays for the same moment and game
// (the roamers may be corrected after the try); another moment starts afresh.
function setPlan(next) {
  const sameTry = plan !== null && next !== null && ['date', 'time', 'delay', 'game', 'newGame'].every((k) => plan[k] === next[k]);
  plan = next;
  if (calibratedFrom !== null && sameTry) showCalibrated(next);
  if (!sameTry) {
    // Another try: nothing of the last one's calibration stays on the screen.
    reach = { ...facts.clock.sawReach };
    calibratedFrom = null;
    tryCalibration = null;
    byId('calibration-note').textContent = '';
    clearSaw();
    showLetters();
  }
  update();
}

// The section: what the game showed for the plan of the event plan, its calibration (the game
// kind's, the event game's without a plan), and the seed hit told as the event fit.
function mount(root, options) {
  facts = options.client.facts();
  ask = (call, ...args) => options.client.ask('clock.' + call, ...args);
  events = options.events;
  calibration = options.calibration;
  reach = { ...facts.clock.sawReach };
  // Kept out first, so that what is looked up is what the field holds.
  byId('saw').addEventListener('input', keepLettersOnly);
  byId('saw').addEventListener('input', update);
  // The word on the last calibration lasts until the next letters.
  byId('saw').addEventListener('input', () => { byId('calibration-note').textContent = ''; });
  byId('saw-letters').addEventListener('click', () => { byId('calibration-note').textContent = ''; });
  byId('saw-undo').addEventListener('click', () => {
    const saw = byId('saw');
    saw.value = saw.value.trimEnd().slice(0, -1).trimEnd();
    update();
  });
  byId('saw-clear').addEventListener('click', () => {
    clearSaw();
    update();
  });
  byId('nearby-wider').addEventListener('click', () => {
    if (wider === null) return;
    reach = wider;
    update();
  });
  byId('calibrate').addEventListener('click', () => {
    if (nextCalibration === null || plan === null) return;
    const next = nextCalibration;
    calibratedFrom = { calibration: calibration.get(plan.game), phase1Ms: plan.phase1Ms, phase2Ms: plan.phase2Ms };
    byId('calibration-note').textContent = 'Calibrated: the plan is timed anew, and the next Start uses it.';
    calibration.set(plan.game, next);
    update();
  });
  byId('calibration-reset').addEventListener('click', () => {
    calibration.set(gameNow(), { frames: 0, milliseconds: 0 });
    byId('calibration-note').textContent = 'Calibration reset: the next plan is timed without it.';
  });
  events.on('calibration', showCalibration);
  events.on('game', ({ game: chosen }) => {
    game = chosen;
    showCalibration();
  });
  events.on('plan', ({ plan: next }) => setPlan(next));
  update();
}

export { mount };
