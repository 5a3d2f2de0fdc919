// The focus: the game has it while the page is shown and has the keyboard; a hidden page is a
// minimised window, drawn again whole when it comes back.
import { ready, setFocus, setHidden } from './bridge.js';
import { letGoArrows } from './held_keys.js';

export function focusChanged() {
  if (!ready()) return;
  setFocus(document.visibilityState === 'visible' && document.hasFocus());
}
export function visibilityChanged() {
  if (!ready()) return;
  setHidden(document.visibilityState !== 'visible');
  focusChanged();
}

// The game starts as the page is now: hidden, or without the focus.
export function tellGameStarted() {
  if (document.visibilityState !== 'visible') visibilityChanged();
  focusChanged();
}

export function setUpFocus() {
  window.addEventListener('focus', focusChanged);
  window.addEventListener('blur', () => {
    // Keys let go meanwhile reach another window: what the keyboard held is let go here.
    letGoArrows('keyboard');
    focusChanged();
  });
  document.addEventListener('visibilitychange', visibilityChanged);
}
