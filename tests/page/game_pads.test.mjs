// The game pads' readings the page hands the game (web/page/game_pads.js): the standard layout's
// buttons as bits and the left stick, as the Gamepad API reports them; which arrows and buttons
// that makes is the game's reading (tests/shell/page_keys_test.cpp).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { padReadings } from '../../web/page/game_pads.js';

// A pad with the buttons of `pressed` down and its axes at `axes`.
function pad({ index = 0, pressed = [], axes = [0, 0, 0, 0], mapping = 'standard', connected = true } = {}) {
  const buttons = Array.from({ length: 17 }, (_, i) => ({ pressed: pressed.includes(i) }));
  return { index, connected, mapping, buttons, axes };
}
const bits = (...buttons) => buttons.reduce((mask, i) => mask | (1 << i), 0);

const READINGS = [
  { what: 'nothing pressed', pads: [pad()], read: [{ index: 0, pressed: 0, x: 0, y: 0 }] },
  { what: 'buttons as bits', pads: [pad({ pressed: [9, 14, 16] })], read: [{ index: 0, pressed: bits(9, 14, 16), x: 0, y: 0 }] },
  { what: 'the left stick only', pads: [pad({ axes: [-0.5, 0.75, 1, -1] })], read: [{ index: 0, pressed: 0, x: -0.5, y: 0.75 }] },
  { what: 'a pad of no known layout: its stick only', pads: [pad({ mapping: '', pressed: [14], axes: [1, 0] })], read: [{ index: 0, pressed: 0, x: 1, y: 0 }] },
  { what: 'a disconnected pad and empty slots', pads: [null, pad({ connected: false, pressed: [12] }), pad({ index: 2, pressed: [13] })], read: [{ index: 2, pressed: bits(13), x: 0, y: 0 }] },
  { what: 'a pad without axes', pads: [pad({ axes: [] })], read: [{ index: 0, pressed: 0, x: 0, y: 0 }] },
];

for (const { what, pads, read } of READINGS) {
  test(`padReadings: ${what}`, () => {
    assert.deepEqual(padReadings(pads, new Set()), read);
  });
}

test('a pad gone since the last reading reads nothing held, once', () => {
  const seen = new Set();
  padReadings([pad({ pressed: [14] }), pad({ index: 1, pressed: [9] })], seen);
  assert.deepEqual(padReadings([pad({ pressed: [14] })], seen), [
    { index: 0, pressed: bits(14), x: 0, y: 0 },
    { index: 1, pressed: 0, x: 0, y: 0 },
  ]);
  assert.deepEqual(padReadings([pad({ pressed: [14] })], seen), [{ index: 0, pressed: bits(14), x: 0, y: 0 }]);
});
