// The page's focus and visibility as the game meets them: the keys held when the keyboard goes to
// another window are let go (their keyup is heard there, not here), and a page hidden draws
// nothing until it is shown again, then draws all of its picture anew.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { siteAndBrowserForEachFile } from './harness.js';
import { canvasPixels, openGame, stats, waitForCanvas } from './game_page.js';
import {
  compareShots,
  panelShown,
  pauseBannerShown,
  yellowPieceLeft,
  yellowPieceTop,
} from './screen_reading.js';
import {
  closePagesAfterEachTest,
  countTurns,
  dispatchKeys,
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

test('an arrow held as the page loses the focus is let go: the piece stops, and a new press moves it', async () => {
  const page = await openGame(rig.browser, rig.site);
  await firstPiece(page);
  // Left goes down; before it comes up, the keyboard goes to another window, which hears the keyup.
  await dispatchKeys(page, [{ type: 'keydown', code: 'ArrowLeft' }]);
  await setPageFocus(page, false);
  await waitForCanvas(page, 'the game paused', pauseBannerShown);
  await setPageFocus(page, true);
  const resumed = await waitForCanvas(page, 'the game resumed', (s) => !pauseBannerShown(s));
  const left = yellowPieceLeft(resumed);
  // Gravity moves the piece a row a second; meanwhile nothing moved it sideways.
  const fallen = await waitForCanvas(page, 'the piece to fall a row', (s) => {
    const top = yellowPieceTop(s);
    return top !== null && top > yellowPieceTop(resumed);
  });
  assert.equal(yellowPieceLeft(fallen), left, 'the piece went on moving left');
  // The key is up for the page as well: pressed again, it moves the piece.
  await dispatchKeys(page, [{ type: 'keydown', code: 'ArrowLeft' }]);
  await waitForCanvas(page, 'the piece to move left', (s) => {
    const now = yellowPieceLeft(s);
    return now !== null && now < left;
  });
  await dispatchKeys(page, [{ type: 'keyup', code: 'ArrowLeft' }]);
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
  }).catch((error) => assert.fail(`${error.message}: last ${last?.panelPixels} panel pixels differed`));
});
