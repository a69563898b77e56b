// The results table: the rows of the two result files, sortable by any column, shown a page at
// a time so that any number of rows stays quick. One row is active for the keyboard (arrow keys,
// Page Up and Down, Home and End); Enter, Space or a click chooses it.
(function (root) {
  'use strict';

  const pageSize = 100;
  const byId = (id) => document.getElementById(id);
  const hex8 = (value) => value.toString(16).padStart(8, '0');
  const frame = (value) => value === 0 ? 'None' : String(value);
  const title = (name) => name.charAt(0) + name.slice(1).toLowerCase();

  // key: the column's array; label and its spoken form; show: the cell's text; rank: the sort key.
  function columnList(names) {
    const alphabetical = (list) => {
      const ranks = new Float64Array(list.length);
      [...list.keys()].sort((a, b) => (list[a] < list[b] ? -1 : 1)).forEach((index, rank) => { ranks[index] = rank; });
      return (value) => ranks[value];
    };
    const plain = (value) => value;
    // J and K frames of None (0) sort after every frame.
    const noneLast = (value) => value === 0 ? Infinity : value;
    return [
      { key: 'line', label: '#', spoken: 'Line in the files', show: (v) => String(v + 1), rank: plain },
      { key: 'pid', label: 'PID', show: hex8, rank: plain },
      { key: 'nature', label: 'Nature', show: (v) => title(names.natures[v]), rank: alphabetical(names.natures) },
      { key: 'ability', label: 'Ab.', spoken: 'Ability', show: String, rank: plain },
      { key: 'hp', label: 'HP', show: String, rank: plain },
      { key: 'attack', label: 'Atk', spoken: 'Attack', show: String, rank: plain },
      { key: 'defense', label: 'Def', spoken: 'Defense', show: String, rank: plain },
      { key: 'specialAttack', label: 'SpA', spoken: 'Special Attack', show: String, rank: plain },
      { key: 'specialDefense', label: 'SpD', spoken: 'Special Defense', show: String, rank: plain },
      { key: 'speed', label: 'Spe', spoken: 'Speed', show: String, rank: plain },
      { key: 'hiddenPowerType', label: 'HP type', spoken: 'Hidden Power type', show: (v) => title(names.types[v]),
        rank: alphabetical(names.types) },
      { key: 'hiddenPowerPower', label: 'Power', spoken: 'Hidden Power power', show: String, rank: plain },
      { key: 'seed', label: 'Seed', show: hex8, rank: plain },
      { key: 'methodOne', label: 'Method 1', show: String, rank: plain },
      { key: 'jSynch', label: 'J synch', show: frame, rank: noneLast },
      { key: 'jNoSynch', label: 'J no synch', show: frame, rank: noneLast },
      { key: 'kSynch', label: 'K synch', show: frame, rank: noneLast },
      { key: 'kNoSynch', label: 'K no synch', show: frame, rank: noneLast },
    ];
  }

  const state = {
    columns: null, data: null, order: null, sortKey: 'line', ascending: true, page: 0, active: 0,
    chosen: -1, onChoose: null,
  };

  function pageCount() { return Math.max(1, Math.ceil(state.data.rows / pageSize)); }

  function valueOf(key, row) { return key === 'line' ? row : state.data[key][row]; }

  function renderHead() {
    const head = byId('result-head');
    head.textContent = '';
    for (const column of state.columns) {
      const cell = document.createElement('th');
      cell.scope = 'col';
      const sorted = column.key === state.sortKey;
      cell.setAttribute('aria-sort', sorted ? (state.ascending ? 'ascending' : 'descending') : 'none');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = column.label + (sorted ? (state.ascending ? '\u00A0\u25B2' : '\u00A0\u25BC') : '');
      button.setAttribute('aria-label', 'Sort by ' + (column.spoken || column.label));
      if (column.spoken) button.title = column.spoken;
      button.dataset.key = column.key;
      button.addEventListener('click', () => sortBy(column.key));
      cell.appendChild(button);
      head.appendChild(cell);
    }
  }

  function renderPage(focus) {
    const body = byId('result-rows');
    body.textContent = '';
    const first = state.page * pageSize;
    const last = Math.min(state.data.rows, first + pageSize);
    const fragment = document.createDocumentFragment();
    for (let at = first; at < last; at++) {
      const row = state.order[at];
      const tr = document.createElement('tr');
      tr.dataset.row = String(row);
      tr.tabIndex = at - first === state.active ? 0 : -1;
      if (row === state.chosen) tr.setAttribute('aria-selected', 'true');
      for (const column of state.columns) {
        const cell = document.createElement('td');
        cell.textContent = column.show(valueOf(column.key, row));
        tr.appendChild(cell);
      }
      fragment.appendChild(tr);
    }
    body.appendChild(fragment);
    byId('page-number').value = String(state.page + 1);
    byId('page-count').textContent = 'of ' + pageCount();
    byId('page-first').disabled = byId('page-prev').disabled = state.page === 0;
    byId('page-next').disabled = byId('page-last').disabled = state.page >= pageCount() - 1;
    if (focus && body.rows[state.active]) body.rows[state.active].focus();
  }

  function sortBy(key) {
    if (!state.data) return;
    state.ascending = key === state.sortKey ? !state.ascending : true;
    state.sortKey = key;
    const column = state.columns.find((c) => c.key === key);
    const rows = state.data.rows;
    const keys = new Float64Array(rows);
    for (let row = 0; row < rows; row++) keys[row] = column.rank(valueOf(key, row));
    const direction = state.ascending ? 1 : -1;
    // Ties keep the order of the files.
    state.order.sort((a, b) => (keys[a] === keys[b] ? a - b : (keys[a] < keys[b] ? -direction : direction)));
    state.page = 0;
    state.active = 0;
    renderHead();
    renderPage(false);
    byId('result-head').querySelector('[data-key="' + key + '"]').focus();
  }

  function goToPage(page, active, focus) {
    state.page = Math.min(Math.max(0, page), pageCount() - 1);
    const rowsHere = Math.min(pageSize, state.data.rows - state.page * pageSize);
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
      if (other === tr) other.setAttribute('aria-selected', 'true'); else other.removeAttribute('aria-selected');
    }
    tr.focus();
    if (state.onChoose) state.onChoose(state.data.seed[state.chosen], byPointer === true);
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

  function init(onChoose) {
    state.onChoose = onChoose;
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

  // Shows the rows of a finished search, in the files' order.
  function show(data, names) {
    state.columns = columnList(names);
    state.data = data;
    state.order = new Uint32Array(data.rows);
    for (let row = 0; row < data.rows; row++) state.order[row] = row;
    state.sortKey = 'line';
    state.ascending = true;
    state.page = 0;
    state.active = 0;
    state.chosen = -1;
    renderHead();
    renderPage(false);
  }

  root.TarvexTable = { init, show, pageSize };
})(window);
