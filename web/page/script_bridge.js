// The bridge's part for scripts: the game's recording out, a script to play in, what the script
// played printed, and the replay watched: moved, asked where it stands, outlined. With bridge.js,
// the only caller of the module's exports.
import { game, protocol } from './bridge.js';

/** @typedef {'play' | 'pause' | 'seek' | 'speed' | 'step'} ReplayRequest */
/** @typedef {'at' | 'length' | 'playing' | 'speedQuarters' | 'ended' | 'caughtUp'} ReplayStateName */
/**
 * Where the replay watched stands; times in ms of the script's time.
 * @typedef {object} ReplayPosition
 * @property {number} at
 * @property {number} length
 * @property {boolean} playing
 * @property {number} speedQuarters  of real time: 1 is ¼×, 32 is 8×
 * @property {boolean} ended  the script has run to its end or to an error
 * @property {boolean} caughtUp  the picture shows the moment sought
 */
/** @typedef {{ length: number, stopped: boolean, marks: Array<[number, string]> }} ReplayOutline */

// The game so far as a script.
export function recordedScript() {
  const module = game();
  return module.UTF8ToString(module._quadrop_recording());
}

// The most bytes a script may have.
export function longestScript() {
  return game()._quadrop_longest_script();
}

// Room in the module's memory for a script of `size` bytes; 0 where there is none. Nothing is
// written into the module's memory but what it has given for the purpose.
/** @param {number} size */
export function reserveScript(size) {
  return game()._malloc(Math.max(1, size));
}
// Plays the script (the module started with --replay waits for one) from the room reserved for
// it, which it frees; false when the module had no memory for it.
/**
 * @param {number} room
 * @param {Uint8Array} bytes
 */
export function playScript(room, bytes) {
  const module = game();
  module.HEAPU8.set(bytes, room);
  const taken = module._quadrop_replay(room, bytes.length);
  module._free(room);
  return taken !== 0;
}

// What the script played printed (output), or the error that ended it; '' where the module
// cannot say.
/** @param {'output' | 'error'} what */
export function replayText(what) {
  try {
    const module = game();
    return module.UTF8ToString(module._quadrop_replay_text(what === 'output' ? 0 : 1));
  } catch {
    return '';
  }
}

// Moves the replay watched: play, pause, seek to `value` ms, speed at `value` quarters of real
// time, step `value` ticks (the module holds every number within bounds).
/**
 * @param {ReplayRequest} request
 * @param {number} [value]
 */
export function watchReplay(request, value = 0) {
  game()._quadrop_replay_watch(protocol().replayRequest[request], value);
}

// Where the replay stands; null when no script is played.
/** @returns {ReplayPosition | null} */
export function replayPosition() {
  const module = game();
  const codes = protocol().replayState;
  /** @param {ReplayStateName} name */
  const read = (name) => module._quadrop_replay_state(codes[name]);
  if (read('at') < 0) return null;
  return {
    at: read('at'),
    length: read('length'),
    playing: read('playing') === 1,
    speedQuarters: read('speedQuarters'),
    ended: read('ended') === 1,
    caughtUp: read('caughtUp') === 1,
  };
}

// The script played, outlined as it was handed over: its length and its timeline's marks.
/** @returns {ReplayOutline} */
export function replayOutline() {
  const module = game();
  const text = module.UTF8ToString(module._quadrop_replay_outline());
  return text ? JSON.parse(text) : { length: 0, stopped: false, marks: [] };
}
