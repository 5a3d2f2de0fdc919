// Wakes a page's loop at a given moment of performance.now(), closer to it than the browser's
// timers alone come: those are a millisecond or more late, now and then several. A timer sleeps
// until shortly before the moment; from there messages through a MessageChannel, which the
// browser delivers within microseconds, look at the clock until the moment has come.
//
//   const wakeAt = createWaker(callback);  wakeAt(ms);   // a later call replaces the earlier
'use strict';

// How long before the moment the timer hands over to messages: the timers' usual lateness, found
// by the benchmark (bench/run-web), with a little to spare.
const WAKE_MARGIN_MS = 1.5;

function createWaker(callback, marginMs = WAKE_MARGIN_MS) {
  const channel = new MessageChannel();
  let wakeAt = null;
  let timer = null;
  let messagePending = false;

  function look() {
    if (wakeAt === null) return;
    const remaining = wakeAt - performance.now();
    if (remaining <= 0) {
      wakeAt = null;
      callback();
    } else if (remaining > marginMs) {
      if (timer === null) timer = setTimeout(onTimer, Math.floor(remaining - marginMs));
    } else if (!messagePending) {
      messagePending = true;
      channel.port2.postMessage(null);
    }
  }
  function onTimer() {
    timer = null;
    look();
  }
  channel.port1.onmessage = () => {
    messagePending = false;
    look();
  };

  return function at(ms) {
    wakeAt = ms;
    if (timer !== null) {
      clearTimeout(timer);
      timer = null;
    }
    look();
  };
}
