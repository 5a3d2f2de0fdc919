// The game in the browser as a player meets it: the intro, a game started and played with the
// keys, the pause, the focus, the close control, and a WebGL context taken away and given back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { closeContextsAfterEachTest, siteAndBrowserForEachFile, waitInPage } from './harness.js';
import {
  LINK,
  PAUSE,
  START,
  canvasPixels,
  clickCanvas,
  focusAnotherTab,
  moveOnCanvas,
  openGame,
  recordOpenedWindows,
  shot,
  skipIntro,
  stats,
  waitForScreen,
} from './game_page.js';
import {
  countersRead,
  introSplashShown,
  panelShown,
  pauseBannerShown,
  questionBoxShown,
  yellowPieceLeft,
  yellowPieceTop,
} from './screen_reading.js';

const rig = siteAndBrowserForEachFile();
closeContextsAfterEachTest(rig);

async function startGame(page) {
  await skipIntro(page);
  await clickCanvas(page, START);
  await waitForScreen(page, 'the counters of a new game', (s) => countersRead(s, '1', '0', '0'));
}

test('the page is titled and framed like the game window', async () => {
  const page = await openGame(rig.browser, rig.site);
  assert.equal(await page.title(), 'Quadrop beta 1');
  assert.equal(await page.locator('#caption').textContent(), 'Quadrop beta 1');
  const box = await page.locator('#canvas').boundingBox();
  assert.deepEqual([box.width, box.height], [800, 600], 'the canvas at 1:1 in a large window');
});

test('in a small window the canvas is scaled down whole, and clicks still find the buttons', async () => {
  const page = await openGame(rig.browser, rig.site, { width: 500, height: 420 });
  const box = await page.locator('#canvas').boundingBox();
  assert.ok(box.width < 500 && box.height < 420, `${box.width} x ${box.height} does not fit`);
  assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `${box.width} x ${box.height}`);
  await page.keyboard.down('ArrowLeft');
  await waitInPage(page, 'the intro to be skipped', () => window.quadropStats().introMs !== null);
  await page.keyboard.up('ArrowLeft');
  await clickCanvas(page, START);
  const deadline = Date.now() + 10000;
  while (!countersRead(await canvasPixels(page), '1', '0', '0')) {
    assert.ok(Date.now() < deadline, 'START did not start a game');
  }
});

test('the web address shows a hand and opens in a new tab that cannot reach back', async () => {
  const page = await openGame(rig.browser, rig.site);
  await skipIntro(page);
  await recordOpenedWindows(page);
  await moveOnCanvas(page, LINK);
  await waitInPage(page, 'the hand over the link', () =>
    document.getElementById('canvas').classList.contains('over-link'),
  );
  await clickCanvas(page, LINK);
  const opened = await waitInPage(page, 'the link to open', () => window.openedWindows[0]);
  assert.deepEqual(opened, ['https://norvik.example.org', '_blank', 'noopener,noreferrer']);
  await moveOnCanvas(page, START);
  await waitInPage(page, 'the arrow again', () =>
    !document.getElementById('canvas').classList.contains('over-link'),
  );
});

test('the intro plays, and an arrow key skips it', async () => {
  const page = await openGame(rig.browser, rig.site);
  await waitForScreen(page, 'a splash of the intro', introSplashShown);
  assert.equal((await stats(page)).introMs, null, 'the intro is still running');
  await page.keyboard.down('ArrowRight');
  await waitForScreen(page, 'the panel after the key', panelShown, 3000);
  await page.keyboard.up('ArrowRight');
  const { introTicks } = await waitInPage(page, 'the intro to be over', () => {
    const s = window.quadropStats();
    return s.introMs !== null ? s : null;
  });
  // The whole intro is 607 frames of its timer; skipped, it ends sooner, however fast the machine.
  assert.ok(introTicks < 607, `the intro ran ${introTicks} frames, its whole length`);
  assert.ok(countersRead(await shot(page), '-', '-', '-'));
});

test('START brings a piece that the arrow keys move', async () => {
  const page = await openGame(rig.browser, rig.site);
  await startGame(page);
  const first = await waitForScreen(page, 'the first piece', (s) => yellowPieceTop(s) !== null);
  const top = yellowPieceTop(first);
  assert.ok(top < 150, `the piece comes in at the top, not at ${top}`);
  // Left moves it sideways at once; Down drops it a row about every 100 ms, far faster than
  // gravity's row a second.
  const left = yellowPieceLeft(first);
  await page.keyboard.down('ArrowLeft');
  await waitForScreen(page, 'the piece moved left', (s) => {
    const now = yellowPieceLeft(s);
    return now !== null && now < left;
  });
  await page.keyboard.up('ArrowLeft');
  await page.keyboard.down('ArrowDown');
  await waitForScreen(
    page,
    'the piece dropped',
    (s) => {
      const now = yellowPieceTop(s);
      return now !== null && now >= top + 100;
    },
    3000,
  );
  await page.keyboard.up('ArrowDown');
});

test('PAUZA shows the banner, and Alt+P takes it away', async () => {
  const page = await openGame(rig.browser, rig.site);
  await startGame(page);
  await clickCanvas(page, PAUSE);
  await waitForScreen(page, 'the pause banner', pauseBannerShown);
  await page.keyboard.press('Alt+KeyP');
  await waitForScreen(page, 'the banner gone', (s) => !pauseBannerShown(s));
  // The keys that play are the game's: the browser does nothing of its own with them (the page
  // would scroll, Alt would open a menu); a key the game does not use stays the browser's.
  const prevented = await page.evaluate(() => {
    const seen = {};
    const note = (event) => { seen[event.code] = event.defaultPrevented; };
    window.addEventListener('keydown', note);
    for (const code of ['ArrowDown', 'ArrowUp', 'Space', 'Tab', 'KeyP', 'F5']) {
      const key = { ArrowDown: 'ArrowDown', ArrowUp: 'ArrowUp', Space: ' ', Tab: 'Tab', KeyP: 'p', F5: 'F5' }[code];
      document.getElementById('canvas').dispatchEvent(
        new KeyboardEvent('keydown', { code, key, altKey: code === 'KeyP', bubbles: true, cancelable: true }));
      document.getElementById('canvas').dispatchEvent(
        new KeyboardEvent('keyup', { code, key, bubbles: true, cancelable: true }));
    }
    window.removeEventListener('keydown', note);
    return seen;
  });
  assert.deepEqual(prevented, { ArrowDown: true, ArrowUp: true, Space: true, Tab: true, KeyP: true, F5: false });
});

test('a page that loses the focus pauses, and resumes when it has it again', async () => {
  const page = await openGame(rig.browser, rig.site);
  await startGame(page);
  assert.ok(!pauseBannerShown(await shot(page)));
  await focusAnotherTab(page);
  await waitForScreen(page, 'the pause banner', pauseBannerShown);
  await page.bringToFront();
  await waitForScreen(page, 'the banner gone', (s) => !pauseBannerShown(s));
});

test('the close button asks the question, and Esc ends the game', async () => {
  const page = await openGame(rig.browser, rig.site);
  await skipIntro(page);
  await page.getByRole('button', { name: 'Zamknij' }).click();
  await waitForScreen(page, 'the close question', questionBoxShown);
  // It waits for an answer, which Esc gives (No) with the focus where the click left it.
  assert.equal((await stats(page)).ended, false);
  await page.keyboard.press('Escape');
  await waitInPage(page, 'the game to end', () => window.quadropStats().ended, undefined, 10000);
  await page.locator('#ended').waitFor({ state: 'visible' });
  assert.match(await page.locator('#ended').textContent(), /zakończył/);
  // The page offers to start again.
  await page.getByRole('button', { name: 'Uruchom ponownie' }).click();
  await waitInPage(page, 'the game to start again', () => {
    const s = window.quadropStats?.();
    return s && !s.ended && s.frames > 0;
  });
});

test('a WebGL context taken away mid-game is survived: the game goes on and is drawn again', async () => {
  const page = await openGame(rig.browser, rig.site);
  await startGame(page);
  const before = await waitForScreen(page, 'the first piece', (s) => yellowPieceTop(s) !== null);
  await page.evaluate(() => {
    const context = document.getElementById('canvas').getContext('webgl2');
    window.loseContext = context.getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await waitInPage(page, 'the context to be lost', () =>
    document.getElementById('canvas').getContext('webgl2').isContextLost(),
  );
  const lostFrames = (await stats(page)).frames;
  // Gravity goes on meanwhile, a row a second: two and a half seconds of it.
  const lostAt = await page.evaluate(() => performance.now());
  await waitInPage(page, 'time to pass', (t) => performance.now() > t + 2500, lostAt);
  await page.evaluate(() => window.loseContext.restoreContext());
  const after = await waitForScreen(page, 'the game drawn again', (s) => {
    const top = yellowPieceTop(s);
    return panelShown(s) && top !== null && top > yellowPieceTop(before);
  });
  assert.ok(countersRead(after, '1', '0', '0'));
  assert.ok((await stats(page)).frames > lostFrames);
  assert.deepEqual(
    page.log.filter((line) => line.startsWith('exception')),
    [],
    'the page threw nothing',
  );
});
