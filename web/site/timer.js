// The timer of a plan. Phase 1 runs from the press of Start (made as the player confirms the
// console clock) to starting the game, phase 2 from there to the press of Continue. Before the
// end of each phase come several short beeps a fixed interval apart, the last on the moment, each
// with a flash of the timer's face. The beeps are scheduled on the Web Audio clock at the press of
// Start, so that a busy page or a background tab does not move them, and the face reads the same
// clock. The time left is shown large, to be read at arm's length. The screen is kept awake where
// the browser allows it. Without Web Audio the timer reads the page's clock and flashes only, and
// says so.
import { byId, intoView } from './helpers.js';

// The count-in before each moment: this many beeps this far apart, the last on the moment;
// fewer when the phase is shorter.
const beepCount = 5;
const beepIntervalMs = 500;
const beepMs = 60;
const beepHz = 880;
const lastBeepHz = 1760;
const beepGain = 0.3;
const flashMs = 150;

const AudioClock = window.AudioContext || window.webkitAudioContext || null;
let audio = null;  // made at the first Start, which the browser lets sound
let plan = null;
// The run under way: {startS (on the clock below), ends: [ms of phase 1, of both], beeps: [ms
// from the start], sounds: [{oscillator, gain}], phase, frame}; null when idle.
let run = null;
let wakeLock = null;
let wakeWords = '';
let silentWords = '';  // why a browser with Web Audio gave no beeps, if it did not

// The clock of the run, in seconds: the audio clock the beeps are scheduled on, else the page's.
const now = () => audio ? audio.currentTime : window.performance.now() / 1000;

// Seconds with tenths, as a count-down shows them: rounded up, so that 0.0 is the moment.
function secondsText(ms) {
  const tenths = Math.ceil(ms / 100);
  const minutes = Math.floor(tenths / 600);
  const seconds = ((tenths % 600) / 10).toFixed(1);
  return minutes > 0 ? minutes + ':' + seconds.padStart(4, '0') : seconds;
}

function showStatus() {
  const words = [];
  if (AudioClock === null) words.push('This browser has no Web Audio: the timer flashes, without beeps.');
  if (silentWords) words.push(silentWords);
  if (wakeWords) words.push(wakeWords);
  byId('timer-status').textContent = words.join(' ');
}

function showIdle(text) {
  byId('timer-idle').textContent = text;
  byId('timer-idle').hidden = false;
  byId('timer-running').hidden = true;
  byId('timer-left-line').hidden = true;
  byId('timer-phase').textContent = '';
  byId('timer-left').value = '';
  byId('timer-left').textContent = '';
  byId('timer-face').classList.remove('flash');
  byId('timer-start').disabled = plan === null;
  byId('timer-stop').disabled = true;
}

function idleText() {
  return plan === null ? 'Make a plan first.'
    : 'Ready: phase 1 of ' + secondsText(plan.phase1Ms) + ' s, then phase 2 of ' + secondsText(plan.phase2Ms) + ' s.';
}

// The beeps before the end of each phase, in ms from the start: those after the phase's start.
function beepTimes(ends) {
  const times = [];
  let from = 0;
  for (const end of ends) {
    for (let k = beepCount - 1; k >= 0; k--) {
      const at = end - k * beepIntervalMs;
      if (at > from) times.push(at);
    }
    from = end;
  }
  return times;
}

function schedule(beeps, ends) {
  const sounds = [];
  if (audio === null) return sounds;
  const current = audio.currentTime;
  for (const at of beeps) {
    const when = run.startS + at / 1000;
    if (when < current) continue;  // past already, as after a slow resume
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.frequency.value = ends.includes(at) ? lastBeepHz : beepHz;
    gain.gain.value = beepGain;
    oscillator.connect(gain);
    gain.connect(audio.destination);
    oscillator.start(when);
    oscillator.stop(when + beepMs / 1000);
    sounds.push({ oscillator, gain });
  }
  return sounds;
}

const awakeWords = 'The screen stays awake while the timer runs.';

async function keepAwake() {
  if (!('wakeLock' in navigator)) {
    wakeWords = 'This browser may let the screen go dark while the timer runs: keep it awake yourself.';
    showStatus();
    return;
  }
  try {
    const lock = await navigator.wakeLock.request('screen');
    if (run === null) {
      lock.release();
      return;
    }
    wakeLock = lock;
    lock.addEventListener('release', () => { if (wakeLock === lock) wakeLock = null; });
    wakeWords = awakeWords;
  } catch (error) {
    wakeWords = 'This browser did not let the page keep the screen awake: keep it awake yourself.';
  }
  showStatus();
}

// Lets the screen go dark again; what the status said of the run goes with it, and what it says
// of the browser stays.
function releaseWake() {
  if (wakeLock !== null) wakeLock.release().catch(() => {});
  wakeLock = null;
  if (wakeWords === awakeWords) {
    wakeWords = '';
    showStatus();
  }
}

function announce(text) {
  byId('timer-announce').textContent = text;
}

function tick() {
  if (run === null) return;
  // Whole microseconds: the clock's seconds as binary fractions would put a phase's end a
  // hair early or late.
  const elapsed = Math.round((now() - run.startS) * 1e6) / 1e3;
  const [firstEnd, lastEnd] = run.ends;
  const flashing = run.beeps.some((at) => elapsed >= at && elapsed < at + flashMs);
  byId('timer-face').classList.toggle('flash', flashing);
  const phase = elapsed < firstEnd ? 1 : elapsed < lastEnd ? 2 : 0;
  if (phase !== run.phase) {
    run.phase = phase;
    // A new game's plan ends with the menu's New Game, a Continue's with Continue.
    const last = plan.newGame ? { what: 'a new game', press: 'Start a new game.', next: 'then start a new game',
                                  done: 'New Game! Then type the trainer ID its trainer card shows under A shiny of ' +
                                        'your own.' }
      : { what: 'Continue', press: 'Press Continue.', next: 'then press Continue',
          done: 'Continue! Then enter below what the game shows.' };
    run.done = last.done;
    if (phase === 2) announce('Start the game. Phase 2: ' + secondsText(lastEnd - firstEnd) + ' seconds to ' + last.what + '.');
    if (phase === 0) announce(last.press);
    byId('timer-next').textContent = phase === 1 ? 'then start the game' : last.next;
  }
  if (phase === 0) {
    // The moment of Continue: the face keeps its last flash, then the timer is done.
    byId('timer-phase').textContent = '';
    byId('timer-left').value = '';
    byId('timer-running').hidden = true;
    byId('timer-left-line').hidden = true;
    byId('timer-idle').hidden = false;
    byId('timer-idle').textContent = run.done;
    if (!flashing) {
      run = null;
      releaseWake();
      byId('timer-start').disabled = plan === null;
      byId('timer-stop').disabled = true;
      return;
    }
  } else {
    const left = Math.ceil((phase === 1 ? firstEnd : lastEnd) - elapsed);
    byId('timer-phase').textContent = String(phase);
    byId('timer-left').value = String(left);
    byId('timer-left').textContent = secondsText(left);
  }
  run.frame = window.requestAnimationFrame(tick);
}

// Runs the whole plan from now, the press of Start.
async function start() {
  if (plan === null) return;
  stop();
  const pressed = window.performance.now();
  if (AudioClock !== null && audio === null) {
    try {
      audio = new AudioClock();
    } catch (error) {
      audio = null;
    }
  }
  const ends = [plan.phase1Ms, plan.phase1Ms + plan.phase2Ms];
  run = { startS: now(), ends, beeps: beepTimes(ends), sounds: [], phase: -1, frame: 0 };
  const mine = run;
  if (audio !== null && audio.state !== 'running') {
    // Its clock stands still until it runs: the run starts as long before its first reading
    // as Start was pressed.
    try {
      await audio.resume();
    } catch (error) {
      // Looked at below.
    }
    if (run !== mine) return;
    if (audio.state !== 'running') {
      // A clock that stands still would hold the face too: this run goes by the page's clock,
      // silent, and the next Start asks for audio again.
      const stuck = audio;
      audio = null;
      if (typeof stuck.close === 'function') stuck.close().catch(() => {});
      silentWords = 'The browser did not let the page sound: this run flashes, without beeps.';
    }
    run.startS = now() - (window.performance.now() - pressed) / 1000;
  }
  if (audio !== null) silentWords = '';
  showStatus();
  run.sounds = schedule(run.beeps, ends);
  byId('timer-idle').hidden = true;
  byId('timer-running').hidden = false;
  byId('timer-left-line').hidden = false;
  byId('timer-start').disabled = true;
  byId('timer-stop').disabled = false;
  announce('Phase 1: ' + secondsText(plan.phase1Ms) + ' seconds to starting the game.');
  tick();
  keepAwake();
}

// Stops the run under way: its beeps are silenced and its face is idle.
function stop() {
  if (run === null) return;
  window.cancelAnimationFrame(run.frame);
  for (const { oscillator, gain } of run.sounds) {
    try {
      oscillator.stop();
    } catch (error) {
      // Already stopped.
    }
    oscillator.disconnect();
    gain.disconnect();
  }
  run = null;
  releaseWake();
  showIdle(idleText());
}

// The plan to time (as the event plan gives it), or null: a run of another plan stops.
function setPlan(next) {
  const same = plan !== null && next !== null && plan.phase1Ms === next.phase1Ms && plan.phase2Ms === next.phase2Ms;
  plan = next;
  if (run !== null && same) return;
  stop();
  showIdle(idleText());
}

// The section: times the plan of the event plan; a time chosen (the event time) brings its Start
// into view.
function mount(root, { events }) {
  events.on('plan', ({ plan: next }) => setPlan(next));
  // A time chosen: Start on the screen, by the least scroll.
  events.on('time', () => intoView(byId('timer-start')));
  byId('timer-start').addEventListener('click', start);
  byId('timer-stop').addEventListener('click', () => {
    stop();
    announce('Stopped.');
  });
  // Back in view: the screen is kept awake again (the browser lets go of it in the background),
  // and the face catches up at once.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState !== 'visible' || run === null) return;
    if (wakeLock === null) keepAwake();
    window.cancelAnimationFrame(run.frame);
    tick();
  });
  showStatus();
  showIdle(idleText());
}

export { mount };
