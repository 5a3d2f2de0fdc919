// Where the tests click and look in the game's 800 x 600 client area: the table the C++ tests
// read too (tests/support/client_points.json).
import { readFileSync } from 'node:fs';

const table = JSON.parse(readFileSync(new URL('../support/client_points.json', import.meta.url), 'utf8'));

const point = ([x, y]) => ({ x, y });
const rect = ([left, top, right, bottom]) => ({ left, top, right, bottom });

export const POINTS = Object.fromEntries(Object.entries(table.points).map(([name, p]) => [name, point(p)]));
export const COUNTERS = table.counters;
export const RECTS = Object.fromEntries(Object.entries(table.rects).map(([name, r]) => [name, rect(r)]));
