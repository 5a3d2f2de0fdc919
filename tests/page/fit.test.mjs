// The picture's size for a room, a screen's pixel ratio and the whole screen (web/page/fit.js).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { chooseSize, toWholePixel } from '../../web/page/fit.js';

const GAME = { gameWidth: 800, gameHeight: 600 };

const SIZES = [
  { what: 'room for 2 whole: 2, sharp', room: [1700, 1300], ratio: 1, size: [1600, 1200, true] },
  { what: 'room for 2.4 whole: 2, sharp', room: [1920, 1500], ratio: 1, size: [1600, 1200, true] },
  { what: 'room for 1.8: filled, smooth', room: [1920, 1080], ratio: 1, size: [1440, 1080, false] },
  { what: 'room for 1.17 on large pixels: 1, sharp', room: [1000, 700], ratio: 1, size: [800, 600, true] },
  { what: 'room for 1.17 on small pixels (ratio 2): filled', room: [500, 350], ratio: 2, size: [466.5, 349.875, false] },
  { what: 'ratio 1.25 with room for 1.46: 1 screen pixel each', room: [1000, 700], ratio: 1.25, size: [640, 480, true] },
  { what: 'ratio 2 with room for 2.33: 2 screen pixels each', room: [1000, 700], ratio: 2, size: [800, 600, true] },
  { what: 'less room than the game: shrunk, smooth', room: [500, 400], ratio: 1, size: [500, 375, false] },
  { what: 'the whole screen, room for 2.125: filled', room: [1700, 1300], ratio: 1, filling: true, size: [1700, 1275, false] },
  { what: 'the whole screen, room for exactly 2: sharp', room: [1600, 1250], ratio: 1, filling: true, size: [1600, 1200, true] },
  { what: 'the whole screen, room for 1.17 on large pixels: filled', room: [1000, 700], ratio: 1, filling: true, size: [933, 699.75, false] },
];

for (const { what, room, ratio, filling = false, size } of SIZES) {
  test(`chooseSize: ${what}`, () => {
    const chosen = chooseSize({ roomWidth: room[0], roomHeight: room[1], ratio, filling, ...GAME });
    assert.deepEqual(chosen, { width: size[0], height: size[1], sharp: size[2] });
  });
}

// A room that holds a whole factor exactly, at ratios where the room times the ratio comes out
// just below the factor in floating point (2 at 1.09 is 1.9999999999999998).
test('chooseSize: a whole factor that floating point rounds below is still whole', () => {
  for (const filling of [false, true]) {
    for (const [ratio, factor] of [[1.09, 2], [1.13, 3], [1.31, 2], [1.5, 2], [2.33, 3]]) {
      const room = (800 * factor) / ratio;
      const chosen = chooseSize({ roomWidth: room, roomHeight: room, ratio, filling, ...GAME });
      const where = `ratio ${ratio}, factor ${factor}${filling ? ', the whole screen' : ''}`;
      assert.equal(Math.round(chosen.width * ratio), 800 * factor, where);
      assert.equal(chosen.sharp, true, where);
    }
  }
});

const SHIFTS = [
  { left: 10, top: 20, ratio: 1, shift: null },
  { left: 10.25, top: 20, ratio: 1, shift: { dx: -0.25, dy: 0 } },
  { left: 10, top: 20.75, ratio: 1, shift: { dx: 0, dy: 0.25 } },
  { left: 10, top: 20, ratio: 1.5, shift: null },
  { left: 10.2, top: 4, ratio: 1.5, shift: { dx: -0.2, dy: 0 } },
];

for (const { left, top, ratio, shift } of SHIFTS) {
  test(`toWholePixel: a box at ${left}, ${top} at ratio ${ratio}`, () => {
    const moved = toWholePixel(left, top, ratio);
    if (shift === null) {
      assert.equal(moved, null);
      return;
    }
    assert.ok(moved !== null);
    assert.ok(Math.abs(moved.dx - shift.dx) < 1e-9 && Math.abs(moved.dy - shift.dy) < 1e-9, JSON.stringify(moved));
    // Moved, it starts on a whole screen pixel.
    for (const [at, by] of [[left, moved.dx], [top, moved.dy]]) {
      const device = (at + by) * ratio;
      assert.ok(Math.abs(device - Math.round(device)) < 1e-9, `${at} + ${by} at ${ratio}`);
    }
  });
}
