// The page and the simulator draw the same state the same way: after the intro (on the game's own
// timing), a click on START and the first piece, the page loses the focus, which pauses the game
// and holds that state still; with the same seed the canvas then shows what `quadrop-sim --seed N`
// draws of it. The side panel agrees to the pixel (its text comes from the desktop's fonts by way
// of the atlas); the views within the tolerance the desktop window is held to.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import {
  closeContextsAfterEachTest,
  decodePng,
  serveFolder,
  siteRoot,
  startBrowser,
  waitInPage,
} from './harness.js';
import { START, clickCanvas, openGame, waitForScreen } from './game_page.js';
import { followThePiece } from './page_driving.js';
import { compareShots } from './screen_reading.js';

const SIMULATOR =
  process.env.QUADROP_SIM || new URL('../../build/quadrop-sim', import.meta.url).pathname;
const SEED = 4242;
// The intro's length: the panel is up and the timers of play have settled.
const INTRO_MS = 6070;
// After START the first gravity tick, a second later, brings the first piece in at the top of the
// well; it stays there until the next, a second after that, and nothing else in the well moves
// meanwhile. The simulator loses the focus in between; the page as soon as it draws the piece.
const AFTER_START_MS = 1400;

let site;
let browser;
let scratch;

before(async () => {
  site = await serveFolder(siteRoot());
  browser = await startBrowser();
  scratch = await mkdtemp(join(tmpdir(), 'quadrop-web-'));
});

after(async () => {
  await browser?.close();
  await site?.close();
  if (scratch) await rm(scratch, { recursive: true, force: true });
});
closeContextsAfterEachTest(() => browser);

async function simulatorShot(page, script) {
  const scriptFile = join(scratch, 'state.sim');
  const png = join(scratch, 'state.png');
  await writeFile(scriptFile, `${script}screenshot state.png\n`);
  await promisify(execFile)(SIMULATOR, ['--seed', String(SEED), '--output-dir', scratch, scriptFile]);
  return decodePng(page, await readFile(png));
}

// Takes the focus away, through the page's own handler, in the turn of the game's loop that first
// draws the falling piece: whatever the page's timers and the machine's load, the game pauses with
// the piece where it came in.
async function loseFocusWhenThePieceComesIn(page) {
  await followThePiece(page);
  await page.evaluate(() => {
    window.piece.onFrame = (at) => {
      if (at === null) return;
      window.piece.done = true;
      document.hasFocus = () => false;
      window.dispatchEvent(new FocusEvent('blur'));
      window.focusTakenAway = true;
    };
  });
}

test('a started game looks the same on the page and in the simulator', async () => {
  const page = await openGame(browser, site, { seed: SEED });
  const expected = await simulatorShot(
    page,
    `wait ${INTRO_MS}\nclick start\nwait ${AFTER_START_MS}\nfocus off\nwait 100\n`,
  );
  assert.deepEqual([expected.width, expected.height], [800, 600]);

  await waitInPage(page, 'the end of the intro', () => window.quadropStats().introMs !== null);
  await loseFocusWhenThePieceComesIn(page);
  await clickCanvas(page, START);
  await waitInPage(page, 'the first piece to come in', () => window.focusTakenAway === true);
  let last = null;
  await waitForScreen(
    page,
    'the canvas to agree with the simulator',
    (shot) => {
      last = compareShots(shot, expected);
      return last.panelPixels === 0 && last.playfieldPixels < (600 * 600) / 500;
    },
    10000,
  ).catch((error) => {
    assert.fail(
      `${error.message}: last ${last?.panelPixels} panel pixels differed, ` +
        `${last?.playfieldPixels} playfield pixels by more than 6`,
    );
  });
});
