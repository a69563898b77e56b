// What the page's scripts share: elements by id, the numbers a player types, and numbers and
// names written the one way the page shows them. The worker loads it too, so nothing here touches
// the document until it is called.
(function (root) {
  'use strict';

  const byId = (id) => document.getElementById(id);
  // Lets the text field hold the digits of the highest value of the range ({min, max}), no more.
  const fitDigits = (id, range) => { byId(id).maxLength = String(range.max).length; };

  // A whole number typed in a field: digits only, blanks around them ignored. null when empty,
  // NaN when not a number.
  function wholeNumber(text) {
    const trimmed = text.trim();
    if (trimmed === '') return null;
    return /^[0-9]+$/.test(trimmed) ? Number(trimmed) : NaN;
  }

  // A count of things (results, rows, pages, milliseconds), a whole number, grouped by thousands
  // as en-US writes it: 470,756. Written here rather than by the browser's number formatting,
  // whose first call loads its locale data: the first count after a search costs what any other
  // does.
  const count = (n) => String(n).replace(/\B(?=(\d{3})+$)/g, ',');
  // The noun for that many, plural but for 1; and the count with it: "1 result", "470,756 results".
  const plural = (n, noun) => n === 1 ? noun : noun + 's';
  const counted = (n, noun) => count(n) + ' ' + plural(n, noun);

  // Eight lower-case hexadecimal digits, as the result files and tarvex-time write seeds and PIDs.
  const hex8 = (value) => value.toString(16).padStart(8, '0');
  // A J or K frame as Spreads.txt writes it: "None" for 0, no start frame.
  const frameText = (value) => value === 0 ? 'None' : String(value);
  // One of the module's upper-case names as a player reads it: TIMID becomes Timid.
  const titleCase = (name) => name.charAt(0) + name.slice(1).toLowerCase();

  // A game kind of the module's facts (describe().clock.games) by its code, j or k.
  const gameOf = (facts, code) => facts.clock.games.find((game) => game.code === code);

  root.TarvexHelpers = { byId, fitDigits, wholeNumber, count, plural, counted, hex8, frameText, titleCase, gameOf };
})(self);
