// The results table: the search's match records, sortable by any column and narrowed at once by
// the filters, shown a page at a time so that any number of rows stays quick. One row is active
// for the keyboard (arrow keys, Page Up and Down, Home and End); Enter, Space or a click chooses
// it. Beside each seed's low 16 bits stands its delay to time in the plan's year, which the module
// works out for every row. On a narrow screen the columns a player times by come first.
import { byId, fitDigits, wholeNumber, count, hex8, frameText, titleCase } from './helpers.js';

const pageSize = 100;
// The text fields that narrow the table, by the module's name for the range of their values.
const filterRanges = { 'filter-method1-max': 'frame', 'filter-jk-max': 'frame', 'filter-hour-min': 'hour',
                       'filter-hour-max': 'hour' };

// The columns first on a narrow screen, in this order; the others follow in their own.
const narrowFirst = ['seed', 'timed-delay', 'delay', 'method1', 'nature'];
const narrow = window.matchMedia('(max-width: 599px)');

// name: the record field (or timed-delay, the module's delay of the plan's year) and the
// header's data-column; label and its spoken form; show: the cell's text; rank: the sort key.
function columnList(facts) {
  const alphabetical = (list) => {
    const ranks = new Float64Array(list.length);
    [...list.keys()].sort((a, b) => (list[a] < list[b] ? -1 : 1)).forEach((index, rank) => { ranks[index] = rank; });
    return (value) => ranks[value];
  };
  const plain = (value) => value;
  // J and K frames of None (0) sort after every frame.
  const noneLast = (value) => value === 0 ? Infinity : value;
  // Each column's width: its widest cell in characters, from the module's facts (the ranges and
  // the names), so that the table is laid out before any row is.
  const digits = (range) => String(range.max).length;
  const longest = (names) => Math.max(...names.map((name) => name.length));
  const ranges = facts.ranges;
  // Frames can be as long as the cycle: as wide as the search's widest, or None.
  const frameWidth = Math.max(frameText(0).length, state.frameDigits);
  const frame = (name, label) => ({ name, label, width: frameWidth, show: frameText, rank: noneLast });
  const number = (name, label, spoken, width) => ({ name, label, spoken, width, show: String, rank: plain });
  // The year of the delays shown, or the plan's until they come.
  const year = state.timed === null ? state.planYear : state.timedYear;
  const columns = [
    { name: 'line', label: '#', spoken: 'Line in the files', width: String(state.rows).length,
      show: (v) => String(v + 1), rank: plain },
    { name: 'pid', label: 'PID', width: hex8(0).length, show: hex8, rank: plain },
    { name: 'nature', label: 'Nature', width: longest(facts.natures), show: (v) => titleCase(facts.natures[v]),
      rank: alphabetical(facts.natures) },
    number('ability', 'Ab.', 'Ability', 1),
    number('hp', 'HP', undefined, digits(ranges.iv)),
    number('atk', 'Atk', 'Attack', digits(ranges.iv)),
    number('def', 'Def', 'Defense', digits(ranges.iv)),
    number('spa', 'SpA', 'Special Attack', digits(ranges.iv)),
    number('spd', 'SpD', 'Special Defense', digits(ranges.iv)),
    number('spe', 'Spe', 'Speed', digits(ranges.iv)),
    { name: 'hp-type', label: 'HP type', spoken: 'Hidden Power type', width: longest(facts.types),
      show: (v) => titleCase(facts.types[v]), rank: alphabetical(facts.types) },
    number('hp-power', 'Power', 'Hidden Power power', digits(ranges.hiddenPower)),
    { name: 'seed', label: 'Seed', width: hex8(0).length, show: hex8, rank: plain },
    number('delay', 'Low 16 bits', 'The seed\'s low 16 bits: its delay plus the year less ' + ranges.year.min,
           digits(ranges.candidateDelay)),
    { name: 'timed-delay', label: 'Delay ' + year, spoken: 'The delay to time in ' + year,
      width: Math.max('None'.length, digits(ranges.candidateDelay)),
      // Empty until the module's delays of the year have come; None for a year without one.
      show: (v) => state.timed === null ? '' : v < 0 ? 'None' : String(v),
      rank: (v) => v < 0 ? Infinity : v },
    number('hour', 'Hour', undefined, digits(ranges.hour)),
    number('method1', 'Method 1', undefined, frameWidth),
    frame('j-synch', 'J synch'),
    frame('j-nosynch', 'J no synch'),
    frame('k-synch', 'K synch'),
    frame('k-nosynch', 'K no synch'),
  ];
  if (!narrow.matches) return columns;
  const first = narrowFirst.map((name) => columns.find((column) => column.name === name));
  return first.concat(columns.filter((column) => !narrowFirst.includes(column.name)));
}

const state = {
  facts: null, columns: null, records: null, stride: 0, field: null, rows: 0, order: null, view: null,
  sortName: 'line', ascending: true, page: 0, active: 0, chosen: -1, events: null,
  timed: null, timedYear: null,  // the delay of each row in that year (-1 for none), null until known
  planYear: null,  // the plan's year, as the event year last gave it
  frameDigits: 1,  // of the widest frame of the search
};

function pageCount() { return Math.max(1, Math.ceil(state.view.length / pageSize)); }

function valueOf(name, row) {
  if (name === 'line') return row;
  if (name === 'timed-delay') return state.timed === null ? -1 : state.timed[row];
  return state.records[row * state.stride + state.field[name]];
}

// A table laid out without a measure of its cells: each column as wide as its widest value or
// its heading's longest word (the sorted one's with its arrow), and a character between
// columns, in characters of the cells' font.
function renderColumns() {
  const columns = byId('result-columns');
  columns.textContent = '';
  for (const column of state.columns) {
    const arrow = column.name === state.sortName ? 2 : 0;
    const heading = Math.max(...column.label.split(' ').map((word) => word.length)) + arrow;
    const col = document.createElement('col');
    col.style.width = (Math.max(column.width, heading) + 1) + 'ch';
    columns.appendChild(col);
  }
}

function renderHead() {
  renderColumns();
  const head = byId('result-head');
  head.textContent = '';
  for (const column of state.columns) {
    const cell = document.createElement('th');
    cell.scope = 'col';
    cell.dataset.column = column.name;
    const sorted = column.name === state.sortName;
    if (sorted) cell.setAttribute('aria-sort', state.ascending ? 'ascending' : 'descending');
    // The header keeps its name; aria-sort says how the table is sorted by it.
    const button = document.createElement('button');
    button.type = 'button';
    if (column.spoken) {
      // Seen: the short label; heard: the whole name, which the header keeps.
      const seen = document.createElement('span');
      seen.setAttribute('aria-hidden', 'true');
      seen.textContent = column.label;
      const heard = document.createElement('span');
      heard.className = 'visually-hidden';
      heard.textContent = column.spoken;
      button.append(seen, heard);
      button.title = column.spoken;
    } else {
      button.textContent = column.label;
    }
    if (sorted) {
      const arrow = document.createElement('span');
      arrow.setAttribute('aria-hidden', 'true');
      arrow.textContent = state.ascending ? '\u00A0\u25B2' : '\u00A0\u25BC';
      button.appendChild(arrow);
    }
    button.addEventListener('click', () => sortBy(column.name));
    cell.appendChild(button);
    head.appendChild(cell);
  }
}

function renderPage(focus) {
  const body = byId('result-rows');
  body.textContent = '';
  const first = state.page * pageSize;
  const last = Math.min(state.view.length, first + pageSize);
  const fragment = document.createDocumentFragment();
  for (let at = first; at < last; at++) {
    const row = state.view[at];
    const tr = document.createElement('tr');
    tr.dataset.row = String(row);
    tr.tabIndex = at - first === state.active ? 0 : -1;
    if (row === state.chosen) tr.setAttribute('aria-current', 'true');
    for (const column of state.columns) {
      const cell = document.createElement('td');
      cell.textContent = column.show(valueOf(column.name, row));
      tr.appendChild(cell);
    }
    fragment.appendChild(tr);
  }
  body.appendChild(fragment);
  byId('shown-count').textContent = count(state.view.length) + ' of ' + count(state.rows) + ' shown';
  byId('page-number').value = String(state.page + 1);
  byId('page-count').textContent = 'of ' + count(pageCount());
  byId('page-first').disabled = byId('page-prev').disabled = state.page === 0;
  byId('page-next').disabled = byId('page-last').disabled = state.page >= pageCount() - 1;
  if (focus && body.rows[state.active]) body.rows[state.active].focus();
  showScrollHint();
}

// Says that the table scrolls sideways, when it does: measured once in the next frame, whose
// layout it is, however many times the table changes before it.
let hintFrame = 0;
function showScrollHint() {
  if (hintFrame !== 0) return;
  hintFrame = window.requestAnimationFrame(() => {
    hintFrame = 0;
    const box = byId('table-box');
    byId('table-scroll-hint').hidden = box.scrollWidth <= box.clientWidth + 1;
  });
}

// A filter's whole number, or null when it is empty or refused (it then narrows nothing).
function filterNumber(id) {
  const field = byId(id);
  const value = wholeNumber(field.value);
  const { min, max } = state.facts.ranges[filterRanges[id]];
  const refused = value !== null && !(value >= min && value <= max);
  field.setCustomValidity(refused ? 'From ' + min + ' to ' + max + ', or empty for any.' : '');
  field.setAttribute('aria-invalid', refused ? 'true' : 'false');
  byId(id + '-error').textContent = refused ? field.validationMessage : '';
  return refused ? null : value;
}

// The rows of the sorted order that pass every filter.
function applyFilters() {
  const methodOneMax = filterNumber('filter-method1-max');
  const jkMax = filterNumber('filter-jk-max');
  const hourMin = filterNumber('filter-hour-min');
  const hourMax = filterNumber('filter-hour-max');
  const hours = state.facts.ranges.hour;
  const ability = byId('filter-ability').value === '' ? null : Number(byId('filter-ability').value);
  const type = byId('filter-hp-type').value === '' ? null : Number(byId('filter-hp-type').value);
  const { records, stride, field } = state;
  const jk = ['j-synch', 'j-nosynch', 'k-synch', 'k-nosynch'].map((name) => field[name]);
  const low = hourMin === null ? hours.min : hourMin;
  const high = hourMax === null ? hours.max : hourMax;
  const passes = (row) => {
    const at = row * stride;
    if (methodOneMax !== null && records[at + field.method1] > methodOneMax) return false;
    if (jkMax !== null && !jk.some((i) => records[at + i] !== 0 && records[at + i] <= jkMax)) return false;
    if (ability !== null && records[at + field.ability] !== ability) return false;
    if (type !== null && records[at + field['hp-type']] !== type) return false;
    const hour = records[at + field.hour];
    // From 22 to 2 goes over midnight.
    return low <= high ? hour >= low && hour <= high : hour >= low || hour <= high;
  };
  state.view = state.order.filter(passes);
}

function refresh() {
  if (!state.records) return;
  applyFilters();
  state.page = 0;
  state.active = 0;
  renderPage(false);
}

// Orders the rows by the sort column, in its direction.
function sortRows() {
  const column = state.columns.find((c) => c.name === state.sortName);
  const keys = new Float64Array(state.rows);
  for (let row = 0; row < state.rows; row++) keys[row] = column.rank(valueOf(state.sortName, row));
  const direction = state.ascending ? 1 : -1;
  // Ties keep the order of the files.
  state.order.sort((a, b) => (keys[a] === keys[b] ? a - b : (keys[a] < keys[b] ? -direction : direction)));
}

function sortBy(name) {
  if (!state.records) return;
  state.ascending = name === state.sortName ? !state.ascending : true;
  state.sortName = name;
  sortRows();
  renderHead();
  refresh();
  byId('result-head').querySelector('[data-column="' + name + '"] button').focus();
}

// The module's delay of each row (the order of the records, -1 for none) in the year: the
// header names the year, and a table sorted by that column is sorted again.
function setTimedDelays(year, delays) {
  state.timedYear = year;
  state.timed = delays;
  if (!state.records) return;
  state.columns = columnList(state.facts);
  if (state.sortName === 'timed-delay') {
    sortRows();
    applyFilters();
  }
  renderHead();
  renderPage(false);
}

// The seed of every row, in the order of the records.
function seeds() {
  const out = new Uint32Array(state.rows);
  for (let row = 0; row < state.rows; row++) out[row] = valueOf('seed', row);
  return out;
}

function goToPage(page, active, focus) {
  state.page = Math.min(Math.max(0, page), pageCount() - 1);
  const rowsHere = Math.min(pageSize, state.view.length - state.page * pageSize);
  state.active = Math.min(Math.max(0, active), Math.max(0, rowsHere - 1));
  renderPage(focus);
}

// byPointer: chosen with a click or a tap rather than the keyboard.
function choose(index, byPointer) {
  const tr = byId('result-rows').rows[index];
  if (!tr) return;
  state.active = index;
  state.chosen = Number(tr.dataset.row);
  for (const other of byId('result-rows').rows) {
    other.tabIndex = other === tr ? 0 : -1;
    if (other === tr) other.setAttribute('aria-current', 'true'); else other.removeAttribute('aria-current');
  }
  tr.focus();
  state.events.emit('row', { seed: hex8(valueOf('seed', state.chosen)), pid: hex8(valueOf('pid', state.chosen)),
                             byPointer: byPointer === true });
}

function onKey(event) {
  const rows = byId('result-rows').rows.length;
  const moves = {
    ArrowDown: () => state.active + 1 < rows ? goToPage(state.page, state.active + 1, true)
                                             : goToPage(state.page + 1, 0, true),
    ArrowUp: () => state.active > 0 ? goToPage(state.page, state.active - 1, true)
                                    : state.page > 0 && goToPage(state.page - 1, pageSize - 1, true),
    PageDown: () => goToPage(state.page + 1, state.active, true),
    PageUp: () => goToPage(state.page - 1, state.active, true),
    Home: () => goToPage(state.page, 0, true),
    End: () => goToPage(state.page, rows - 1, true),
    Enter: () => choose(state.active),
    ' ': () => choose(state.active),
  };
  if (moves[event.key]) {
    event.preventDefault();
    moves[event.key]();
  }
}

// The section: the results of each search (the event results) until the next starts (cleared),
// the delays of the plan's year asked again of the module when the year changes; a row chosen
// is told as the event row.
function mount(root, { client, events }) {
  const described = client.facts();
  state.facts = described;
  state.events = events;
  let delaysAsked = 0;
  const askTimedDelays = () => {
    const mine = ++delaysAsked;
    const year = state.planYear;
    client.ask('delays', seeds(), year).then((delays) => {
      if (mine === delaysAsked && state.records) setTimedDelays(year, delays);
    }, () => {});
  };
  events.on('year', ({ year }) => {
    state.planYear = year;
    if (state.records) askTimedDelays();
  });
  events.on('cleared', () => {
    delaysAsked += 1;
    state.records = null;
    root.hidden = true;
  });
  events.on('results', ({ records, year, delays }) => {
    delaysAsked += 1;
    root.hidden = false;
    show(records, year, delays);
    // The plan's year changed while the search ran: the delays of the year it has now.
    if (year !== state.planYear) askTimedDelays();
  });
  // The columns in the order for the screen's width, as it changes.
  narrow.addEventListener('change', () => {
    if (!state.records) return;
    state.columns = columnList(state.facts);
    renderHead();
    renderPage(false);
  });
  window.addEventListener('resize', () => { if (state.records) showScrollHint(); });
  const typeFilter = byId('filter-hp-type');
  described.types.forEach((name, index) => {
    const option = document.createElement('option');
    option.value = String(index);
    option.textContent = titleCase(name);
    typeFilter.appendChild(option);
  });
  for (const [id, range] of Object.entries(filterRanges)) {
    fitDigits(id, described.ranges[range]);
    byId(id).addEventListener('input', refresh);
  }
  // Empty hours stand for the whole day.
  byId('filter-hour-min').placeholder = String(described.ranges.hour.min);
  byId('filter-hour-max').placeholder = String(described.ranges.hour.max);
  for (const id of ['filter-ability', 'filter-hp-type']) byId(id).addEventListener('change', refresh);
  const body = byId('result-rows');
  body.addEventListener('keydown', onKey);
  body.addEventListener('click', (event) => {
    const tr = event.target.closest('tr');
    if (tr) choose(tr.sectionRowIndex, true);
  });
  byId('page-first').addEventListener('click', () => goToPage(0, 0, false));
  byId('page-prev').addEventListener('click', () => goToPage(state.page - 1, 0, false));
  byId('page-next').addEventListener('click', () => goToPage(state.page + 1, 0, false));
  byId('page-last').addEventListener('click', () => goToPage(pageCount() - 1, 0, false));
  byId('page-number').addEventListener('change', () => {
    const page = parseInt(byId('page-number').value, 10);
    goToPage(Number.isNaN(page) ? state.page : page - 1, 0, false);
  });
}

// Shows the records of a finished search (each the numbers of the module's recordFields), in the
// files' order, through the filters as they are set, with the module's delay of each row in the
// year (as setTimedDelays takes them): drawn once.
function show(records, year, delays) {
  const fields = state.facts.recordFields;
  state.records = records;
  state.stride = fields.length;
  state.field = Object.fromEntries(fields.map((name, index) => [name, index]));
  state.rows = records.length / fields.length;
  state.order = new Uint32Array(state.rows);
  for (let row = 0; row < state.rows; row++) state.order[row] = row;
  let widest = 0;
  for (const name of ['method1', 'j-synch', 'j-nosynch', 'k-synch', 'k-nosynch']) {
    for (let at = state.field[name]; at < records.length; at += state.stride) widest = Math.max(widest, records[at]);
  }
  state.frameDigits = String(widest).length;
  state.sortName = 'line';
  state.ascending = true;
  state.chosen = -1;
  state.timedYear = year;
  state.timed = delays;
  state.columns = columnList(state.facts);
  renderHead();
  refresh();
}

export { mount, pageSize };
