// A game pad's reading from a Gamepad API snapshot (web/page/game_pads.js): the arrows the D-pad
// and the left stick hold, and START and PAUZA clicked once per press of Start and Back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readPads } from '../../web/page/game_pads.js';

// A pad of the standard layout with the buttons of `pressed` down and its axes at `axes`.
function pad({ index = 0, pressed = [], axes = [0, 0, 0, 0], mapping = 'standard', connected = true } = {}) {
  const buttons = Array.from({ length: 17 }, (_, i) => ({ pressed: pressed.includes(i) }));
  return { index, connected, mapping, buttons, axes };
}
const LEFT = 14;
const RIGHT = 15;
const UP = 12;
const DOWN = 13;
const START = 9;
const BACK = 8;

const HELD = [
  { what: 'nothing pressed', pads: [pad()], held: [] },
  { what: 'the D-pad', pads: [pad({ pressed: [LEFT, UP] })], held: ['ArrowLeft', 'ArrowUp'] },
  { what: 'the D-pad right and down', pads: [pad({ pressed: [RIGHT, DOWN] })], held: ['ArrowDown', 'ArrowRight'] },
  { what: 'the stick half-way left and down', pads: [pad({ axes: [-0.5, 0.5] })], held: ['ArrowDown', 'ArrowLeft'] },
  { what: 'the stick just short of half-way', pads: [pad({ axes: [0.49, -0.49] })], held: [] },
  { what: 'the stick right and up', pads: [pad({ axes: [0.9, -1] })], held: ['ArrowRight', 'ArrowUp'] },
  { what: 'the right stick only', pads: [pad({ axes: [0, 0, -1, 1] })], held: [] },
  { what: 'a pad of no known layout: its buttons mean nothing', pads: [pad({ mapping: '', pressed: [LEFT] })], held: [] },
  { what: 'a pad of no known layout: its stick still moves', pads: [pad({ mapping: '', axes: [1, 0] })], held: ['ArrowRight'] },
  { what: 'a disconnected pad', pads: [pad({ connected: false, pressed: [LEFT] })], held: [] },
  { what: 'empty slots', pads: [null, pad({ index: 1, pressed: [DOWN] }), null], held: ['ArrowDown'] },
  { what: 'two pads, each its arrow', pads: [pad({ pressed: [LEFT] }), pad({ index: 1, axes: [0, 1] })], held: ['ArrowDown', 'ArrowLeft'] },
];

for (const { what, pads, held } of HELD) {
  test(`readPads holds: ${what}`, () => {
    const read = readPads(pads, new Map());
    assert.deepEqual([...read.held].sort(), held);
    assert.deepEqual(read.clicks, []);
  });
}

test('Start and Back click START and PAUZA once per press, each pad on its own', () => {
  const before = new Map();
  const clicks = (pads) => readPads(pads, before).clicks;
  assert.deepEqual(clicks([pad({ pressed: [START] })]), ['start']);
  assert.deepEqual(clicks([pad({ pressed: [START] })]), [], 'held: no second click');
  assert.deepEqual(clicks([pad({ pressed: [START, BACK] })]), ['pause']);
  assert.deepEqual(clicks([pad({ pressed: [BACK] }), pad({ index: 1, pressed: [START] })]), ['start'], "the second pad's own press");
  assert.deepEqual(clicks([pad(), pad({ index: 1, pressed: [START] })]), []);
  assert.deepEqual(clicks([pad({ pressed: [START, BACK] }), pad({ index: 1 })]), ['start', 'pause'], 'let go and pressed again');
});

test('a pad of no known layout clicks nothing', () => {
  assert.deepEqual(readPads([pad({ mapping: '', pressed: [START, BACK] })], new Map()).clicks, []);
});
