// The bridge to the game's module: the one part of the page that calls the module's exports and
// hears its callbacks (module.d.ts lists both sides). Every number the page and the module agree
// on is here; the rest of the page names things. Keys go by their KeyboardEvent code and the
// pointer by its mouse event's type, which the module reads; the canvas's size (the game's client
// area) is set by the module. Every call reads the export from the module object as it is then:
// tests stand in for one by replacing it there.

/** @typedef {import('./module').QuadropModule} QuadropModule */
/** @typedef {import('./module').QuadropModuleSettings} QuadropModuleSettings */
/** @typedef {import('./module').QuadropModuleExports} QuadropModuleExports */
/** @typedef {'move' | 'down' | 'up' | 'leave'} PointerAction */
/** @typedef {'start' | 'pause'} PanelButton */
/** @typedef {keyof typeof PANEL_STATE} PanelState */

/** @type {Record<PointerAction, string>} */
const POINTER = { move: 'mousemove', down: 'mousedown', up: 'mouseup', leave: 'mouseleave' };
/** @type {Record<PanelButton, number>} */
const PANEL_BUTTON = { start: 1, pause: 2 };
const ANSWER = { yes: 0, no: 1 };
const PANEL_STATE = { level: 0, lines: 1, points: 2, gameOver: 3, questionOpen: 4, paused: 5, playing: 6 };

/** @type {QuadropModule | null} */
let gameModule = null;

// Hands the module its settings (window.Module, where emscripten looks for them); then
// loadModule() fetches it.
/** @param {QuadropModuleSettings} settings */
export function startModule(settings) {
  gameModule = { ...settings };
  window.Module = gameModule;
}

// From a web server quadrop.js, which fetches quadrop.wasm; from a folder the browser fetches
// nothing, so the script that carries its WebAssembly inside.
/**
 * @param {boolean} fromFile
 * @param {() => void} failed  the script could not be loaded
 */
export function loadModule(fromFile, failed) {
  const script = document.createElement('script');
  script.src = fromFile ? 'quadrop-file.js' : 'quadrop.js';
  script.async = true;
  script.onerror = failed;
  document.body.appendChild(script);
}

// The module as it is once loaded (main() has run). Its callbacks, and the page's events gated by
// ready(), come only then.
/** @returns {QuadropModule & QuadropModuleExports} */
function game() {
  if (!gameModule?.calledRun) throw new Error('quadrop: the game module is not loaded yet');
  return /** @type {QuadropModule & QuadropModuleExports} */ (gameModule);
}

export function loaded() {
  return !!gameModule?.calledRun;
}
// The game takes the page's events: it has started and has not ended.
export function ready() {
  return loaded() && !document.body.classList.contains('ended');
}

export function turn() {
  game()._quadrop_turn();
}

// Hands a key to the game; true when the game takes it, whose rules (which keys, which repeats)
// are the module's.
/**
 * @param {string} code  the KeyboardEvent's code ("ArrowLeft", "KeyS")
 * @param {boolean} down
 * @param {boolean} repeat
 * @param {boolean} shift
 * @param {boolean} alt
 */
export function sendKey(code, down, repeat, shift, alt) {
  return game().ccall('quadrop_key', 'number',
    ['string', 'number', 'number', 'number', 'number'],
    [code, down ? 1 : 0, repeat ? 1 : 0, shift ? 1 : 0, alt ? 1 : 0]) !== 0;
}

/**
 * @param {PointerAction} action
 * @param {number} x  in canvas pixels
 * @param {number} y
 */
export function sendPointer(action, x, y) {
  game().ccall('quadrop_pointer', null, ['string', 'number', 'number'], [POINTER[action], x, y]);
}

/** @param {PanelButton} button  START or PAUZA */
export function clickPanelButton(button) {
  game()._quadrop_click_panel_button(PANEL_BUTTON[button]);
}

/** @param {'yes' | 'no'} answer  to the open close question */
export function answerQuestion(answer) {
  game()._quadrop_answer(ANSWER[answer]);
}

export function requestClose() {
  game()._quadrop_close_requested();
}

// What the side panel shows; -1 where it is not shown, or the module is not there yet.
/** @param {PanelState} what */
export function panelState(what) {
  return gameModule?._quadrop_panel_state ? gameModule._quadrop_panel_state(PANEL_STATE[what]) : -1;
}
export function panelShown() {
  return typeof gameModule?._quadrop_panel_state === 'function';
}

/** @param {boolean} hasFocus */
export function setFocus(hasFocus) {
  game()._quadrop_focus(hasFocus ? 1 : 0);
}
/** @param {boolean} hidden */
export function setHidden(hidden) {
  game()._quadrop_visibility(hidden ? 1 : 0);
}

// The intro's length in ms, negative while it runs.
export function introMs() {
  return game()._quadrop_intro_ms();
}
export function gameEnded() {
  return game()._quadrop_ended() !== 0;
}

// The module's own figures; negative numbers: not yet known.
export function moduleFigures() {
  const module = game();
  return {
    introMs: module._quadrop_intro_ms(),
    introTicks: module._quadrop_intro_ticks(),
    firstFrameAt: module._quadrop_first_frame_at(),
    tickLatenessP50Ms: module._quadrop_tick_lateness_ms(50),
    tickLatenessP99Ms: module._quadrop_tick_lateness_ms(99),
    frames: module._quadrop_frames(),
    ended: module._quadrop_ended() !== 0,
  };
}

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
