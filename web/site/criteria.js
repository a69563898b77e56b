// The criteria form's fields, for the form section (form.js): each field checks its value as the
// user types and says why it refuses one; the answers go to the dialogue as the lines a player would type into the console program, in
// the dialogue's order, with the questions it skips left out. The last criteria searched for are
// kept in the browser, and go into the page's link; a link's criteria fill the form, and a value
// the link gives that the form cannot take (twice given, or no value of the field) is refused
// with its reason.
import { byId, fitDigits, wholeNumber, titleCase } from './helpers.js';
import * as link from './link.js';

const storageKey = 'tarvex.criteria';
const ivIds = ['iv-hp', 'iv-atk', 'iv-def', 'iv-spa', 'iv-spd', 'iv-spe'];  // the dialogue's order
const ivNames = { 'iv-hp': 'HP', 'iv-atk': 'Attack', 'iv-def': 'Defense', 'iv-spa': 'Special Attack',
                  'iv-spd': 'Special Defense', 'iv-spe': 'Speed' };
const textIds = ['tid', 'sid', 'hp-min', 'delay-min', 'delay-max'].concat(ivIds);
// The module's facts: ranges (the values each kind of field takes) and delays (what an empty
// delay stands for).
let facts = null;
// The kind of value each text field holds, by the module's name for its range.
const rangeOf = { tid: 'id', sid: 'id', 'hp-min': 'hiddenPower', 'delay-min': 'delay', 'delay-max': 'delay' };
for (const id of ivIds) rangeOf[id] = 'iv';

const numberIn = (id) => wholeNumber(byId(id).value);
const rangeText = (range) => range.min + ' to ' + range.max;
const idMissing = (which) => 'Enter your ' + which + ' ID (' + rangeText(facts.ranges.id) + ').';

// Why the field's value is refused, or null; emptyText says why an empty one is.
function rangeError(id, what, emptyText) {
  const value = numberIn(id);
  const range = facts.ranges[rangeOf[id]];
  if (value === null) return emptyText === undefined ? null : emptyText;
  if (Number.isNaN(value)) return what + ': digits only, please.';
  if (value < range.min || value > range.max) return what + ' goes from ' + rangeText(range) + '.';
  return null;
}

// Values a link gave that no field can hold (a name that is not a nature, a yes/no that is
// neither): the field shows the refusal until the player sets it.
const linkRefusals = {};

// Why each field refuses its value; null when it takes it. A link's refusal comes first, until
// the player sets the field.
const ownRules = {
  'tid': () => byId('shiny').checked ? rangeError('tid', 'A trainer ID', idMissing('trainer')) : null,
  'sid': () => byId('shiny').checked ? rangeError('sid', 'A secret ID', idMissing('secret')) : null,
  'hp-min': () => {
    const error = rangeError('hp-min', 'Hidden Power base damage');
    return error && error + ' Leave it empty for no Hidden Power filter.';
  },
  'delay-min': () => delayError('delay-min', 'The minimum delay') || delayLimitError(),
  'delay-max': () => delayError('delay-max', 'The maximum delay') || delayOrderError(),
};
for (const id of ivIds) ownRules[id] = () => rangeError(id, ivNames[id] + ': an IV');
const rules = {};
for (const id of ['nature', 'shiny', 'hp-type', 'exact', 'tid', 'sid', 'hp-min'].concat(ivIds, ['delay-min', 'delay-max'])) {
  const rule = () => linkRefusals[id] || (ownRules[id] ? ownRules[id]() : null);
  // The IDs are no question of the dialogue without shiny (the link's IDs without it are
  // refused at Shiny).
  rules[id] = id === 'tid' || id === 'sid' ? () => byId('shiny').checked ? rule() : null : rule;
}

function delayError(id, what) {
  const error = rangeError(id, what);
  return error && error + ' Leave it empty for the default.';
}

// The delays lie strictly between the two: from a minimum at the last low 16 bits a searched
// seed may have, or above, none is left.
function delayLimitError() {
  const low = numberIn('delay-min');
  const { max } = facts.ranges.candidateDelay;
  return low === null || Number.isNaN(low) || low < max ? null
    : 'No seed searched has low 16 bits of ' + (max + 1) + ' or more: give a minimum below ' + max + '.';
}

function delayOrderError() {
  const low = numberIn('delay-min');
  const high = numberIn('delay-max');
  if (Number.isNaN(low) || Number.isNaN(high)) return null;
  const lowValue = low === null ? facts.delays.min : low;
  const highValue = high === null ? facts.delays.max : high;
  return lowValue < highValue ? null
    : 'The maximum delay must be greater than the minimum (' + lowValue + '): no delay lies between them.';
}

// Shows each field's verdict, as the browser's own validity of the field; returns the first
// field that refuses its value, or null.
function check() {
  let first = null;
  let ivMessage = '';
  for (const id of Object.keys(rules)) {
    const error = rules[id]();
    const field = byId(id);
    field.setCustomValidity(error || '');
    field.setAttribute('aria-invalid', error ? 'true' : 'false');
    if (ivIds.includes(id)) {
      if (error && !ivMessage) ivMessage = error;
    } else {
      byId(id + '-error').textContent = error || '';
    }
    if (error && first === null) first = field;
  }
  byId('ivs-error').textContent = ivMessage;
  return first;
}

function showDependentFields() {
  byId('shiny-ids').hidden = !byId('shiny').checked;
  const hpMin = numberIn('hp-min');
  byId('hp-type-field').hidden = hpMin === null || Number.isNaN(hpMin);
}

// Field names as the words beside Search give them.
const shortNames = { tid: 'Trainer ID', sid: 'Secret ID', 'hp-min': 'Hidden Power base damage',
                     'delay-min': 'Minimum delay', 'delay-max': 'Maximum delay' };
for (const id of ivIds) shortNames[id] = ivNames[id] + ' IV';

// The refusal of a field (as check() returned it) in a few words, for beside Search: "Attack IV:
// 40 is above 31" for a number out of its range, else the field's own reason.
function refusal(field) {
  const id = field.id;
  const value = numberIn(id);
  const range = rangeOf[id] && facts.ranges[rangeOf[id]];
  if (range && value !== null && !Number.isNaN(value) && !linkRefusals[id]) {
    if (value > range.max) return shortNames[id] + ': ' + value + ' is above ' + range.max;
    if (value < range.min) return shortNames[id] + ': ' + value + ' is below ' + range.min;
  }
  return field.validationMessage.replace(/\.$/, '');
}

// The answer lines of one dialogue pass. Requires check() to pass.
function answers() {
  const number = (id) => { const n = numberIn(id); return n === null ? '' : String(n); };
  const lines = [byId('nature').value, byId('shiny').checked ? 'y' : 'n'];
  if (byId('shiny').checked) lines.push(number('tid'), number('sid'));
  lines.push(number('hp-min'));
  if (numberIn('hp-min') !== null) lines.push(byId('hp-type').value);
  lines.push(byId('exact').checked ? 'y' : 'n');
  for (const id of ivIds) lines.push(number(id));
  lines.push(number('delay-min'), number('delay-max'));
  return lines.join('\n') + '\n';
}

// The criteria as a link's query: the form's ids, each field that is set, yes/no as 1.
function linkQuery() {
  const query = new URLSearchParams();
  if (byId('nature').value) query.set('nature', byId('nature').value);
  if (byId('shiny').checked) {
    query.set('shiny', '1');
    for (const id of ['tid', 'sid']) query.set(id, byId(id).value.trim());
  }
  const hpMin = byId('hp-min').value.trim();
  if (hpMin !== '') {
    query.set('hp-min', hpMin);
    if (byId('hp-type').value) query.set('hp-type', byId('hp-type').value);
  }
  if (byId('exact').checked) query.set('exact', '1');
  for (const id of ivIds.concat(['delay-min', 'delay-max'])) {
    const value = byId(id).value.trim();
    if (value !== '') query.set(id, value);
  }
  return query.toString();
}

const yes = ['1', 'y', 'yes', 'true', 'on'];
const no = ['0', 'n', 'no', 'false', 'off', ''];

// The link's parameters of the criteria: the form's ids.
const linkNames = ['nature', 'shiny', 'tid', 'sid', 'hp-min', 'hp-type', 'exact'].concat(ivIds, ['delay-min', 'delay-max']);

// Fills the form from the opened link; parameters of other names are no criteria and are left
// alone. Returns whether the link held any criteria.
function fromLink() {
  const { values, refusals } = link.read('criteria', linkNames);
  if (Object.keys(values).length + Object.keys(refusals).length === 0) return false;
  Object.assign(linkRefusals, refusals);
  // A type without a minimum is no question of the dialogue: nothing to refuse.
  if (!values['hp-min']) delete linkRefusals['hp-type'];
  for (const id of textIds) byId(id).value = values[id] || '';
  for (const [id, what] of [['nature', 'a nature'], ['hp-type', 'a Hidden Power type']]) {
    const given = (values[id] || '').trim();
    const select = byId(id);
    const option = [...select.options].find((o) => o.value.toUpperCase() === given.toUpperCase());
    select.value = option ? option.value : '';
    if (!option && !refusals[id] && (id === 'nature' || values['hp-min'])) {
      linkRefusals[id] = 'The link\'s "' + given.slice(0, 20) + '" is not ' + what + '.';
    }
  }
  for (const [id, what] of [['shiny', 'Shiny'], ['exact', 'Exactly these IVs']]) {
    const given = (values[id] || '').trim().toLowerCase();
    byId(id).checked = yes.includes(given);
    if (!yes.includes(given) && !no.includes(given) && !refusals[id]) {
      linkRefusals[id] = what + ': the link\'s "' + given.slice(0, 20) + '" is neither yes (1) nor no (0).';
    }
  }
  // IDs are asked for a shiny search only: a link that gives them without one is not read by
  // leaving them out in silence.
  const ids = ['tid', 'sid'].filter((id) => id in values || id in refusals);
  if (!byId('shiny').checked && ids.length > 0 && !linkRefusals.shiny) {
    linkRefusals.shiny = 'The link gives ' + (ids.length === 2 ? 'a trainer ID and a secret ID' : ids[0] === 'tid'
      ? 'a trainer ID' : 'a secret ID') + ' without shiny=1: tick Shiny to search with ' +
      (ids.length === 2 ? 'them' : 'it') + ', or empty ' + (ids.length === 2 ? 'them' : 'it') + ' first.';
  }
  return true;
}

function fill(select, names) {
  for (const name of names) {
    const option = document.createElement('option');
    option.value = name;
    option.textContent = titleCase(name);
    select.appendChild(option);
  }
}

function save() {
  const values = { nature: byId('nature').value, 'hp-type': byId('hp-type').value,
                   shiny: byId('shiny').checked, exact: byId('exact').checked };
  for (const id of textIds) values[id] = byId(id).value;
  try {
    window.localStorage.setItem(storageKey, JSON.stringify(values));
  } catch (error) {
    // Storage may be off or full: the page works the same without it.
  }
}

function restore() {
  let values = null;
  try {
    values = JSON.parse(window.localStorage.getItem(storageKey) || 'null');
  } catch (error) {
    values = null;
  }
  if (values === null || typeof values !== 'object') return;
  for (const id of textIds) {
    if (typeof values[id] === 'string') byId(id).value = values[id];
  }
  for (const id of ['nature', 'hp-type']) {
    const select = byId(id);
    if ([...select.options].some((option) => option.value === values[id])) select.value = values[id];
  }
  byId('shiny').checked = values.shiny === true;
  byId('exact').checked = values.exact === true;
}

// Fills the selects with the module's names, the delays with its defaults and the hints with its
// ranges, lets each field hold the digits of its highest value, brings back the last criteria
// (or the opened link's) and starts checking. Returns whether the link gave the criteria.
// described: the module's describe().
function init(described) {
  facts = described;
  const delays = facts.delays;
  byId('delay-min').placeholder = String(delays.min);
  byId('delay-max').placeholder = String(delays.max);
  byId('delay-defaults').textContent = ', ' + delays.min + ' and ' + delays.max;
  byId('delay-year-base').textContent = String(facts.ranges.year.min);
  byId('delay-end').textContent = String(facts.ranges.candidateDelay.max + 1);
  byId('hp-min-range').textContent = ', ' + rangeText(facts.ranges.hiddenPower);
  for (const [id, range] of Object.entries(rangeOf)) fitDigits(id, facts.ranges[range]);
  fill(byId('nature'), facts.natures);
  fill(byId('hp-type'), facts.types);
  // A link's criteria come before the last ones searched for.
  const fromTheLink = fromLink();
  if (!fromTheLink) restore();
  // The words beside Search last until the form changes.
  const changed = () => { showDependentFields(); check(); byId('search-refusal').textContent = ''; };
  for (const id of textIds) byId(id).addEventListener('input', () => { delete linkRefusals[id]; changed(); });
  for (const id of ['nature', 'shiny', 'hp-type', 'exact']) {
    byId(id).addEventListener('change', () => { delete linkRefusals[id]; changed(); });
  }
  showDependentFields();
  check();
  return fromTheLink;
}

export { init, check, answers, save, linkQuery, refusal };
