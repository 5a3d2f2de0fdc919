// Figures for tests and the benchmark (window.quadropStats()); times in ms, null until known.
import { loaded, moduleFigures } from './bridge.js';
import { turnFigures } from './turn_figures.js';

/** @param {number} value */
function known(value) {
  return value < 0 ? null : value;
}

function stats() {
  if (!loaded()) return null;
  const navigation = /** @type {PerformanceNavigationTiming} */ (performance.getEntriesByType('navigation')[0]);
  const loadedAt = navigation.domContentLoadedEventStart;
  const module = moduleFigures();
  const firstFrameAt = known(module.firstFrameAt);
  return {
    introMs: known(module.introMs),
    introTicks: known(module.introTicks),
    firstFrameMs: firstFrameAt === null ? null : firstFrameAt - loadedAt,
    tickLatenessP50Ms: known(module.tickLatenessP50Ms),
    tickLatenessP99Ms: known(module.tickLatenessP99Ms),
    frames: module.frames,
    ended: module.ended,
    // The turns woken by the page's timers since the page or the script played began, and the
    // longest of them.
    ...turnFigures(),
  };
}

export function setUpFigures() {
  window.quadropStats = stats;
}
