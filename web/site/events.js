// How the page's sections speak to each other: events on one target, never another section's
// elements. Each event's detail is a plain value:
//   searched {answers}: a search started, with the form's answers (the spreads' filter).
//   row {seed, pid, byPointer}: a row of the results chosen (byPointer: by a click or a tap).
//   year {year}: the plan's year chosen.
//   game {game}: the plan's game kind chosen ('j' or 'k').
//   plan {plan}: the plan made ({seed, year, date, time, delay, game, roamers, clock,
//     minutesBefore, phase1Ms, phase2Ms, newGame: the plan of a new game's seed}), or null when
//     there is none.
//   time {plan}: a time chosen, and its plan made: the timer is the next step.
//   plan-seed {seed, year}: a seed to plan, in that year (a row of a shiny of your own).
//   calibration {game}: the calibration of that game kind changed (calibration.js).
export function createEvents() {
  const target = new EventTarget();
  return {
    emit: (name, detail) => target.dispatchEvent(new CustomEvent(name, { detail })),
    on: (name, listener) => target.addEventListener(name, (event) => listener(event.detail)),
  };
}
