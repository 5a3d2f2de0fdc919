// The on-screen controls: each arrow holds its key while any finger is on it; START and PAUZA
// click the panel's own buttons.
import { clickPanelButton, ready } from './bridge.js';
import { byId } from './dom.js';
import { holdAtLeast } from './held_keys.js';
import { touchLike, touchSeen } from './pointer.js';
import { replaying } from './replay.js';
import { isTouchScreen } from './sizing.js';

/** @param {HTMLButtonElement} button  one of the arrows, its key in data-key */
function setUpArrow(button) {
  const code = button.dataset.key ?? '';
  /** @type {Set<number>} */
  const fingers = new Set();
  /** @type {(() => void) | null} */
  let release = null;
  // A pointer pressed the button since its last click: that click is the pointer's own, whose
  // press the pointer's events have already made, however long it was held.
  let pointerPressed = false;
  const press = () => {
    button.classList.add('held');
    if (release === null) release = holdAtLeast(button, code);
  };
  const letGo = () => {
    button.classList.remove('held');
    if (release !== null) release();
    release = null;
  };
  button.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    if (touchLike(event)) touchSeen();
    pointerPressed = true;
    if (!ready()) return;
    fingers.add(event.pointerId);
    press();
    // A mouse's press too stays the button's until it is let go, wherever it is let go.
    try {
      button.setPointerCapture(event.pointerId);
    } catch {
      // a pointer the browser no longer knows: nothing to capture
    }
  });
  /** @param {PointerEvent} event */
  const lifted = (event) => {
    if (!fingers.delete(event.pointerId)) return;
    if (touchLike(event)) touchSeen();
    if (fingers.size === 0) letGo();
  };
  button.addEventListener('pointerup', lifted);
  button.addEventListener('pointercancel', lifted);
  button.addEventListener('lostpointercapture', lifted);
  // The keyboard and screen readers press a button with a click and no pointer: a short press.
  button.addEventListener('click', (event) => {
    const fromPointer = pointerPressed && event.detail > 0;
    pointerPressed = false;
    if (fromPointer || !ready() || fingers.size) return;
    press();
    letGo();
  });
}

// The keyboard stays where it was, in the canvas, and a long press opens no menu.
/** @param {HTMLButtonElement} button */
function keepFocus(button) {
  button.addEventListener('mousedown', (event) => event.preventDefault());
  button.addEventListener('contextmenu', (event) => event.preventDefault());
}

export function setUpTouchPad() {
  for (const button of document.querySelectorAll('.pad button[data-key]')) {
    if (!(button instanceof HTMLButtonElement)) continue;
    setUpArrow(button);
    keepFocus(button);
  }
  for (const button of byId('pad-panel', HTMLElement).querySelectorAll('button')) {
    const which = button.dataset.panel === 'pause' ? 'pause' : 'start';
    button.addEventListener('click', () => {
      if (ready() && !replaying()) clickPanelButton(which);
    });
    keepFocus(button);
  }
  document.addEventListener('contextmenu', (event) => {
    if (isTouchScreen()) event.preventDefault();
  });
}
