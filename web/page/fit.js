// The picture's size: as large as the room allows, proportions kept. Where a whole number of 2
// or more screen pixels per game pixel fits, the largest such, each game pixel a sharp square.
// Below that the picture fills the room, smoothly scaled, with one exception: a screen whose
// pixels are large (ratio below 2) with room for less than 1.5 keeps 1 screen pixel per game
// pixel. Side by side, from 1.5 up the smoothly enlarged panel is a little soft but its small
// captions read more easily, and the picture takes the room it has; below, the gain in size is
// small and the softness is not worth it. (Nearest filtering at such a factor draws every second
// pixel twice: uneven letters and edges, worse than either.) That is for a window; a player who
// asks for the whole screen wants it filled: there the picture takes the largest size that fits,
// sharp only where that is a whole factor.

/**
 * @typedef {object} Fit
 * @property {number} roomWidth   the room for the picture, in CSS pixels
 * @property {number} roomHeight
 * @property {number} ratio       screen pixels per CSS pixel
 * @property {boolean} filling    the page fills the screen
 * @property {number} gameWidth   the game's picture, in game pixels
 * @property {number} gameHeight
 */

// The picture's size in CSS pixels, and whether each game pixel is a whole square of screen
// pixels.
/** @param {Fit} fit */
export function chooseSize({ roomWidth, roomHeight, ratio, filling, gameWidth, gameHeight }) {
  const perGamePixel = Math.min((roomWidth * ratio) / gameWidth, (roomHeight * ratio) / gameHeight);
  const whole = Math.floor(perGamePixel + 1e-9);
  let deviceWidth;
  if (!filling && (whole >= 2 || (whole === 1 && ratio < 2 && perGamePixel < 1.5))) {
    deviceWidth = whole * gameWidth;
  } else {
    deviceWidth = Math.max(1, Math.floor(perGamePixel * gameWidth + 1e-6));
  }
  return {
    width: deviceWidth / ratio,
    height: (deviceWidth * gameHeight) / gameWidth / ratio,
    sharp: deviceWidth % gameWidth === 0,
  };
}

// How far to move a box that starts at (left, top) CSS pixels so that it starts on a whole
// screen pixel, or every game pixel would straddle two; null where it already does.
/**
 * @param {number} left
 * @param {number} top
 * @param {number} ratio
 */
export function toWholePixel(left, top, ratio) {
  const dx = (Math.round(left * ratio) - left * ratio) / ratio;
  const dy = (Math.round(top * ratio) - top * ratio) / ratio;
  return Math.abs(dx) > 1e-3 || Math.abs(dy) > 1e-3 ? { dx, dy } : null;
}
