// The canvas sized to the window (fit.js says how large), and the touch controls laid out around
// it on a touch screen, again at every change of the window, its zoom or the screen's pointer.
import { chooseSize, toWholePixel } from './fit.js';
import { byId } from './dom.js';

let touchScreen = false;

export function isTouchScreen() {
  return touchScreen;
}

// The least room the touch controls take beside the picture (they grow into what it leaves).
/**
 * @param {HTMLElement} element
 * @param {'minWidth' | 'minHeight'} dimension
 */
function leastOf(element, dimension) {
  return parseFloat(getComputedStyle(element)[dimension]) || 0;
}

export function fitCanvas() {
  const body = document.body;
  const frame = byId('window', HTMLElement);
  const titleBar = byId('title-bar', HTMLElement);
  const canvas = byId('canvas', HTMLCanvasElement);
  const padMove = byId('pad-move', HTMLElement);
  const padDrop = byId('pad-drop', HTMLElement);
  const padPanel = byId('pad-panel', HTMLElement);
  const portrait = window.innerHeight >= window.innerWidth;
  const filling = !!document.fullscreenElement;
  body.classList.toggle('touch', touchScreen);
  body.classList.toggle('portrait', portrait);
  body.classList.toggle('landscape', !portrait);
  body.classList.toggle('fullscreen', filling);
  const ratio = window.devicePixelRatio || 1;
  let roomWidth = window.innerWidth - (frame.offsetWidth - frame.clientWidth);
  // While a recording is watched its bar takes the room of the touch controls, which reach nothing.
  const watching = body.classList.contains('watching');
  let roomHeight = window.innerHeight - (frame.offsetHeight - frame.clientHeight) - titleBar.offsetHeight -
    byId('viewer', HTMLElement).offsetHeight;
  if (touchScreen && portrait && !watching) {
    roomHeight -= padPanel.offsetHeight + Math.max(leastOf(padMove, 'minHeight'), leastOf(padDrop, 'minHeight'));
  }
  if (touchScreen && !portrait && !watching) roomWidth -= leastOf(padMove, 'minWidth') + leastOf(padDrop, 'minWidth');
  const size = chooseSize({
    roomWidth: Math.max(roomWidth, 1),
    roomHeight: Math.max(roomHeight, 1),
    ratio,
    filling,
    gameWidth: canvas.width,
    gameHeight: canvas.height,
  });
  canvas.style.width = `${size.width}px`;
  canvas.style.height = `${size.height}px`;
  canvas.classList.toggle('sharp', size.sharp);
  frame.style.transform = '';
  const box = canvas.getBoundingClientRect();
  const shift = toWholePixel(box.left, box.top, ratio);
  if (shift !== null) frame.style.transform = `translate(${shift.dx}px, ${shift.dy}px)`;
}

// A touch on a screen that did not say it had one shows the touch controls from then on.
export function showTouchControls() {
  if (touchScreen) return;
  touchScreen = true;
  fitCanvas();
}

export function setUpSizing() {
  const query = matchMedia('(any-pointer: coarse)');
  touchScreen = navigator.maxTouchPoints > 0 || query.matches;
  window.addEventListener('resize', fitCanvas);
  window.visualViewport?.addEventListener('resize', fitCanvas);
  // Zoom changes the ratio; not every browser tells with a resize.
  (function watchRatio() {
    const ratioQuery = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    ratioQuery.addEventListener?.('change', function changed() {
      ratioQuery.removeEventListener('change', changed);
      fitCanvas();
      watchRatio();
    });
  })();
  query.addEventListener?.('change', () => {
    touchScreen = navigator.maxTouchPoints > 0 || query.matches;
    fitCanvas();
  });
}
