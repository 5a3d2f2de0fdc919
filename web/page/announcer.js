// For screen readers: what happens in the game, when it happens: a new game, rows cleared (with
// the points they brought) and a new level, a pause and the game going on, the end with its
// counters, the close question with its answers. A piece locked, which scores a little every few
// seconds, is not news.
import { panelShown, panelState } from './bridge.js';
import { byId } from './dom.js';

/** @typedef {'level' | 'lines' | 'points' | 'gameOver' | 'paused' | 'questionOpen'} Watched */
/** @typedef {Record<Watched, number>} Panel */

/** @type {Watched[]} */
const WATCHED = ['level', 'lines', 'points', 'gameOver', 'paused', 'questionOpen'];
/** @type {Panel} */
let seen = { level: -1, lines: -1, points: -1, gameOver: -1, paused: -1, questionOpen: -1 };
// The question was answered: the game is on its way out, pausing and resuming as it goes.
let closing = false;

// "1 linię", "2 linie", "5 linii": a count with its noun as Polish has it after a verb.
/**
 * @param {number} count
 * @param {[string, string, string]} forms  for one, a few, many
 */
function counted(count, [one, few, many]) {
  const units = count % 10;
  const tens = count % 100;
  const noun = count === 1 ? one : units >= 2 && units <= 4 && (tens < 12 || tens > 14) ? few : many;
  return `${count} ${noun}`;
}

// What is news between the panel as it was and as it is.
/**
 * @param {Panel} before
 * @param {Panel} now
 * @param {() => string} asked  the close question's text
 */
function newsOf(before, now, asked) {
  const news = [];
  const counters = `Poziom ${now.level}, linie ${now.lines}, punkty ${now.points}.`;
  if (now.level < 0) {
    // The intro, or the game's end: no counters to speak of.
  } else if (before.level < 0 || now.lines < before.lines || now.points < before.points) {
    news.push(`Nowa gra. Poziom ${now.level}.`);
  } else {
    if (now.lines > before.lines) {
      const rows = counted(now.lines - before.lines, ['linię', 'linie', 'linii']);
      const points = counted(now.points - before.points, ['punkt', 'punkty', 'punktów']);
      news.push(`Usunięto ${rows} za ${points}.`);
    }
    if (now.level > before.level) news.push(`Nowy poziom: ${now.level}.`);
    if (now.lines > before.lines) news.push(counters);
    // The question pauses the game while it is open: it is news enough itself.
    const asking = now.questionOpen === 1 || before.questionOpen === 1 || closing;
    if (now.paused !== before.paused && !asking) news.push(now.paused ? 'Pauza.' : 'Gra wznowiona.');
    if (now.gameOver === 1 && before.gameOver !== 1) news.push(`Koniec gry. ${counters}`);
  }
  if (now.questionOpen === 1 && before.questionOpen !== 1) {
    news.push(`${asked()} Do wyboru: Tak (Enter) albo Nie (Esc).`);
  }
  return news;
}

// Says what is news since the last turn.
export function announceEvents() {
  if (!panelShown()) return;
  const now = /** @type {Panel} */ ({});
  for (const what of WATCHED) now[what] = panelState(what);
  const before = seen;
  seen = now;
  if (before.questionOpen === 1 && now.questionOpen !== 1) closing = true;
  const news = newsOf(before, now, () => byId('question-text', HTMLElement).textContent ?? '');
  if (news.length) byId('announcer', HTMLElement).textContent = news.join(' ');
}
