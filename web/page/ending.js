// How the page ends: the game has ended, the browser has no WebGL 2, or the module could not be
// loaded.
import { byId } from './dom.js';
import { replaying, showFetching, showReplayEnd } from './replay.js';

export function gameHasEnded() {
  if (replaying()) showReplayEnd();
  // The game that ended may be shared; a recording closed was someone's already.
  byId('share-game', HTMLButtonElement).hidden = replaying();
  document.body.classList.add('ended');
  byId('close', HTMLButtonElement).disabled = true;
  byId('again', HTMLButtonElement).focus();
}

export function noWebGL() {
  showFetching(false);
  document.body.classList.add('no-webgl');
}

/** @param {boolean} fromFile  the page was opened from a folder */
export function moduleNotLoaded(fromFile) {
  const notice = byId('file-notice', HTMLElement);
  notice.textContent = fromFile
    ? 'Brak pliku quadrop-file.js obok tej strony: zbuduj stronę poleceniem „make web” ' +
      'albo otwórz ją przez serwer („make serve”, potem http://127.0.0.1:8000/).'
    : 'Nie udało się wczytać gry: sprawdź połączenie z siecią i odśwież stronę.';
  notice.hidden = false;
  showFetching(false);
  document.body.classList.add('no-webgl');
  byId('no-webgl', HTMLElement).hidden = true;
}
