// The game's link: only web addresses leave the page, always in a new tab that cannot reach back
// to this one; the pointer over it is a hand.
import { byId } from './dom.js';

/** @param {string} url */
export function openLink(url) {
  if (!/^https?:\/\//.test(url)) return;
  window.open(url, '_blank', 'noopener,noreferrer');
}

/** @param {unknown} onLink */
export function setHandCursor(onLink) {
  byId('canvas', HTMLCanvasElement).classList.toggle('over-link', !!onLink);
}
