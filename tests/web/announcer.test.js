// What a screen reader hears from the page's live region, in Polish: a new game, rows cleared with
// the points they brought and a new level, a pause and the game going on, the end with its
// counters, and the close question with its answers; nothing for a piece locked. Rows are cleared
// by scripts the page plays, whose counters the simulator gives.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { closeContextsAfterEachTest, siteAndBrowserForEachFile, waitInPage } from './harness.js';
import { PAUSE, START, clickCanvas, openGame, skipIntro } from './game_page.js';

const SIMULATOR =
  process.env.QUADROP_SIM || new URL('../../build/quadrop-sim', import.meta.url).pathname;
const run = promisify(execFile);

const rig = siteAndBrowserForEachFile();
closeContextsAfterEachTest(rig);

// From now on every text the live region speaks goes to window.spoken, in order.
async function listen(page) {
  await page.evaluate(() => {
    window.spoken = [];
    const live = document.querySelector('[aria-live]');
    new MutationObserver(() => window.spoken.push(live.textContent)).observe(live, {
      childList: true,
      characterData: true,
      subtree: true,
    });
  });
}

function spoken(page) {
  return page.evaluate(() => window.spoken);
}

async function waitToHear(page, pattern, timeoutMs = 15000) {
  await waitInPage(page, `"${pattern.source}" spoken`, (source) =>
    window.spoken.some((text) => new RegExp(source).test(text)), pattern.source, timeoutMs);
}

test('a game played to its end with Down held is spoken twice: its start, and its end with the counters', async () => {
  const page = await openGame(rig.browser, rig.site, { seed: 9 });
  assert.equal(await page.locator('html').getAttribute('lang'), 'pl');
  assert.equal(await page.locator('[aria-live]').count(), 1);
  await skipIntro(page);
  await listen(page);
  await clickCanvas(page, START);
  await waitToHear(page, /^Nowa gra/);
  // Piece after piece locks in the middle of the well, scoring each time, and no row fills.
  await page.keyboard.down('ArrowDown');
  await waitToHear(page, /^Koniec gry/, 60000);
  await page.keyboard.up('ArrowDown');
  const points = await page.evaluate(() => window.Module._quadrop_panel_state(2));
  assert.ok(points > 50, `${points} points: few pieces locked`);
  assert.deepEqual(await spoken(page), ['Nowa gra. Poziom 1.', `Koniec gry. Poziom 1, linie 0, punkty ${points}.`]);
});

// A game whose bottom `rows` rows are full, the first piece dropped onto them with Down held,
// the counters printed every 100 ms for `seconds`.
function clearingScript(rows, seconds) {
  const lines = ['seed 5', 'wait 6070', 'click start'];
  for (let row = 18; row > 18 - rows; --row) lines.push(`row ${row} 1111111111`);
  lines.push('wait 100', 'press down');
  for (let k = 0; k < seconds * 10; ++k) lines.push('wait 100', 'print Lines Score Level');
  return `${lines.join('\n')}\n`;
}

// The counters as the simulator prints them for `script`: the first with rows cleared, and the
// points just before.
async function simulatedClear(script) {
  const folder = await mkdtemp(join(tmpdir(), 'quadrop-announcer-'));
  try {
    const file = join(folder, 'clear.sim');
    await writeFile(file, script);
    const { stdout } = await run(SIMULATOR, [file]);
    const values = stdout.trim().split('\n').map((line) => Number(line.split('=')[1]));
    for (let k = 3; k < values.length; k += 3) {
      const [lines, points, level] = values.slice(k, k + 3);
      if (lines > 0) return { lines, points, level, gained: points - values[k - 2] };
    }
    throw new Error(`no row cleared by the script:\n${stdout}`);
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}

const CLEARS = [
  { rows: 1, seconds: 5, said: (c) => `Usunięto 1 linię za ${c.gained} punktów. Poziom 1, linie 1, punkty ${c.points}.` },
  { rows: 2, seconds: 6, said: (c) => `Usunięto 2 linie za ${c.gained} punktów. Poziom 1, linie 2, punkty ${c.points}.` },
  {
    rows: 10,
    seconds: 14,
    said: (c) => `Usunięto 10 linii za ${c.gained} punktów. Nowy poziom: 2. Poziom 2, linie 10, punkty ${c.points}.`,
  },
];

for (const { rows, seconds, said } of CLEARS) {
  test(`${rows} full rows cleared are spoken once, with the points they brought${rows >= 10 ? ' and the new level' : ''}`, async () => {
    const script = clearingScript(rows, seconds);
    const cleared = await simulatedClear(script);
    assert.equal(cleared.lines, rows);
    const page = await openGame(rig.browser, rig.site);
    await listen(page);
    await page.setInputFiles('#recording-file', { name: 'clear.sim', mimeType: 'text/plain', buffer: Buffer.from(script) });
    await waitInPage(page, 'the end of the script', () => window.quadropStats()?.ended, undefined, 60000);
    assert.deepEqual(await spoken(page), ['Nowa gra. Poziom 1.', said(cleared)]);
  });
}

test('a pause, the game going on and the close question are spoken; the pause the question makes is not', async () => {
  const page = await openGame(rig.browser, rig.site);
  await skipIntro(page);
  await listen(page);
  await clickCanvas(page, START);
  await waitToHear(page, /^Nowa gra/);
  await clickCanvas(page, PAUSE);
  await waitToHear(page, /^Pauza\.$/);
  await clickCanvas(page, PAUSE);
  await waitToHear(page, /^Gra wznowiona\.$/);
  await page.getByRole('button', { name: 'Zamknij' }).click();
  await waitToHear(page, /^Czy chcesz/);
  await page.keyboard.press('Escape');
  await waitInPage(page, 'the game to end', () => window.quadropStats().ended, undefined, 10000);
  assert.deepEqual(await spoken(page), [
    'Nowa gra. Poziom 1.',
    'Pauza.',
    'Gra wznowiona.',
    'Czy chcesz teraz odwiedzić moją stronę internetową? Do wyboru: Tak (Enter) albo Nie (Esc).',
  ]);
});
