// The bridge's part for scripts: the game's recording out, a script to play in, and what the
// script played printed. With bridge.js, the only caller of the module's exports.
import { game } from './bridge.js';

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
