// The loop's turns, each timed: the longest since the page or the script played began is one of
// the page's figures (figures.js).
let turns = 0;
let longestTurnMs = 0;

/** @param {number} took  how long a turn woken by the page's timers took, in ms */
export function countTurn(took) {
  turns += 1;
  if (took > longestTurnMs) longestTurnMs = took;
}

// A script played starts the count again.
export function resetTurnFigures() {
  turns = 0;
  longestTurnMs = 0;
}

export function turnFigures() {
  return { turns, longestTurnMs };
}
