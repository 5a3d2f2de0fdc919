// Wakes a page's loop at a given moment of performance.now(), closer to it than the browser's
// timers alone come: those are a millisecond or more late, now and then several. A timer sleeps
// until shortly before the moment; from there messages through a MessageChannel, which the
// browser delivers within microseconds, look at the clock until the moment has come.
//
// How long before the moment the timer hands over follows how late the timers have lately been
// (most of the recent ones would have been on time), so that on a quiet machine little time is
// spent looking at the clock and on a busy one the moments are still kept. It never looks for
// more than a millisecond before a moment: the game's timers bring a moment every few
// milliseconds, and a longer look kept the page's thread busy nearly all the time, so that work
// the browser does for the page waited behind it for good (such as looking for a new build of
// the site: Chromium never did while the margin was 4 ms).
//
//   const wakeAt = createWaker(callback);  wakeAt(ms);   // a later call replaces the earlier
//
// The callback never runs within the call that asks for it.
'use strict';

function createWaker(callback) {
  const MIN_MARGIN_MS = 0.5;
  const MAX_MARGIN_MS = 1;
  const SPARE_MS = 0.25;
  const RECENT = 64; // timers remembered
  const COVERED = 0.9; // the share of them whose lateness the margin covers

  const channel = new MessageChannel();
  const lateness = [];
  let marginMs = MAX_MARGIN_MS;
  let wakeAt = null;
  let timer = null;
  let timerDueAt = 0;
  let messagePending = false;

  function learn(late) {
    lateness.push(late);
    if (lateness.length > RECENT) lateness.shift();
    if (lateness.length < 8) return;
    const sorted = [...lateness].sort((a, b) => a - b);
    const covered = sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * COVERED))];
    marginMs = Math.min(MAX_MARGIN_MS, Math.max(MIN_MARGIN_MS, covered + SPARE_MS));
  }

  function look() {
    if (wakeAt === null) return;
    const now = performance.now();
    const remaining = wakeAt - now;
    if (remaining <= 0) {
      wakeAt = null;
      callback();
    } else if (remaining > marginMs) {
      if (timer === null) {
        const delay = Math.floor(remaining - marginMs);
        timerDueAt = now + delay;
        timer = setTimeout(onTimer, delay);
      }
    } else if (!messagePending) {
      messagePending = true;
      channel.port2.postMessage(null);
    }
  }
  function onTimer() {
    timer = null;
    learn(Math.max(0, performance.now() - timerDueAt));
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
    // A moment already come wakes through a message, never within the call: a loop that has more
    // to do at once (a long replay, a turn in slices) lets the page's own events in between.
    if (ms !== null && ms <= performance.now()) {
      if (!messagePending) {
        messagePending = true;
        channel.port2.postMessage(null);
      }
      return;
    }
    look();
  };
}
