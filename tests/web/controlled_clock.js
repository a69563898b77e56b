// A controlled clock for the page's timer, put into a page by the tests before any of its scripts
// run (chromium.js's beforeLoad): an AudioContext whose clock stands still until the test moves
// it, and which records every beep scheduled on it instead of sounding it. The page reads its time
// from its audio context and has no hook of its own: a released page, into which nothing is put,
// runs on the browser's own AudioContext.
'use strict';

// The script for beforeLoad: window.controlledClock = {now (seconds, set by the test), sounds:
// [{hz, started, stops: [seconds], disconnected}], contexts (how many were made)}.
const controlledClockScript = `(() => {
  const clock = { now: 1000, sounds: [], contexts: 0 };
  class Node {
    connect(node) { return node; }
    disconnect() { this.disconnected = true; }
  }
  class Param {
    constructor(value) { this.value = value; }
    setValueAtTime(value) { this.value = value; }
  }
  class Oscillator extends Node {
    constructor() {
      super();
      this.frequency = new Param(440);
      this.record = { hz: null, started: null, stops: [], disconnected: false };
      clock.sounds.push(this.record);
    }
    start(when = 0) { this.record.started = when; this.record.hz = this.frequency.value; }
    stop(when) { this.record.stops.push(when === undefined ? clock.now : when); }
    disconnect() { this.record.disconnected = true; }
  }
  class Gain extends Node {
    constructor() { super(); this.gain = new Param(1); }
  }
  class ControlledAudioContext {
    constructor() { clock.contexts += 1; this.state = 'running'; this.destination = new Node(); }
    get currentTime() { return clock.now; }
    resume() { return Promise.resolve(); }
    createOscillator() { return new Oscillator(); }
    createGain() { return new Gain(); }
  }
  window.AudioContext = ControlledAudioContext;
  window.controlledClock = clock;
})();`;

module.exports = { controlledClockScript };
