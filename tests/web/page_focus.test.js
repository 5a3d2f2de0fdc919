// The page's focus and visibility as the game meets them: the keys held when the keyboard goes to
// another window are let go (their keyup is heard there, not here), and a page hidden draws
// nothing until it is shown again, then draws all of its picture anew.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { siteAndBrowserForEachFile, waitInPage } from './harness.js';
import {
  START,
  canvasPixels,
  clickCanvas,
  openGame,
  skipIntro,
  stats,
  waitForCanvas,
} from './game_page.js';
import { compareShots, panelShown, yellowPieceTop } from './screen_reading.js';
import {
  closePagesAfterEachTest,
  countTurns,
  dispatchKeys,
  followThePiece,
  keysHandedToGame,
  recordKeysHandedToGame,
  setPageFocus,
  setPageHidden,
  startGame,
  waitForTurns,
} from './page_driving.js';

const rig = siteAndBrowserForEachFile();
closePagesAfterEachTest(rig);

async function firstPiece(page) {
  await startGame(page);
  return waitForCanvas(page, 'the first piece', (s) => yellowPieceTop(s) !== null);
}

// The piece comes in and Left goes down; once the held key has moved the piece, before the key
// comes up, the keyboard goes to another window, which hears the keyup. Both in the turns of the
// game's loop that draw those frames.
async function holdLeftThenLoseTheFocus(page) {
  await followThePiece(page);
  await page.evaluate(() => {
    let cameIn = null;
    window.piece.onFrame = (at) => {
      if (at === null) return;
      if (cameIn === null) {
        cameIn = at;
        document.getElementById('canvas').dispatchEvent(
          new KeyboardEvent('keydown', { code: 'ArrowLeft', bubbles: true, cancelable: true }),
        );
      } else if (at.left < cameIn.left) {
        window.piece.onFrame = null;
        document.hasFocus = () => false;
        window.dispatchEvent(new FocusEvent('blur'));
        window.piece.focusGone = true;
      }
    };
  });
}

// A key still held for the game would move the piece on while the game is paused (the keys are
// read then too) and as it resumes; it must stand still from the first frame of the pause until
// the game has resumed and let gravity take it a row down. (Checked no longer than that: the
// board's wobble, which turns the whole well, may begin soon after.)
test('an arrow held as the page loses the focus is let go: the piece stops, and a new press moves it', async () => {
  const page = await openGame(rig.browser, rig.site);
  await skipIntro(page);
  await countTurns(page);
  await holdLeftThenLoseTheFocus(page);
  await clickCanvas(page, START);
  await waitInPage(page, 'the piece moved by the held key', () => window.piece.focusGone);
  // The first frame of the pause, and the index of that frame in window.piece.seen.
  const paused = await waitInPage(page, 'the game paused', () => {
    const index = window.piece.seen.findIndex((at) => at?.paused);
    return index < 0 ? null : { ...window.piece.seen[index], index };
  });
  await waitForTurns(page, 50);
  await recordKeysHandedToGame(page);
  await setPageFocus(page, true);
  const seen = await waitInPage(
    page,
    'the game to resume, with a row of gravity',
    (paused) => {
      const since = window.piece.seen.slice(paused.index);
      const resumed = since.findIndex((at) => at !== null && !at.paused && at.top > paused.top);
      return resumed < 0 ? null : since.slice(0, resumed + 1);
    },
    paused,
  );
  await page.evaluate(() => {
    window.piece.done = true;
  });
  assert.deepEqual(
    seen.map((at) => at?.left),
    seen.map(() => paused.left),
    `the piece went on moving left from ${paused.left}: ${JSON.stringify(seen)}`,
  );
  // The key is up for the page as well: pressed again, it goes to the game.
  await dispatchKeys(page, [
    { type: 'keydown', code: 'ArrowLeft' },
    { type: 'keyup', code: 'ArrowLeft' },
  ]);
  assert.deepEqual(await keysHandedToGame(page), ['ArrowLeft down', 'ArrowLeft up']);
});

// What the canvas showed may be gone while the page was hidden (the browser may drop it): the
// canvas is wiped meanwhile, and the page shown again must draw it all, not only what changed.
async function wipeCanvas(page) {
  await page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl2');
    const framebuffer = gl.getParameter(gl.FRAMEBUFFER_BINDING);
    const scissor = gl.isEnabled(gl.SCISSOR_TEST);
    const clearColor = gl.getParameter(gl.COLOR_CLEAR_VALUE);
    const writeMask = gl.getParameter(gl.COLOR_WRITEMASK);
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    gl.disable(gl.SCISSOR_TEST);
    gl.colorMask(true, true, true, true);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
    if (scissor) gl.enable(gl.SCISSOR_TEST);
    gl.colorMask(...writeMask);
    gl.clearColor(...clearColor);
  });
}

test('a hidden page draws nothing, and shown again draws its whole picture', async () => {
  const page = await openGame(rig.browser, rig.site);
  // The next piece spins in the preview: the game has a frame to draw at every tick.
  await firstPiece(page);
  const before = await canvasPixels(page);
  await countTurns(page);
  await setPageHidden(page, true);
  const hiddenAt = (await stats(page)).frames;
  await waitForTurns(page, 30);
  assert.equal((await stats(page)).frames, hiddenAt, 'frames were drawn while the page was hidden');

  await wipeCanvas(page);
  assert.equal(panelShown(await canvasPixels(page)), false, 'the canvas was not wiped');
  await setPageHidden(page, false);
  let last = null;
  await waitForCanvas(page, 'the whole picture again', (s) => {
    last = compareShots(s, before);
    return panelShown(s) && last.panelPixels === 0 && yellowPieceTop(s) !== null;
  }).catch((error) => {
    assert.fail(`${error.message}: last ${last?.panelPixels} panel pixels differed`);
  });
});
