// What the page's modules share: elements by id, the numbers a player types, and numbers and
// names written the one way the page shows them. The worker imports it too, so nothing here
// touches the document until it is called.

export const byId = (id) => document.getElementById(id);
// Lets the text field hold the digits of the highest value of the range ({min, max}), no more.
export const fitDigits = (id, range) => { byId(id).maxLength = String(range.max).length; };

// A whole number typed in a field: digits only, blanks around them ignored. null when empty,
// NaN when not a number.
export function wholeNumber(text) {
  const trimmed = text.trim();
  if (trimmed === '') return null;
  return /^[0-9]+$/.test(trimmed) ? Number(trimmed) : NaN;
}

// A count of things (results, rows, pages, milliseconds), a whole number, grouped by thousands
// as en-US writes it: 470,756. Written here rather than by the browser's number formatting,
// whose first call loads its locale data: the first count after a search costs what any other
// does.
export const count = (n) => String(n).replace(/\B(?=(\d{3})+$)/g, ',');
// The noun for that many, plural but for 1; and the count with it: "1 result", "470,756 results".
export const plural = (n, noun) => n === 1 ? noun : noun + 's';
export const counted = (n, noun) => count(n) + ' ' + plural(n, noun);

// Eight lower-case hexadecimal digits, as the result files and tarvex-time write seeds and PIDs.
export const hex8 = (value) => value.toString(16).padStart(8, '0');
// A J or K frame as Spreads.txt writes it: "None" for 0, no start frame.
export const frameText = (value) => value === 0 ? 'None' : String(value);
// One of the module's upper-case names as a player reads it: TIMID becomes Timid.
export const titleCase = (name) => name.charAt(0) + name.slice(1).toLowerCase();

// A game kind of the module's facts (describe().clock.games) by its code, j or k.
export const gameOf = (facts, code) => facts.clock.games.find((game) => game.code === code);

// A paragraph of text at the end of the box.
export function paragraph(box, text) {
  const p = document.createElement('p');
  p.textContent = text;
  box.appendChild(p);
  return p;
}

// Shows a field's refusal (or none, for an empty reason) in the element of its id and -error, and
// marks the field invalid while it holds one.
export function refuse(id, reason) {
  byId(id + '-error').textContent = reason || '';
  byId(id).setAttribute('aria-invalid', reason ? 'true' : 'false');
}

// The year a plan starts in: this year, within the clock's years (describe().ranges.year).
export const currentYear = (facts) =>
  Math.min(facts.ranges.year.max, Math.max(facts.ranges.year.min, new Date().getFullYear()));

// Scrolls the element to the top of the screen when any of it lies outside, so that the step the
// player takes next is on the screen however tall it is: by whole pixels, so that a top between two
// is not left a fraction above the screen.
export function inView(element) {
  const box = element.getBoundingClientRect();
  if (box.top < 0 || box.bottom > window.innerHeight) window.scrollBy(0, Math.floor(box.top));
}

// A header cell of a table's head row, named for scripts by its data-column.
export function headCell(row, column, label, title) {
  const cell = document.createElement('th');
  cell.scope = 'col';
  cell.dataset.column = column;
  cell.textContent = label;
  if (title) cell.title = title;
  row.appendChild(cell);
}

// Scrolls by the least whole pixels that bring the element on the screen, if any of it lies
// outside: what is on the screen beside it stays there if it can.
export function intoView(element) {
  const box = element.getBoundingClientRect();
  if (box.top < 0) window.scrollBy(0, Math.floor(box.top));
  else if (box.bottom > window.innerHeight) window.scrollBy(0, Math.ceil(box.bottom - window.innerHeight));
}
