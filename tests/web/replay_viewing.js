// Recordings watched in the page, held against the simulator: a script cut at a moment and its
// picture there, what a script prints, and the page's viewer moved through window.quadropReplay.
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { decodePng, waitInPage } from './harness.js';

const SIMULATOR =
  process.env.QUADROP_SIM || new URL('../../build/quadrop-sim', import.meta.url).pathname;
const run = promisify(execFile);

export const WINDOW_RECORDING = new URL('fixtures/window-recording.sim', import.meta.url);

// A game with a row cleared (a flat I into row 18's gap, Down held), a pause and a game over (a
// block where the next piece comes in), with keys at odd moments; as the shell's seek tests have it.
export const CLEARING_GAME = [
  'seed 7', 'wait 6070', 'rand 0 1 1', 'click start', 'row 18 1111....11', 'wait 333', 'press down',
  'wait 2000', 'release down', 'wait 1517', 'click pause', 'wait 700', 'click pause', 'wait 41',
  'press left', 'wait 250', 'release left', 'wait 3000', 'row 2 ......1...', 'press down', 'wait 3000',
  'release down', 'wait 3000', 'print Lines Score Time', '',
].join('\n');

// The script's lines up to its time `ms`: a wait that goes past it is cut short there, and what
// comes after is left out.
export function cutAt(script, ms) {
  const cut = [];
  let elapsed = 0;
  for (const line of script.split('\n')) {
    const wait = /^wait (\d+)$/.exec(line);
    if (wait) {
      if (elapsed === ms) break;
      if (elapsed + Number(wait[1]) > ms) {
        cut.push(`wait ${ms - elapsed}`);
        break;
      }
      elapsed += Number(wait[1]);
    }
    cut.push(line);
  }
  return `${cut.join('\n')}\n`;
}

// What the simulator prints of `script`, and its error output.
export async function simulate(script) {
  const folder = await mkdtemp(join(tmpdir(), 'quadrop-viewer-'));
  try {
    const file = join(folder, 'script.sim');
    await writeFile(file, script);
    const { stdout, stderr } = await run(SIMULATOR, [file]).catch((error) => error);
    return { out: stdout, err: stderr };
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}

// The simulator's picture once `script` has run, decoded by the page's browser.
export async function simulatorPicture(page, script) {
  const folder = await mkdtemp(join(tmpdir(), 'quadrop-viewer-'));
  try {
    const file = join(folder, 'state.sim');
    await writeFile(file, `${script}screenshot state.png\n`);
    await run(SIMULATOR, ['--output-dir', folder, file]);
    return decodePng(page, await readFile(join(folder, 'state.png')));
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}

export function replayState(page) {
  return page.evaluate(() => window.quadropReplay.state());
}

// Hands `script` to the page's viewer and waits until it plays.
export async function openReplay(page, script) {
  await waitInPage(page, 'the module', () => window.Module?.calledRun === true);
  await page.evaluate((text) => window.quadropReplay.open(text), script);
  return waitInPage(page, 'the recording to play', () => window.quadropReplay.state());
}

// Seeks to `ms` and waits until the picture has caught up with it; resolves to the state.
export async function seekAndSettle(page, ms) {
  await page.evaluate((at) => window.quadropReplay.seek(at), ms);
  return waitInPage(page, `the replay at ${ms} ms`, (at) => {
    const state = window.quadropReplay.state();
    return !state.seeking && (state.at === at || state.ended) ? state : null;
  }, ms, 30000);
}

// Waits for the script to run to its end; resolves to what it printed.
export async function playedOutput(page) {
  await waitInPage(page, 'the end of the recording', () => window.quadropReplay.state()?.ended, undefined, 60000);
  return page.evaluate(() => ({ out: window.quadropReplayOutput(), err: window.quadropReplayErrors() }));
}
