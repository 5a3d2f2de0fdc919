// The name a saved recording gets: "quadrop-2024-03-05-070809-12345.sim", the moment of the save
// in local time and the game's seed ("bez-ziarna" for a script without one). Two saves of one
// game a second apart are two files.

/**
 * @param {string} script  the recording
 * @param {Date} now  the moment of the save
 */
export function recordingName(script, now) {
  const seed = /^seed (\d+)$/m.exec(script)?.[1] ?? 'bez-ziarna';
  return `quadrop-${localMoment(now)}-${seed}.sim`;
}

/** @param {Date} now */
function localMoment(now) {
  /** @param {number} n */
  const two = (n) => String(n).padStart(2, '0');
  const date = `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
  return `${date}-${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}`;
}
