// The pointer on the canvas: the mouse, and one finger as the mouse's left button (START, PAUZA
// and the link are tapped; during the intro a tap also skips it, as an arrow key does).
// Positions go in canvas pixels, whatever size the canvas is shown at.
import { introMs, ready, sendPointer } from './bridge.js';
import { questionShown } from './closing.js';
import { byId } from './dom.js';
import { holdAtLeast } from './held_keys.js';
import { showTouchControls } from './sizing.js';

/**
 * @param {import('./bridge.js').PointerAction} action
 * @param {MouseEvent} event
 */
function pointer(action, event) {
  if (!ready()) return;
  const canvas = byId('canvas', HTMLCanvasElement);
  const box = canvas.getBoundingClientRect();
  const x = Math.floor(((event.clientX - box.left) * canvas.width) / box.width);
  const y = Math.floor(((event.clientY - box.top) * canvas.height) / box.height);
  sendPointer(action, x, y);
}

// The mouse events a browser makes up after a touch are not the mouse's: touches come as
// pointer events.
let lastTouchAt = -Infinity;
export function touchSeen() {
  lastTouchAt = performance.now();
}
/** @param {MouseEvent} event */
function fromTouch(event) {
  return event.sourceCapabilities?.firesTouchEvents || performance.now() - lastTouchAt < 1000;
}
/** @param {PointerEvent} event */
export function touchLike(event) {
  return event.pointerType === 'touch' || event.pointerType === 'pen';
}

function setUpMouse() {
  const canvas = byId('canvas', HTMLCanvasElement);
  canvas.addEventListener('mousemove', (event) => {
    if (!fromTouch(event)) pointer('move', event);
  });
  canvas.addEventListener('mousedown', (event) => {
    if (event.button !== 0 || fromTouch(event)) return;
    // While the question is open the focus stays in its dialog.
    if (!questionShown()) canvas.focus();
    event.preventDefault();
    pointer('down', event);
  });
  // Up anywhere: a press on a button that ends outside it must still be let go.
  window.addEventListener('mouseup', (event) => {
    if (event.button === 0 && !fromTouch(event)) pointer('up', event);
  });
  canvas.addEventListener('mouseleave', (event) => {
    if (!fromTouch(event)) pointer('leave', event);
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
}

function setUpFinger() {
  const canvas = byId('canvas', HTMLCanvasElement);
  /** @type {number | null} */
  let canvasFinger = null;
  /** @type {(() => void) | null} */
  let releaseIntroSkip = null;
  canvas.addEventListener('pointerdown', (event) => {
    if (!touchLike(event)) return;
    touchSeen();
    showTouchControls();
    event.preventDefault();
    if (canvasFinger !== null || !ready()) return;
    canvasFinger = event.pointerId;
    if (!questionShown()) canvas.focus({ preventScroll: true });
    pointer('move', event);
    pointer('down', event);
    if (introMs() < 0 && releaseIntroSkip === null) {
      releaseIntroSkip = holdAtLeast('tap', 'ArrowUp');
    }
  });
  /**
   * @param {PointerEvent} event
   * @param {boolean} lifted  the finger was lifted, not taken away by the browser
   */
  function canvasFingerUp(event, lifted) {
    if (event.pointerId !== canvasFinger) return;
    touchSeen();
    canvasFinger = null;
    if (lifted) pointer('up', event);
    // The finger is gone: nothing is under the pointer any more.
    pointer('leave', event);
    if (releaseIntroSkip) {
      releaseIntroSkip();
      releaseIntroSkip = null;
    }
  }
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerId === canvasFinger) pointer('move', event);
  });
  canvas.addEventListener('pointerup', (event) => canvasFingerUp(event, true));
  canvas.addEventListener('pointercancel', (event) => canvasFingerUp(event, false));
}

export function setUpPointer() {
  setUpMouse();
  setUpFinger();
}
