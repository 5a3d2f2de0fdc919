// Game pads, read before every turn of the loop once a pad has shown itself and handed to the
// game as they are: which arrows and buttons that makes (the D-pad and the left stick the arrows,
// Start START and Back PAUZA) is the game's own reading.
import { ready, sendPad } from './bridge.js';

/**
 * @typedef {object} PadSnapshot  what the page reads of a Gamepad
 * @property {number} index
 * @property {boolean} [connected]
 * @property {string} mapping
 * @property {ReadonlyArray<{ pressed: boolean } | undefined>} buttons
 * @property {ReadonlyArray<number>} axes
 */
/** @typedef {{ index: number, pressed: number, x: number, y: number }} PadReading */

// The pads' readings as the game takes them: for each pad connected, bit i of `pressed` for its
// button i (of the standard layout; a pad of no known layout has only its stick) and its left
// stick. A pad gone since the last reading reads nothing held. `seen` is the pads read last
// time, which it updates.
/**
 * @param {ReadonlyArray<PadSnapshot | null>} pads  navigator.getGamepads()
 * @param {Set<number>} seen
 * @returns {PadReading[]}
 */
export function padReadings(pads, seen) {
  /** @type {PadReading[]} */
  const readings = [];
  const now = new Set();
  for (const pad of pads) {
    if (!pad || pad.connected === false) continue;
    let pressed = 0;
    if (pad.mapping === 'standard') {
      pad.buttons.forEach((button, i) => {
        if (button?.pressed && i < 31) pressed |= 1 << i;
      });
    }
    readings.push({ index: pad.index, pressed, x: pad.axes[0] || 0, y: pad.axes[1] || 0 });
    now.add(pad.index);
  }
  for (const index of seen) {
    if (!now.has(index)) readings.push({ index, pressed: 0, x: 0, y: 0 });
  }
  seen.clear();
  for (const index of now) seen.add(index);
  return readings;
}

let padsSeen = false;
/** @type {Set<number>} */
const padsRead = new Set();

// Hands the game what the pads do now.
export function followPads() {
  if (!padsSeen || !navigator.getGamepads || !ready()) return;
  let pads;
  try {
    pads = navigator.getGamepads();
  } catch {
    return;
  }
  for (const { index, pressed, x, y } of padReadings(pads, padsRead)) sendPad(index, pressed, x, y);
}

export function watchPads() {
  window.addEventListener('gamepadconnected', () => {
    padsSeen = true;
  });
}
