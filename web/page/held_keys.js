// Held keys. The keyboard, the on-screen controls and the pads may hold the same arrow at once:
// the game sees it down while any of them holds it, and up when the last lets go.
import { ready, sendKey } from './bridge.js';

export const ARROWS = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown'];

// The game reads the arrows every 10 ms: a tap on the screen is held at least this long so
// that the key poll sees it however short the tap.
const MIN_HOLD_MS = 20;

/** @typedef {unknown} Holder  whatever holds a key: 'keyboard', 'pad', an on-screen button */

/** @type {Map<string, Set<Holder>>} code -> its holders */
const holders = new Map();

/**
 * @param {Holder} holder
 * @param {string} code
 * @param {boolean} down
 */
export function holdKey(holder, code, down) {
  let set = holders.get(code);
  if (!set) holders.set(code, (set = new Set()));
  const before = set.size > 0;
  if (down) set.add(holder);
  else set.delete(holder);
  const after = set.size > 0;
  if (before !== after && ready()) sendKey(code, after, false, false, false);
}

/**
 * @param {Holder} holder
 * @param {string} code
 */
export function holds(holder, code) {
  return !!holders.get(code)?.has(holder);
}
/** @param {string} code */
export function heldByAnyone(code) {
  return !!holders.get(code)?.size;
}

// Whatever `holder` holds of the arrows is let go.
/** @param {Holder} holder */
export function letGoArrows(holder) {
  for (const code of ARROWS) holdKey(holder, code, false);
}

// A press that the key poll is sure to see: it lets go only once a turn of the game's loop has
// run MIN_HOLD_MS after it began (a turn delivers every tick due by then, the polls among them,
// with the key still down), however short the tap and however late the page's timers.
/** @typedef {{ holder: Holder, code: string, since: number }} Release */
/** @type {Set<Release>} */
const pendingReleases = new Set();
let lastTurnAt = -Infinity; // when the last turn woken by the timer began

// Holds the key and returns what lets it go.
/**
 * @param {Holder} holder
 * @param {string} code
 */
export function holdAtLeast(holder, code) {
  for (const entry of pendingReleases) {
    if (entry.holder === holder && entry.code === code) pendingReleases.delete(entry);
  }
  const since = performance.now();
  holdKey(holder, code, true);
  return () => {
    const entry = { holder, code, since };
    pendingReleases.add(entry);
    // Where no turn comes (a hidden page), the key is let go all the same.
    setTimeout(() => finishRelease(entry), 1000);
    releaseSeen();
  };
}
/** @param {Release} entry */
function finishRelease(entry) {
  if (pendingReleases.delete(entry)) holdKey(entry.holder, entry.code, false);
}
function releaseSeen() {
  for (const entry of pendingReleases) {
    if (lastTurnAt >= entry.since + MIN_HOLD_MS) finishRelease(entry);
  }
}

// A turn that began at `at` has run: the presses it has seen long enough are let go.
/** @param {number} at */
export function turnRan(at) {
  lastTurnAt = at;
  if (pendingReleases.size) releaseSeen();
}
