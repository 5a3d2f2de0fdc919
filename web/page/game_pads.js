// Game pads: the D-pad and the left stick are the arrows, Start clicks START and Back (Select)
// clicks PAUZA. Read before every turn of the loop, once a pad has shown itself.
import { clickPanelButton, ready } from './bridge.js';
import { ARROWS, holdKey } from './held_keys.js';

// A stick counts as an arrow from half-way, as on the desktop.
const STICK_THRESHOLD = 0.5;
// The standard game pad layout's buttons (https://w3c.github.io/gamepad/#remapping).
const PAD = { back: 8, start: 9, up: 12, down: 13, left: 14, right: 15 };

/** @typedef {{ start: boolean, back: boolean }} PadButtons */
/**
 * @typedef {object} PadSnapshot  what the page reads of a Gamepad
 * @property {number} index
 * @property {boolean} [connected]
 * @property {string} mapping
 * @property {ReadonlyArray<{ pressed: boolean } | undefined>} buttons
 * @property {ReadonlyArray<number>} axes
 */

// What the pads hold and click now: the arrows any of them holds, and START and PAUZA for each
// Start and Back pressed since `before` (each pad's buttons at the last reading, which it
// updates).
/**
 * @param {ReadonlyArray<PadSnapshot | null>} pads  navigator.getGamepads()
 * @param {Map<number, PadButtons>} before  pad index -> its buttons when last read
 */
export function readPads(pads, before) {
  /** @type {Set<string>} */
  const held = new Set();
  /** @type {Array<'start' | 'pause'>} */
  const clicks = [];
  for (const pad of pads) {
    if (!pad || pad.connected === false) continue;
    const standard = pad.mapping === 'standard';
    /** @param {number} i */
    const pressed = (i) => standard && !!pad.buttons[i]?.pressed;
    const x = pad.axes[0] || 0;
    const y = pad.axes[1] || 0;
    if (pressed(PAD.left) || x <= -STICK_THRESHOLD) held.add('ArrowLeft');
    if (pressed(PAD.right) || x >= STICK_THRESHOLD) held.add('ArrowRight');
    if (pressed(PAD.up) || y <= -STICK_THRESHOLD) held.add('ArrowUp');
    if (pressed(PAD.down) || y >= STICK_THRESHOLD) held.add('ArrowDown');
    const now = { start: pressed(PAD.start), back: pressed(PAD.back) };
    const then = before.get(pad.index) || { start: false, back: false };
    before.set(pad.index, now);
    if (now.start && !then.start) clicks.push('start');
    if (now.back && !then.back) clicks.push('pause');
  }
  return { held, clicks };
}

let padsSeen = false;
/** @type {Map<number, PadButtons>} */
const padButtonsBefore = new Map();

// Hands the game what the pads do now.
export function followPads() {
  if (!padsSeen || !navigator.getGamepads || !ready()) return;
  let pads;
  try {
    pads = navigator.getGamepads();
  } catch {
    return;
  }
  const { held, clicks } = readPads(pads, padButtonsBefore);
  for (const button of clicks) clickPanelButton(button);
  for (const code of ARROWS) holdKey('pad', code, held.has(code));
}

export function watchPads() {
  window.addEventListener('gamepadconnected', () => {
    padsSeen = true;
  });
  window.addEventListener('gamepaddisconnected', (event) => {
    if (event.gamepad) padButtonsBefore.delete(event.gamepad.index);
  });
}
