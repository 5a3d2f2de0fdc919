// Recordings in the page, held against the simulator both ways: a game played in the page with
// the keyboard, touch and the mouse is saved as a script that the simulator replays with every
// `#>` line matching; a script played in the page (?replay=, or a file dropped on it) prints what
// the simulator prints of it, whatever the keyboard does meanwhile.
import { afterEach, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { siteAndBrowserForEachFile, waitInPage } from './harness.js';
import { PAUSE, START, canvasPixels, clickCanvas, pagePoint, waitForCanvas } from './game_page.js';
import { panelShown, yellowPieceTop } from './screen_reading.js';

const SIMULATOR =
  process.env.QUADROP_SIM || new URL('../../build/quadrop-sim', import.meta.url).pathname;
// The shared acceptance runs' checker, where the checkout has it beside it.
const SHARED_CHECK = new URL('../../../shared/acceptance/check', import.meta.url).pathname;
const WINDOW_RECORDING = new URL('fixtures/window-recording.sim', import.meta.url);
const TABLET = { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1, hasTouch: true };

const rig = siteAndBrowserForEachFile();
const run = promisify(execFile);

// Every page a test opens is closed after it, however it ended.
const opened = [];
afterEach(async () => {
  for (const context of opened.splice(0)) await context.close();
});

async function simulate(script) {
  const folder = await mkdtemp(join(tmpdir(), 'quadrop-recording-'));
  try {
    const file = join(folder, 'script.sim');
    await writeFile(file, script);
    const { stdout } = await run(SIMULATOR, [file]);
    return stdout;
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}

// The `#> ` lines of a script: what a run of it must print.
function expectedLines(script) {
  return script
    .split('\n')
    .filter((line) => line.startsWith('#> '))
    .map((line) => `${line.slice(3)}\n`)
    .join('');
}

// Opens the page on `device`; `scripts` are served under the site's replays/ folder by name.
async function openOn(device, query = '', scripts = {}) {
  const context = await rig.browser.newContext(device);
  opened.push(context);
  const page = await context.newPage();
  page.log = [];
  page.on('console', (message) => page.log.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => page.log.push(`exception: ${error.message}`));
  // Scripts to play come from the page's own site: the test serves them under /replays/.
  await context.route(`${rig.site.url}replays/**`, (route) => {
    const script = scripts[new URL(route.request().url()).pathname.replace('/replays/', '')];
    route.fulfill(script === undefined ? { status: 404 } : { status: 200, body: script });
  });
  await page.goto(`${rig.site.url}index.html${query}`);
  return page;
}

async function centreOf(page, name) {
  const box = await page.getByRole('button', { name, exact: true }).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// Holds the page until the script it plays has ended (its last picture kept); returns what it
// printed.
async function replayOutput(page) {
  await waitInPage(page, 'the end of the script', () => window.quadropStats()?.ended, undefined, 60000);
  return page.evaluate(() => ({ out: window.quadropReplayOutput(), err: window.quadropReplayErrors() }));
}

// How many times the recording has `line` so far: the game writes a key into it when its key
// poll sees the key change, and a click when it takes the click.
function timesRecorded(page, line) {
  return page.evaluate((line) => window.quadropRecording().split('\n').filter((l) => l === line).length, line);
}

// Does `act`, then waits until the game has recorded `line` once more.
async function andRecorded(page, line, act) {
  const before = await timesRecorded(page, line);
  await act();
  await waitInPage(page, `"${line}" in the recording`, ({ line, before }) =>
    window.quadropRecording().split('\n').filter((l) => l === line).length > before, { line, before });
}

test('a game played by keys, touch and clicks is saved as a script the simulator replays exactly', async (t) => {
  const page = await openOn(TABLET, '?seed=31');
  await waitInPage(page, 'the game to start', () => window.quadropStats?.()?.frames > 0);
  // The intro skipped by a tap, a game started by a click.
  const canvas = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(canvas.x + 300, canvas.y + 300);
  await waitForCanvas(page, 'the intro skipped', panelShown, 5000);
  await andRecorded(page, 'click start', () => clickCanvas(page, START));
  await waitForCanvas(page, 'the first piece', (s) => yellowPieceTop(s) !== null);
  // Keys, then the touch controls, then the pause button twice; each let go once the game has
  // seen it pressed.
  await andRecorded(page, 'press left', () => page.keyboard.down('ArrowLeft'));
  await andRecorded(page, 'release left', () => page.keyboard.up('ArrowLeft'));
  const turn = await centreOf(page, 'Turn');
  await andRecorded(page, 'release up', () => page.touchscreen.tap(turn.x, turn.y));
  const right = await centreOf(page, 'Right');
  await andRecorded(page, 'release right', () => page.touchscreen.tap(right.x, right.y));
  await andRecorded(page, 'press down', () => page.keyboard.down('ArrowDown'));
  const top = yellowPieceTop(await canvasPixels(page));
  await waitForCanvas(page, 'the piece dropping under Down', (s) => yellowPieceTop(s) === null || yellowPieceTop(s) > top);
  await andRecorded(page, 'release down', () => page.keyboard.up('ArrowDown'));
  // The canvas's PAUZA tapped (a mouse click so soon after a touch would be taken for the
  // browser's copy of the touch, and ignored).
  const pause = await pagePoint(page, PAUSE);
  await andRecorded(page, 'click pause', () => page.touchscreen.tap(pause.x, pause.y));
  await andRecorded(page, 'click pause', () => page.touchscreen.tap(pause.x, pause.y));

  const recording = await page.evaluate(() => window.quadropRecording());
  assert.match(recording, /^seed 31$/m);
  assert.match(recording, /^print Time /m);
  assert.match(recording, /^#> Board\.Row18=/m);

  const folder = await mkdtemp(join(tmpdir(), 'quadrop-recording-'));
  try {
    const file = join(folder, 'page.sim');
    await writeFile(file, recording);
    const { stdout } = await run(SIMULATOR, [file]);
    assert.equal(stdout, expectedLines(recording));
    await t.test('the shared acceptance checker passes it', async (t) => {
      if (!existsSync(SHARED_CHECK)) {
        t.skip(`no shared acceptance checker at ${SHARED_CHECK}`);
        return;
      }
      const checked = await run(SHARED_CHECK, ['-s', SIMULATOR, file]).catch((error) => error);
      assert.match(checked.stdout ?? '', /^1 passed, 0 failed$/m, `${checked.stdout}${checked.stderr}`);
    });
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
});

// Saves at two moments of one game, in Warsaw's time: the second half an hour into New Year's Day
// there, still 2024 on the world's clock.
const SAVES = [
  { at: '2024-03-05T06:08:09Z', name: 'quadrop-2024-03-05-070809-4321.sim' },
  { at: '2024-12-31T23:30:05Z', name: 'quadrop-2025-01-01-003005-4321.sim' },
];

test('the saved recording is a download named by the local date and time of the save, and the seed', async () => {
  const page = await openOn({ ...TABLET, timezoneId: 'Europe/Warsaw' }, '?seed=4321');
  await waitInPage(page, 'the game to start', () => window.quadropStats?.()?.frames > 0);
  for (const { at, name } of SAVES) {
    await page.clock.setFixedTime(new Date(at));
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('button', { name: 'Zapisz nagranie' }).click(),
    ]);
    assert.equal(download.suggestedFilename(), name);
    const saved = await readFile(await download.path(), 'utf8');
    assert.match(saved, /^seed 4321\n/);
    assert.match(saved, /^#> Time=/m);
  }
});

const PLAYED = [
  'seed 5',
  'wait 700',
  'press left',
  'wait 30',
  'release left',
  'wait 2600',
  'click start',
  'wait 1100',
  'press right',
  'wait 120',
  'release right',
  'press up',
  'wait 40',
  'release up',
  'wait 300',
  'print PieceCol PieceRotation Score Time',
  'click link',
  'print OpenedUrl',
  'close',
  'wait 100',
  'print Question',
  'answer no',
  'wait 100',
  'print Board.Row1 Ended',
  '',
].join('\n');

test('?replay= plays a script as the simulator runs it, deaf to the keyboard', async () => {
  const page = await openOn({ viewport: { width: 1024, height: 768 } }, '?replay=replays/played.sim', {
    'played.sim': PLAYED,
  });
  await waitInPage(page, 'the script to start', () => window.quadropReplayOutput?.() !== null);
  // Keys the player presses reach nothing while the script plays.
  for (let k = 0; k < 5; ++k) {
    await page.keyboard.down('ArrowDown');
    await page.waitForTimeout(100);
    await page.keyboard.up('ArrowDown');
  }
  await page.mouse.click(10, 10);
  const played = await replayOutput(page);
  assert.equal(played.err, '');
  assert.equal(played.out, await simulate(PLAYED));
  assert.match(played.out, /^OpenedUrl=\S+/m);
  // The end is said beside the last picture, which stays.
  await page.locator('#viewer-end').waitFor({ state: 'visible' });
  assert.match(await page.locator('#viewer-end').innerText(), /Nagranie zostało odtworzone do końca/);
  assert.ok(await page.locator('#canvas').isVisible());
});

test("a recording from the game's window plays in the page as in the simulator", async () => {
  const recording = await readFile(WINDOW_RECORDING, 'utf8');
  const page = await openOn({ viewport: { width: 1024, height: 768 } });
  await waitInPage(page, 'the game to start', () => window.quadropStats?.()?.frames > 0);
  // Dropped on the page as a file.
  const dropped = await page.evaluateHandle((text) => {
    const data = new DataTransfer();
    data.items.add(new File([text], 'window.sim', { type: 'text/plain' }));
    return data;
  }, recording);
  await page.dispatchEvent('#window', 'drop', { dataTransfer: dropped });
  const played = await replayOutput(page);
  assert.equal(played.err, '');
  assert.equal(played.out, expectedLines(recording));
  assert.equal(played.out, await simulate(recording));
});

// A command the game cannot follow, and a screenshot, which needs a folder to write into that the
// page has not: the page opens no file at all.
const FAILING = [
  { command: 'answer yes', error: 'line 3: no question is open' },
  { command: 'screenshot shot.png', error: 'line 3: screenshot: this build cannot draw' },
];

for (const { command, error } of FAILING) {
  test(`a script with an error stops there, the error shown as the script layer words it: ${command}`, async () => {
    const script = `wait 200\nprint Time\n${command}\nprint Time\n`;
    const page = await openOn({ viewport: { width: 1024, height: 768 } });
    await waitInPage(page, 'the game to start', () => window.quadropStats?.()?.frames > 0);
    await page.setInputFiles('#recording-file', { name: 'bad.sim', mimeType: 'text/plain', buffer: Buffer.from(script) });
    const played = await replayOutput(page);
    assert.deepEqual(played, { out: 'Time=200\n', err: `${error}\n` });
    await page.locator('#viewer-end').waitFor({ state: 'visible' });
    assert.ok((await page.locator('#viewer-end').innerText()).includes(error));
    assert.ok(await page.locator('#canvas').isVisible());
  });
}
