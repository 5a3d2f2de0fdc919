// What the canvas shows, read from its pixels the way a player would see it (the same readings
// as the desktop's end-to-end tests). A shot is { width, height, data } with RGBA rows from the
// top, 800 x 600 for the whole canvas.

import { COUNTERS, POINTS, RECTS } from './client_points.js';

function at(shot, x, y) {
  const i = (y * shot.width + x) * 4;
  return [shot.data[i], shot.data[i + 1], shot.data[i + 2]];
}

function isWhite([r, g, b]) {
  return r > 160 && g > 160 && b > 160;
}

function near(p, rgb, tolerance) {
  const want = [(rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff];
  return p.every((value, k) => Math.abs(value - want[k]) <= tolerance);
}

// The fraction of the pixels of a rectangle that pass a test.
function fraction(shot, { left, top, right, bottom }, test) {
  let hits = 0;
  for (let y = top; y < bottom; ++y) {
    for (let x = left; x < right; ++x) if (test(at(shot, x, y))) ++hits;
  }
  return hits / ((right - left) * (bottom - top));
}

// The left edge of the frame around the preview, and the white script of the title picture.
export function panelShown(shot) {
  const edge = POINTS.previewFrameEdge;
  return near(at(shot, edge.x, edge.y), 0x808080, 8) && fraction(shot, RECTS.title, isWhite) > 0.05;
}

// Bright pixels in the middle of the canvas while the panel is hidden: a splash of the intro.
export function introSplashShown(shot) {
  return !panelShown(shot) && fraction(shot, RECTS.introMiddle, isWhite) > 0.02;
}

// Where the side panel's counters stand.
export const COUNTER_LEFT = COUNTERS.counterLeft;
export const LEVEL_TOP = COUNTERS.levelTop;
export const LINES_TOP = COUNTERS.linesTop;
export const POINTS_TOP = COUNTERS.pointsTop;

// A counter's one character in its navy box: '-', '0' or '1'; '?' for anything else.
export function counterReading(shot, left, top) {
  const CELL = COUNTERS.cellWidth;
  const HEIGHT = COUNTERS.cellHeight;
  if (!near(at(shot, left, top), 0x000080, 8) || near(at(shot, left + CELL, top), 0x000080, 2)) {
    return '?';
  }
  const inkRows = [];
  for (let y = top; y < top + HEIGHT; ++y) {
    for (let x = left; x < left + CELL; ++x) {
      if (isWhite(at(shot, x, y))) {
        inkRows.push(y);
        break;
      }
    }
  }
  if (inkRows.length === 0) return '?';
  if (inkRows.length <= 4) return '-';
  // Two thirds down the glyph a "0" shows two strokes, a "1" one.
  const middle = inkRows[Math.floor((inkRows.length * 2) / 3)];
  let runs = 0;
  let inside = false;
  for (let x = left; x < left + CELL; ++x) {
    const white = isWhite(at(shot, x, middle));
    if (white && !inside) ++runs;
    inside = white;
  }
  return runs === 2 ? '0' : runs === 1 ? '1' : '?';
}

export function countersRead(shot, level, lines, points) {
  return (
    counterReading(shot, COUNTER_LEFT, LEVEL_TOP) === level &&
    counterReading(shot, COUNTER_LEFT, LINES_TOP) === lines &&
    counterReading(shot, COUNTER_LEFT, POINTS_TOP) === points
  );
}

// The top row of the yellow falling piece in the playfield, or null.
export function yellowPieceTop(shot) {
  let count = 0;
  let top = shot.height;
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < 600; ++x) {
      const [r, g, b] = at(shot, x, y);
      if (r > 150 && g > 150 && b < 140 && r - b > 60) {
        ++count;
        top = Math.min(top, y);
      }
    }
  }
  return count < 50 ? null : top;
}

// The leftmost column of the yellow piece, or null.
export function yellowPieceLeft(shot) {
  let left = null;
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < 600; ++x) {
      const [r, g, b] = at(shot, x, y);
      if (r > 150 && g > 150 && b < 140 && r - b > 60 && (left === null || x < left)) left = x;
    }
  }
  return yellowPieceTop(shot) === null ? null : left;
}

export function pauseBannerShown(shot) {
  return fraction(shot, RECTS.pauseBanner, isWhite) > 0.5;
}

export function questionBoxShown(shot) {
  return fraction(shot, RECTS.question, (p) => near(p, 0xd4d0c8, 6)) > 0.4;
}

// The preview spins with every tick: comparisons leave its view out.
function inPreview(x, y) {
  const { left, top, right, bottom } = RECTS.preview;
  return x >= left && x < right && y >= top && y < bottom;
}

// How two shots of the canvas differ: pixels of the side panel that differ at all, and pixels of
// the playfield off by more than a few levels.
export function compareShots(a, b) {
  let panelPixels = 0;
  let playfieldPixels = 0;
  for (let y = 0; y < 600; ++y) {
    for (let x = 0; x < 800; ++x) {
      if (inPreview(x, y)) continue;
      const p = at(a, x, y);
      const q = at(b, x, y);
      const most = Math.max(...p.map((value, k) => Math.abs(value - q[k])));
      if (x >= 600 && most > 0) ++panelPixels;
      if (x < 600 && most > 6) ++playfieldPixels;
    }
  }
  return { panelPixels, playfieldPixels };
}
