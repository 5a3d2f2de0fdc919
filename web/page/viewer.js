// The replay viewer: while a recording plays, a bar under the picture moves it: play and pause, a
// timeline to drag or click (its marks: rows cleared, a new level, a pause, the game's end), the
// speed, a tick back and forth, the start and the end; and keys while the bar or the picture has
// the focus: Space or K play and pause, J and L 5 s back and forth, comma and period a tick back
// and forth, Home and End, the digits 0-9 that tenth of the recording. When the recording has
// played to its end (or to an error) its last picture stays, and the bar says so beside it, with
// "Zagraj" for a game of one's own.
import { byId } from './dom.js';
import { replayOutline, replayPosition, replayText, watchReplay } from './script_bridge.js';
import { startOwnGame } from './closing.js';
import { fitCanvas } from './sizing.js';
import { JUMP_MS, SPEEDS, clockText, markPlaces, speedName, tenthOf } from './timeline.js';

let watching = false;
let length = 0;
let dragging = false;
let shownKey = ''; // what the bar shows, to change nothing when nothing changed

export function watchingReplay() {
  return watching;
}

// A recording has begun to play: the bar shows its length and its marks.
export function showViewer() {
  watching = true;
  const outline = replayOutline();
  length = outline.length;
  const timeline = byId('viewer-timeline', HTMLInputElement);
  timeline.max = String(length);
  timeline.value = '0';
  const marks = byId('viewer-marks', HTMLElement);
  marks.replaceChildren(...markPlaces(outline).map((place) => {
    const mark = document.createElement('span');
    mark.className = `mark ${place.kind}`;
    mark.style.left = `${place.percent}%`;
    mark.title = place.label;
    return mark;
  }));
  shownKey = '';
  document.body.classList.add('watching');
  fitCanvas();
  followViewer();
}

// How a played script ended, in the line `textId` and, when an error ended it, the error under it.
/**
 * @param {string} textId
 * @param {string} errorId
 * @param {string} error  the script's error; '' when it played to its end
 */
export function showReplayOutcome(textId, errorId, error) {
  byId(textId, HTMLElement).textContent = error
    ? 'Odtwarzanie nagrania przerwał błąd:'
    : 'Nagranie zostało odtworzone do końca.';
  const shownError = byId(errorId, HTMLElement);
  shownError.textContent = error;
  shownError.hidden = !error;
}

// The bar follows where the replay stands; after every turn of the loop and every move.
export function followViewer() {
  if (!watching) return;
  const position = replayPosition();
  if (!position) return;
  const error = position.ended ? replayText('error') : '';
  const atEnd = position.ended && position.caughtUp;
  const key = [Math.floor(position.at / 100), position.playing, position.speedQuarters, atEnd, error].join();
  if (key === shownKey) return;
  shownKey = key;
  const timeline = byId('viewer-timeline', HTMLInputElement);
  if (!dragging) timeline.value = String(position.at);
  const where = `${clockText(position.at)} / ${clockText(length)}`;
  timeline.setAttribute('aria-valuetext', where);
  byId('viewer-where', HTMLElement).textContent = where;
  const play = byId('viewer-play', HTMLButtonElement);
  const playLabel = position.playing ? 'Pauza (spacja)' : atEnd ? 'Odtwórz od początku (spacja)' : 'Odtwarzaj (spacja)';
  play.textContent = position.playing ? '❚❚' : '▶';
  play.setAttribute('aria-label', playLabel);
  play.title = playLabel;
  byId('viewer-speed', HTMLSelectElement).value = String(position.speedQuarters);
  const end = byId('viewer-end', HTMLElement);
  const endChanged = end.hidden === atEnd;
  end.hidden = !atEnd;
  showReplayOutcome('viewer-end-text', 'viewer-end-error', error);
  // The bar grew or shrank: the picture keeps clear of it.
  if (endChanged) fitCanvas();
}

// Moves the replay and shows where it went.
/**
 * @param {import('./script_bridge.js').ReplayRequest} request
 * @param {number} [value]
 */
export function moveReplay(request, value = 0) {
  if (!watching) return;
  watchReplay(request, value);
  followViewer();
}

function togglePlaying() {
  moveReplay(replayPosition()?.playing ? 'pause' : 'play');
}

/** @param {number} by  ms */
function jump(by) {
  const position = replayPosition();
  if (position) moveReplay('seek', Math.min(Math.max(position.at + by, 0), length));
}

// The viewer's keys, by what they write (a layout's own J is J).
/** @type {Record<string, () => void>} */
const KEYS = {
  ' ': togglePlaying,
  k: togglePlaying,
  j: () => jump(-JUMP_MS),
  l: () => jump(JUMP_MS),
  ',': () => moveReplay('step', -1),
  '.': () => moveReplay('step', 1),
  Home: () => moveReplay('seek', 0),
  End: () => moveReplay('seek', length),
};

/** @param {KeyboardEvent} event */
function onKey(event) {
  if (!watching || event.ctrlKey || event.metaKey || event.altKey) return;
  const target = event.target instanceof Element ? event.target : null;
  if (!target || !(target.id === 'canvas' || target.closest('#viewer'))) return;
  const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
  const digit = /^[0-9]$/.test(key) ? Number(key) : null;
  // Enter on a button is the button's.
  const act = digit !== null ? () => moveReplay('seek', tenthOf(digit, length)) : KEYS[key];
  if (!act) return;
  event.preventDefault();
  if (!event.repeat || key === 'j' || key === 'l' || key === ',' || key === '.') act();
}

// "Zagraj" leaves the recording for a game of one's own.
export function setUpViewer() {
  const timeline = byId('viewer-timeline', HTMLInputElement);
  // A drag seeks as it goes; the bar leaves the thumb where the finger or the mouse holds it.
  timeline.addEventListener('pointerdown', () => (dragging = true));
  window.addEventListener('pointerup', () => (dragging = false));
  window.addEventListener('pointercancel', () => (dragging = false));
  timeline.addEventListener('input', () => moveReplay('seek', Number(timeline.value)));
  byId('viewer-play', HTMLButtonElement).addEventListener('click', togglePlaying);
  byId('viewer-start', HTMLButtonElement).addEventListener('click', () => moveReplay('seek', 0));
  byId('viewer-end-button', HTMLButtonElement).addEventListener('click', () => moveReplay('seek', length));
  byId('viewer-back', HTMLButtonElement).addEventListener('click', () => moveReplay('step', -1));
  byId('viewer-forward', HTMLButtonElement).addEventListener('click', () => moveReplay('step', 1));
  const speed = byId('viewer-speed', HTMLSelectElement);
  speed.replaceChildren(...SPEEDS.map((quarters) => new Option(speedName(quarters), String(quarters))));
  speed.addEventListener('change', () => moveReplay('speed', Number(speed.value)));
  byId('viewer-play-own', HTMLButtonElement).addEventListener('click', startOwnGame);
  // Before the page's own keys, which hand keys to the game.
  window.addEventListener('keydown', onKey, { capture: true });
  window.addEventListener('keyup', (event) => {
    if (watching && event.key === ' ' && event.target instanceof Element && event.target.closest('#viewer')) {
      // A focused button's own click on Space's release would toggle it again.
      event.preventDefault();
    }
  }, { capture: true });
}
