// The replay viewer's numbers (web/page/timeline.js): times as people read them, speeds, and where
// an outline's marks stand on the timeline.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { clockText, markPlaces, quartersOf, speedName, tenthOf } from '../../web/page/timeline.js';

const CLOCKS = [
  { ms: 0, text: '0:00' },
  { ms: 999, text: '0:00' },
  { ms: 12999, text: '0:12' },
  { ms: 185000, text: '3:05' },
  { ms: 3600000, text: '60:00' },
  { ms: -5, text: '0:00' },
  { ms: NaN, text: '0:00' },
];

for (const { ms, text } of CLOCKS) {
  test(`clockText(${ms}) is ${text}`, () => assert.equal(clockText(ms), text));
}

test('speeds: named, and factors taken only where the module has them', () => {
  assert.deepEqual([1, 2, 4, 8, 16, 32].map(speedName), ['¼×', '½×', '1×', '2×', '4×', '8×']);
  assert.deepEqual([0.25, 0.5, 1, 2, 4, 8].map(quartersOf), [1, 2, 4, 8, 16, 32]);
  assert.deepEqual([0, 3, 16, -1, NaN, '2', Infinity].map(quartersOf), [null, null, null, null, null, 8, null]);
  assert.equal(tenthOf(3, 20000), 6000);
});

const OUTLINES = [
  {
    what: 'each kind where it happens, labelled',
    outline: { length: 20000, marks: [[5000, 'rows'], [10000, 'level'], [15000, 'pause'], [20000, 'end']] },
    places: [
      { percent: 25, kind: 'rows', label: 'Usunięte rzędy (0:05)' },
      { percent: 50, kind: 'level', label: 'Nowy poziom (0:10)' },
      { percent: 75, kind: 'pause', label: 'Pauza (0:15)' },
      { percent: 100, kind: 'end', label: 'Koniec gry (0:20)' },
    ],
  },
  {
    what: 'marks of a kind close together are one; of other kinds, not',
    outline: { length: 100000, marks: [[1000, 'pause'], [1100, 'pause'], [1200, 'rows'], [1249, 'pause'], [1250, 'pause']] },
    places: [
      { percent: 1, kind: 'pause', label: 'Pauza (0:01)' },
      { percent: 1.2, kind: 'rows', label: 'Usunięte rzędy (0:01)' },
      { percent: 1.25, kind: 'pause', label: 'Pauza (0:01)' },
    ],
  },
  {
    what: 'an unknown kind left out, a mark past the end held at it',
    outline: { length: 1000, marks: [[500, 'bonus'], [2000, 'end']] },
    places: [{ percent: 100, kind: 'end', label: 'Koniec gry (0:02)' }],
  },
  {
    what: 'a recording of no length',
    outline: { length: 0, marks: [[0, 'end']] },
    places: [{ percent: 0, kind: 'end', label: 'Koniec gry (0:00)' }],
  },
];

for (const { what, outline, places } of OUTLINES) {
  test(`markPlaces: ${what}`, () => {
    const found = markPlaces(outline).map((place) => ({ ...place, percent: Math.round(place.percent * 1000) / 1000 }));
    assert.deepEqual(found, places);
  });
}

test('markPlaces: ten thousand pauses a tick apart are a few hundred marks at most', () => {
  const marks = Array.from({ length: 10000 }, (_, i) => [i * 10, 'pause']);
  const places = markPlaces({ length: 100000, marks });
  assert.ok(places.length <= 400, `${places.length} marks`);
  assert.ok(places.length >= 300, `${places.length} marks`);
});
