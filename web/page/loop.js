// One turn of the game's loop, woken by the page's timers (wake.js): the pads are read before it
// (the game's key poll is one of the turns' deadlines), and after it the page follows what the
// turn changed: presses held long enough let go, the close question, news for screen readers, the
// offer of a new build, the replay viewer's bar.
import { announceEvents } from './announcer.js';
import { gameEnded, introMs, turn } from './bridge.js';
import { followQuestion } from './closing.js';
import { followPads } from './game_pads.js';
import { failReplay, givenUp, replaying } from './replay.js';
import { followViewer } from './viewer.js';
import { messageOf, shown } from './shown.js';
import { countTurn } from './turn_figures.js';

/** @param {import('./offline.js').SiteKeeper | null} siteKeeper  none for a page from a folder */
export function createTurn(siteKeeper) {
  return function timedTurn() {
    if (givenUp()) return;
    const at = performance.now();
    followPads();
    try {
      turn();
    } catch (error) {
      if (!replaying()) throw error;
      failReplay(`Odtwarzanie nagrania przerwał błąd strony: ${shown(messageOf(error))}`);
      return;
    }
    countTurn(performance.now() - at);
    followViewer();
    followQuestion();
    announceEvents();
    if (siteKeeper !== null) {
      if (introMs() >= 0 || gameEnded()) siteKeeper.keep();
      siteKeeper.afterTurn();
    }
  };
}
