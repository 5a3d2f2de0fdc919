// The bridge to the game's module: the one part of the page that calls the module's exports and
// hears its callbacks (module.d.ts lists both sides), with script_bridge.js for scripts. The numbers the page hands over come from
// the module (quadrop_protocol); the rest of the page names things. Keys go by their
// KeyboardEvent code, whose role for the page the module tells too, and the pointer by its mouse
// event's type; the canvas's size (the game's client area) is set by the module. Every call reads
// the export from the module object as it is then: tests stand in for one by replacing it there.

/** @typedef {import('./module').QuadropModule} QuadropModule */
/** @typedef {import('./module').QuadropModuleSettings} QuadropModuleSettings */
/** @typedef {import('./module').QuadropModuleExports} QuadropModuleExports */
/** @typedef {'move' | 'down' | 'up' | 'leave'} PointerAction */
/** @typedef {'start' | 'pause'} PanelButton */
/** @typedef {'level' | 'lines' | 'points' | 'gameOver' | 'questionOpen' | 'paused' | 'playing'} PanelState */
/** @typedef {'arrow' | 'fullscreen' | 'escape' | 'enter' | 'space' | 'tab' | 'game' | 'none'} KeyRole */
/**
 * @typedef {object} Protocol
 * @property {Record<PanelButton, number>} panelButton
 * @property {Record<'yes' | 'no', number>} answer
 * @property {Record<PanelState, number>} panelState
 * @property {Record<import('./script_bridge.js').ReplayRequest, number>} replayRequest
 * @property {Record<import('./script_bridge.js').ReplayStateName, number>} replayState
 */

/** @type {Record<PointerAction, string>} */
const POINTER = { move: 'mousemove', down: 'mousedown', up: 'mouseup', leave: 'mouseleave' };

/** @type {QuadropModule | null} */
let gameModule = null;
/** @type {Protocol | null} */
let agreed = null;

// The numbers the module reads, as it names them; once its exports are there.
export function protocol() {
  if (agreed === null) {
    const module = /** @type {QuadropModule & QuadropModuleExports} */ (gameModule);
    agreed = /** @type {Protocol} */ (JSON.parse(module.UTF8ToString(module._quadrop_protocol())));
  }
  return agreed;
}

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
export function game() {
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

// What the key of KeyboardEvent.code `code` is to the page; 'none' before the module has loaded.
/**
 * @param {string} code
 * @returns {KeyRole}
 */
export function keyRole(code) {
  if (!loaded()) return 'none';
  const module = game();
  return /** @type {KeyRole} */ (module.UTF8ToString(module.ccall('quadrop_key_role', 'number', ['string'], [code])));
}

// Tab pressed and let go, for the game to move the focus it draws.
export function pressTab() {
  game()._quadrop_tab();
}

// An arrow of the on-screen pad ('left', 'right', 'up', 'down') held or let go.
/**
 * @param {string} arrow
 * @param {boolean} down
 */
export function touchArrow(arrow, down) {
  game().ccall('quadrop_touch_arrow', null, ['string', 'number'], [arrow, down ? 1 : 0]);
}

// Game pad `pad`'s reading: bit i of `pressed` for its standard layout's button i, the stick.
/**
 * @param {number} pad
 * @param {number} pressed
 * @param {number} x
 * @param {number} y
 */
export function sendPad(pad, pressed, x, y) {
  game()._quadrop_pad(pad, pressed, x, y);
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
  game()._quadrop_click_panel_button(protocol().panelButton[button]);
}

/** @param {'yes' | 'no'} answer  to the open close question */
export function answerQuestion(answer) {
  game()._quadrop_answer(protocol().answer[answer]);
}

export function requestClose() {
  game()._quadrop_close_requested();
}

// What the side panel shows; -1 where it is not shown, or the module is not there yet.
/** @param {PanelState} what */
export function panelState(what) {
  return gameModule?._quadrop_panel_state ? gameModule._quadrop_panel_state(protocol().panelState[what]) : -1;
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
