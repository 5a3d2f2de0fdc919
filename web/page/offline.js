// Keeps the site for visits without a network, and brings a returning player the newest build.
//
// A service worker keeps every file of the site (service-worker.js). A browser is meant to look
// for a new worker by itself after each visit, but the game page cannot count on it: Chromium
// never did while the page's waker (wake.js) watched the clock before each tick. So the page asks
// at every start, once the intro is over (not to slow its first run): a new build's worker
// installs its files and takes over, and the page then offers, in one line, to load the new build
// when no game is being played. It never reloads by itself. Offline, the question fails quietly
// and the kept build plays on. A page opened from a folder has no worker, and is no app to
// install either.
import { byId } from './dom.js';

/**
 * @typedef {object} SiteKeeper
 * @property {() => void} keep  once the intro is over: registers the worker, looks for a new one
 * @property {() => void} afterTurn  shows the offer once a new build has taken over and no game
 *   is played
 */

/**
 * @param {() => boolean} gameBeingPlayed
 * @returns {SiteKeeper}
 */
export function createSiteKeeper(gameBeingPlayed) {
  const notice = byId('update-notice', HTMLElement);
  const workers = 'serviceWorker' in navigator ? navigator.serviceWorker : null;
  // A worker already in charge means the player has been here before: a worker that takes over
  // from it now is a new build's.
  const returning = workers !== null && workers.controller !== null;
  let newBuildReady = false;
  let asked = false;

  if (returning) {
    workers.addEventListener('controllerchange', () => {
      newBuildReady = true;
    });
  }
  document.getElementById('update-reload')?.addEventListener('click', () => location.reload());

  return {
    keep() {
      if (asked || workers === null) return;
      asked = true;
      workers
        .register('service-worker.js')
        .then((registration) => (returning ? registration.update() : undefined))
        .catch((error) => {
          console.warn(`quadrop: the site's newest build cannot be kept: ${error.message}`);
        });
    },
    afterTurn() {
      if (newBuildReady && notice.hidden && !gameBeingPlayed()) notice.hidden = false;
    },
  };
}

// The manifest makes the page an app to install.
export function offerInstalling() {
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.appendChild(manifest);
}
