// The replay viewer's numbers: the speeds it plays at, times as people read them, and where the
// marks of a recording's outline stand along its timeline. Pure: Node imports it for its tests.

// The speeds, in quarters of real time, as the module takes them: ¼×, ½×, 1×, 2×, 4× and 8×.
export const SPEEDS = [1, 2, 4, 8, 16, 32];
// How far J and L move the replay.
export const JUMP_MS = 5000;

/** @type {Record<string, string>} */
const MARK_NAMES = {
  rows: 'Usunięte rzędy',
  level: 'Nowy poziom',
  pause: 'Pauza',
  end: 'Koniec gry',
};
// Marks of a kind closer than this share one place on the timeline (in hundredths of its length):
// a recording with thousands of pauses is still a handful of marks to draw.
const NEAREST_PERCENT = 0.25;

// "m:ss", whole seconds rounded down, hours as more minutes; 0:00 for what is no time.
/** @param {number} ms */
export function clockText(ms) {
  const seconds = Number.isFinite(ms) && ms > 0 ? Math.floor(ms / 1000) : 0;
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}

// A speed for people: "¼×" ... "8×".
/** @param {number} quarters */
export function speedName(quarters) {
  if (quarters === 1) return '¼×';
  if (quarters === 2) return '½×';
  return `${quarters / 4}×`;
}

// The quarters of a speed given as a factor of real time (0.25 ... 8); null for another.
/** @param {unknown} factor */
export function quartersOf(factor) {
  const quarters = Number(factor) * 4;
  return SPEEDS.includes(quarters) ? quarters : null;
}

// Where digit `digit` (0-9) takes a replay `length` ms long: that tenth of it.
/**
 * @param {number} digit
 * @param {number} length
 */
export function tenthOf(digit, length) {
  return (length * digit) / 10;
}

/**
 * @typedef {object} MarkPlace
 * @property {number} percent  of the timeline's length, from its start
 * @property {string} kind  rows, level, pause or end
 * @property {string} label  what happened and when, in Polish
 */

// The marks of an outline ({ length, marks: [[ms, kind], ...] }) as places on its timeline, in
// order; marks of a kind nearer each other than a quarter of a hundredth are one, the first of
// them. Marks of a kind the page does not know are left out.
/**
 * @param {{ length: number, marks: Array<[number, string]> }} outline
 * @returns {MarkPlace[]}
 */
export function markPlaces(outline) {
  const length = outline.length > 0 ? outline.length : 0;
  /** @type {Map<string, number>} */
  const lastOfKind = new Map();
  /** @type {MarkPlace[]} */
  const places = [];
  for (const [at, kind] of outline.marks) {
    if (!Object.hasOwn(MARK_NAMES, kind) || !Number.isFinite(at)) continue;
    const percent = length === 0 ? 0 : Math.min(100, Math.max(0, (at / length) * 100));
    const last = lastOfKind.get(kind);
    if (last !== undefined && percent - last < NEAREST_PERCENT) continue;
    lastOfKind.set(kind, percent);
    places.push({ percent, kind, label: `${MARK_NAMES[kind]} (${clockText(at)})` });
  }
  return places;
}
