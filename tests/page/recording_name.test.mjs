// A saved recording's file name (web/page/recording_name.js): the moment of the save in local
// time, and the game's seed.
import { test } from 'node:test';
import assert from 'node:assert/strict';

// A zone far from UTC, where the local date and hour are not the world's.
process.env.TZ = 'Asia/Tokyo';
const { recordingName } = await import('../../web/page/recording_name.js');

const NAMES = [
  { what: 'a seeded game', script: 'seed 12345\nwait 100\n', at: Date.UTC(2024, 2, 4, 22, 8, 9), name: 'quadrop-2024-03-05-070809-12345.sim' },
  { what: 'the seed on a later line', script: '# recorded\nseed 7\n', at: Date.UTC(2024, 11, 31, 15, 0, 0), name: 'quadrop-2025-01-01-000000-7.sim' },
  { what: 'no seed', script: 'wait 100\n', at: Date.UTC(2024, 9, 10, 3, 4, 5), name: 'quadrop-2024-10-10-120405-bez-ziarna.sim' },
  { what: 'a seed line with more on it', script: 'seed 12 34\n', at: Date.UTC(2024, 9, 10, 3, 4, 5), name: 'quadrop-2024-10-10-120405-bez-ziarna.sim' },
];

for (const { what, script, at, name } of NAMES) {
  test(`recordingName: ${what}`, () => {
    assert.equal(recordingName(script, new Date(at)), name);
  });
}
