// The keyboard: what it holds goes to the game; keys the game uses do not scroll the page.
import { keyRole, panelState, ready, sendKey } from './bridge.js';
import { byId } from './dom.js';
import { toggleFullscreen } from './fullscreen.js';

/**
 * @param {KeyboardEvent} event
 * @param {boolean} down
 */
function onKey(event, down) {
  const role = keyRole(event.code);
  if (down && role === 'fullscreen' && document.fullscreenEnabled) {
    event.preventDefault();
    toggleFullscreen();
    return;
  }
  if (!ready()) return;
  const target = event.target instanceof Element ? event.target : null;
  // The title bar's buttons have their own keys; so have the on-screen buttons, pressed by the
  // keyboard with Enter or Space.
  if (down && target && byId('title-bar', HTMLElement).contains(target)) return;
  // The replay viewer's bar has its keys (viewer.js), its timeline the arrows too.
  if (target?.closest('#viewer')) return;
  if (down && target?.closest('.pad') && (role === 'enter' || role === 'space')) return;
  // The browser's own shortcuts stay the browser's; a key let go always reaches the game.
  if (down && (event.ctrlKey || event.metaKey)) return;
  const code = event.code;
  // Esc answers the close question; with none open, it takes the keyboard to the title bar,
  // whose buttons Tab then reaches (in the canvas Tab moves between the game's buttons).
  if (down && role === 'escape' && panelState('questionOpen') === 0) {
    event.preventDefault();
    byId('close', HTMLButtonElement).focus();
    return;
  }
  if (role === 'arrow') {
    // The game holds the arrow from its keydown to its keyup, whatever else holds it too; the
    // keyboard's repeats change nothing.
    event.preventDefault();
    sendKey(code, down, event.repeat, false, false);
    return;
  }
  // Alt+letter is the game's accelerator, not the browser's menu; Tab moves the focus between
  // the game's buttons, as in the game's window, and does not leave the canvas.
  if (sendKey(code, down, event.repeat, event.shiftKey, event.altKey)) event.preventDefault();
}

export function setUpKeys() {
  window.addEventListener('keydown', (event) => onKey(event, true));
  window.addEventListener('keyup', (event) => onKey(event, false));
}
