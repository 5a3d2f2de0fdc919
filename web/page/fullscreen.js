// The title bar's button and F11 fill the screen with the page.
import { byId } from './dom.js';
import { fitCanvas } from './sizing.js';

export function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  else document.documentElement.requestFullscreen?.().catch(() => {});
}

export function setUpFullscreen() {
  const button = byId('fullscreen', HTMLButtonElement);
  if (document.fullscreenEnabled) button.hidden = false;
  button.addEventListener('click', toggleFullscreen);
  document.addEventListener('fullscreenchange', () => {
    button.setAttribute('aria-pressed', document.fullscreenElement ? 'true' : 'false');
    fitCanvas();
  });
}
