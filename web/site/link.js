// The page's link: what the opened link gave, read once, and the address the page keeps up to date
// from its parts (the criteria of the last search, the plan), so that a copied link opens the page
// as it is. A part the page has not set yet keeps what the opened link gave it.
const opened = new URLSearchParams(window.location.search);
// Not part of any search or plan: they only choose among modules that give the same results.
const diagnostics = ['kernel', 'threads'];
const parts = new Map();  // part name -> [[name, value], ...] in the order written

// "twice", "3 times".
const times = (n) => n === 2 ? 'twice' : n + ' times';

// What the opened link gives for these names: {values: {name: text}, refusals: {name: reason}},
// a name given more than once refused with that reason rather than read by its first value.
// The part starts as those parameters as the link gave them.
export function read(part, names) {
  const values = {};
  const refusals = {};
  const kept = [];
  for (const name of names) {
    const given = opened.getAll(name);
    if (given.length === 1) values[name] = given[0];
    if (given.length > 1) {
      // The first two values say what the link gave; a link that repeats a name a thousand
      // times gets a line, not a page.
      const shown = given.slice(0, 2).map((value) => '"' + value.slice(0, 20) + '"');
      const more = given.length > 2 ? ', ' + shown.join(', ') + ' and ' + (given.length - 2) + ' more'
                                    : ', ' + shown.join(' and ');
      refusals[name] = 'The link gives ' + name + ' ' + times(given.length) + more + ': give it once.';
    }
    for (const value of given) kept.push([name, value]);
  }
  if (!parts.has(part)) parts.set(part, kept);
  return { values, refusals };
}

// Sets a part (a URLSearchParams, or null for none) and writes the address.
export function set(part, query) {
  parts.set(part, query ? [...query.entries()] : []);
  const address = new URLSearchParams();
  for (const entries of parts.values()) {
    for (const [name, value] of entries) address.append(name, value);
  }
  for (const name of diagnostics) {
    if (opened.has(name)) address.set(name, opened.get(name));
  }
  const text = address.toString();
  window.history.replaceState(null, '', window.location.pathname + (text ? '?' + text : ''));
}
