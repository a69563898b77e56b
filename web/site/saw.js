// After the try: what the game showed, entered with large letter buttons or typed, narrows the
// nearby seeds of the plan (within a few delays and a second at first, wider on request) to those
// whose checks begin with it. The module finds the fits and words them: one fit with its
// correction, several with how many more checks tell them apart, none with a wider reach to try.
// With one fit, Calibrate folds its offsets into the calibration of the game kind, which the next
// plan, and so the next Start, uses; the new phases are shown beside the old. The field keeps out,
// as they are typed, the letters of the other game and every other character but blanks and
// commas, and names the one refused. The seed hit (one fit, or fits of one seed) shows its own
// spreads: its first frames by the draw of the game kind, with the last search's criteria as an
// optional filter.
(function (root) {
  'use strict';

  const { byId, count, counted, gameOf } = TarvexHelpers;
  // More rows than a player reads: the rest is narrowed by what the game showed.
  const nearbyShownMost = 500;
  // Fits listed in words above the table; the table words each of them.
  const fitsListedMost = 5;
  // The frames of the seed hit that its spreads list: the first a player can reach by waiting.
  const spreadFramesShown = 100;

  let facts = null;
  let ask = null;
  let plan = null;
  let reach = null;        // {delays, seconds} looked within
  let calibration = null;  // the next calibration of a saw with one fit, else null
  let wider = null;        // the reach to look within next, or null
  let sequence = 0;
  let typedRefusal = '';   // the line on the character last kept out of the field, or ''
  let calibratedFrom = null;  // the plan's phases before Calibrate, until the plan timed anew comes
  let hitSeed = null;      // the seed hit, while its spreads are shown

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
    if (plan === null) return;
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

  function showCalibration() {
    const game = plan === null ? byId('plan-game').value : plan.game;
    const current = TarvexCalibration.get(game);
    byId('calibration-game').textContent = 'Your calibration for Method ' + game.toUpperCase() + ' games';
    byId('calibration-delay').value = String(current.frames);
    byId('calibration-second').value = String(current.milliseconds);
  }

  function headCell(row, column, label, title) {
    const cell = document.createElement('th');
    cell.scope = 'col';
    cell.dataset.column = column;
    cell.textContent = label;
    if (title) cell.title = title;
    row.appendChild(cell);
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

  function hideSpreads() {
    hitSeed = null;
    byId('fit-spreads-box').hidden = true;
    byId('fit-spreads-rows').textContent = '';
  }

  // The spreads of the seed hit at its first frames, by the draw of the plan's game kind, filtered
  // by the last search's criteria when the box is ticked.
  async function showSpreads(seed, mine) {
    hitSeed = seed;
    const filter = byId('fit-spreads-filter');
    const searched = TarvexForm.searched();
    filter.disabled = searched === '';
    const filtered = filter.checked && searched !== '';
    const reply = await ask('spreads', seed, plan.game, '', String(spreadFramesShown), filtered ? searched : '');
    if (mine !== sequence) return;
    if (!reply.ok) {
      hideSpreads();
      return;
    }
    const method = 'Method ' + plan.game.toUpperCase();
    byId('fit-spreads-caption').textContent = 'Its spreads: what seed ' + seed + ' gives by the ' + method +
      ' draw (no synch) started at each of its first ' + spreadFramesShown + ' frames' +
      (filtered ? ', ' + count(reply.rows.length) + ' of them fitting the criteria of the last search.' : '.') +
      ' A spread as good as the target a few frames away saves a try.';
    const head = byId('fit-spreads-head');
    head.textContent = '';
    headCell(head, 'frame', 'Frame', 'Where the draw starts: the frames waited after the seed');
    headCell(head, 'pid_frame', 'PID at', 'The call whose output is the PID\'s low half');
    headCell(head, 'pid', 'PID');
    headCell(head, 'nature', 'Nature');
    headCell(head, 'ability', 'Ability');
    for (const [column, label] of [['hp', 'HP'], ['atk', 'Atk'], ['def', 'Def'], ['spa', 'SpA'], ['spd', 'SpD'],
                                   ['spe', 'Spe']]) {
      headCell(head, column, label);
    }
    headCell(head, 'hidden_power', 'Hidden Power');
    const shiny = reply.rows.length > 0 && reply.rows[0].shiny !== null;
    if (shiny) headCell(head, 'shiny', 'Shiny');
    const body = byId('fit-spreads-rows');
    body.textContent = '';
    const fragment = document.createDocumentFragment();
    for (const row of reply.rows) {
      const tr = document.createElement('tr');
      tr.dataset.frame = String(row.frame);
      const values = [row.frame, row.pidFrame, row.pid, TarvexHelpers.titleCase(row.nature), row.ability,
                      row.hp, row.atk, row.def, row.spa, row.spd, row.spe,
                      TarvexHelpers.titleCase(row.hpType) + ' ' + row.hpPower];
      if (shiny) values.push(row.shiny ? 'yes' : 'no');
      for (const value of values) {
        const td = document.createElement('td');
        td.textContent = String(value);
        tr.appendChild(td);
      }
      fragment.appendChild(tr);
    }
    body.appendChild(fragment);
    byId('fit-spreads-box').hidden = false;
  }

  function paragraph(box, text) {
    const p = document.createElement('p');
    p.textContent = text;
    box.appendChild(p);
    return p;
  }

  // What the fits tell: the module's words for one, the list and the checks that part several, or
  // none with where to look next.
  function showFits(reply) {
    const box = byId('saw-result');
    box.textContent = '';
    const game = gameOf(facts, reply.game);
    const seen = reply.letters.length === 1 ? '1 ' + game.check : count(reply.letters.length) + ' ' + game.checks;
    if (reply.fits.length === 1) {
      box.className = 'result one';
      paragraph(box, reply.hit + '.');
      paragraph(box, 'Calibrate to make your calibration ' + reply.calibration.frames + ' frames and ' +
                reply.calibration.milliseconds + ' ms for the next plan.');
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
    } finally {
      if (mine === sequence) byId('try').removeAttribute('aria-busy');
    }
  }

  async function show(mine) {
    calibration = null;
    byId('calibrate').disabled = true;
    const enabled = plan !== null;
    for (const id of ['saw', 'saw-undo', 'saw-clear']) byId(id).disabled = !enabled;
    showCalibration();
    if (!enabled) {
      byId('saw-hint').textContent = 'Make a plan first.';
      byId('saw-result').textContent = '';
      byId('nearby-caption').textContent = '';
      byId('nearby-box').hidden = true;
      byId('nearby-wider').hidden = true;
      clearSaw();
      hideSpreads();
      return;
    }
    const game = gameOf(facts, plan.game);
    byId('saw-hint').textContent = 'Press a letter for each of the ' + game.checks + ' the game shows, in order, ' +
      'or type them.';
    const seen = byId('saw').value;
    const where = [plan.date, plan.time, String(plan.delay), reach.delays + ',' + reach.seconds, plan.game, '',
                   String(plan.roamers)];
    const reply = seen.trim() === '' ? await ask('nearby', ...where)
      : await ask('saw', ...where, seen, TarvexCalibration.text(plan.game));
    if (mine !== sequence) return;
    byId('saw-error').textContent = reply.ok ? typedRefusal : reply.error + '.';
    byId('saw').setAttribute('aria-invalid', reply.ok ? 'false' : 'true');
    if (!reply.ok) {
      // Nothing is narrowed by letters refused.
      byId('saw-result').textContent = '';
      byId('nearby-caption').textContent = '';
      byId('nearby-box').hidden = true;
      byId('nearby-wider').hidden = true;
      hideSpreads();
      return;
    }
    const rows = reply.rows || reply.fits;
    wider = reply.wider;
    byId('nearby-wider').hidden = wider === null;
    if (wider !== null) byId('nearby-wider').textContent = 'Look wider: within ' + reachWords(wider);
    const looked = reply.rows ? rows.length : reply.nearby;
    byId('nearby-caption').textContent = (reply.rows
      ? 'The ' + counted(looked, 'seed') + ' within ' + reachWords(reach) + ' of the plan, with their ' + game.checks
      : count(rows.length) + ' of the ' + counted(looked, 'seed') + ' within ' + reachWords(reach) + ' of the plan ' +
        (rows.length === 1 ? 'fits' : 'fit') + ' what the game showed') +
      (rows.length > nearbyShownMost ? ': the first ' + count(nearbyShownMost) + ' shown, enter what the game shows to ' +
                                       'narrow them.' : '.') +
      (rows.slice(0, nearbyShownMost).some((row) => row.planned) ? ' The planned row is marked.' : '');
    showRows(rows, reply.rows ? 0 : reply.letters.length);
    if (reply.rows) {
      byId('saw-result').textContent = '';
      hideSpreads();
      return;
    }
    showFits(reply);
    calibration = reply.calibration;
    byId('calibrate').disabled = calibration === null;
    if (reply.distinctSeeds === 1) {
      await showSpreads(reply.fits[0].seed, mine);
    } else {
      hideSpreads();
    }
  }

  // After Calibrate, the plan timed anew: its phases beside the old, where the player is.
  function showCalibrated(next) {
    const from = calibratedFrom;
    calibratedFrom = null;
    const phase = (n, old, now) => 'Phase ' + n + ': ' + count(old) + ' \u2192 ' + count(now) + ' ms';
    const note = byId('calibration-note');
    note.textContent = 'Calibrated: ' + phase(1, from.phase1Ms, next.phase1Ms) + ', ' +
      phase(2, from.phase2Ms, next.phase2Ms) + '. The next Start uses them.';
    note.scrollIntoView({ block: 'nearest' });
  }

  // The plan (as TarvexPlan gives it) or null. What was seen stays for the same moment and game
  // (the roamers may be corrected after the try); another moment starts afresh.
  function setPlan(next) {
    const sameTry = plan !== null && next !== null && ['date', 'time', 'delay', 'game'].every((k) => plan[k] === next[k]);
    plan = next;
    if (calibratedFrom !== null && sameTry) showCalibrated(next);
    if (!sameTry) {
      reach = { ...facts.clock.sawReach };
      clearSaw();
      showLetters();
    }
    update();
  }

  // described: the module's describe(); asking as TarvexPlan takes it.
  function init(described, asking) {
    facts = described;
    ask = asking;
    reach = { ...facts.clock.sawReach };
    // Kept out first, so that what is looked up is what the field holds.
    byId('saw').addEventListener('input', keepLettersOnly);
    byId('saw').addEventListener('input', update);
    byId('fit-spreads-filter').addEventListener('change', () => { if (hitSeed !== null) update(); });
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
      if (calibration === null || plan === null) return;
      const next = calibration;
      clearSaw();
      calibratedFrom = { phase1Ms: plan.phase1Ms, phase2Ms: plan.phase2Ms };
      byId('calibration-note').textContent = 'Calibrated: the plan is timed anew, and the next Start uses it.';
      TarvexCalibration.set(plan.game, next);
      update();
    });
    byId('calibration-reset').addEventListener('click', () => {
      const game = plan === null ? byId('plan-game').value : plan.game;
      TarvexCalibration.set(game, { frames: 0, milliseconds: 0 });
      byId('calibration-note').textContent = 'Calibration reset: the next plan is timed without it.';
    });
    TarvexCalibration.onChange(showCalibration);
    byId('plan-game').addEventListener('change', showCalibration);
    update();
  }

  root.TarvexSaw = { init, setPlan };
})(window);
