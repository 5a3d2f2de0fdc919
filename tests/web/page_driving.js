// The page driven through its own handlers where the browser cannot be made to do it for real:
// headless Chromium shows every page all the time, and Playwright's keyboard remembers the keys it
// holds, so a key let go in another window cannot be staged with it. And what the page hands the
// game, read where page.js calls the module.
import { closeContextsAfterEachTest, waitInPage } from './harness.js';
import { START, clickCanvas, skipIntro, waitForCanvas } from './game_page.js';
import { countersRead } from './screen_reading.js';

// The panel's buttons: their top left corners in canvas pixels.
export const START_BUTTON = { left: 616, top: 544 };
export const PAUSE_BUTTON = { left: 728, top: 544 };

// Closes the pages a test opened in the rig's browser once it is over, passed or failed.
export const closePagesAfterEachTest = closeContextsAfterEachTest;

// Fingers on the screen at page coordinates, each held until lifted (several at once), as the
// browser's own touch events.
export async function fingers(page) {
  const session = await page.context().newCDPSession(page);
  const down = new Map();
  const send = (type) =>
    session.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: [...down].map(([id, at]) => ({ id, x: at.x, y: at.y })),
    });
  return {
    async press(id, at) {
      down.set(id, at);
      await send('touchStart');
    },
    async lift(id) {
      down.delete(id);
      await send('touchEnd');
    },
  };
}

export async function startGame(page) {
  await skipIntro(page);
  await clickCanvas(page, START);
  await waitForCanvas(page, 'the counters of a new game', (s) => countersRead(s, '1', '0', '0'));
}

// The window gains or loses the keyboard: document.hasFocus() says so from now on, and the window
// hears the event.
export async function setPageFocus(page, focused) {
  await page.evaluate((focused) => {
    document.hasFocus = () => focused;
    window.dispatchEvent(new FocusEvent(focused ? 'focus' : 'blur'));
  }, focused);
}

// The page is hidden (another tab in front, the window minimised) or shown again.
export async function setPageHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, 'visibilityState', {
      configurable: true,
      get: () => (hidden ? 'hidden' : 'visible'),
    });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Key events as the page hears them from the keyboard, in order, on the canvas; resolves to
// whether the page kept each from the browser (defaultPrevented).
export function dispatchKeys(page, events) {
  return page.evaluate((events) => {
    const canvas = document.getElementById('canvas');
    return events.map(({ type, code, ...modifiers }) => {
      const init = { code, bubbles: true, cancelable: true, ...modifiers };
      const event = new KeyboardEvent(type, init);
      canvas.dispatchEvent(event);
      return event.defaultPrevented;
    });
  }, events);
}

// From now on the keys the page hands the game are kept in window.handedKeys, as "code down" and
// "code up".
export async function recordKeysHandedToGame(page) {
  await page.evaluate(() => {
    window.handedKeys = [];
    const ccall = Module.ccall;
    Module.ccall = (name, returns, types, args) => {
      // Keys by their code; the on-screen pad's arrows as "touch <arrow>".
      if (name === 'quadrop_key') window.handedKeys.push(`${args[0]} ${args[1] ? 'down' : 'up'}`);
      if (name === 'quadrop_touch_arrow') window.handedKeys.push(`touch ${args[0]} ${args[1] ? 'down' : 'up'}`);
      return ccall(name, returns, types, args);
    };
  });
}

export function keysHandedToGame(page) {
  return page.evaluate(() => window.handedKeys.splice(0));
}

// Counts the turns of the game's loop the page's timer wakes (window.turns), from now on.
export async function countTurns(page) {
  await page.evaluate(() => {
    if (window.turns !== undefined) return;
    window.turns = 0;
    const turn = Module._quadrop_turn;
    Module._quadrop_turn = () => {
      turn();
      window.turns += 1;
    };
  });
}

// Waits until the loop has taken `count` more turns: the game's timers have ticked meanwhile.
export async function waitForTurns(page, count) {
  const from = await page.evaluate(() => window.turns);
  await waitInPage(page, `${count} turns of the loop`, (t) => window.turns >= t, from + count);
}

// Follows the falling piece from now on, frame by frame: after every frame a turn of the game's
// loop draws, where the yellow piece's top left corner stands in the upper part of the well (as
// screen_reading.js finds it; null without one) and whether the pause banner shows, as
// { left, top, paused }, go to window.piece.seen when they changed, and to window.piece.onFrame,
// which a test may set to act in that very turn. window.piece.done = true stops it.
export async function followThePiece(page) {
  await page.evaluate(() => {
    const WIDTH = 600;
    const HEIGHT = 400;
    const canvas = document.getElementById('canvas');
    const probe = new OffscreenCanvas(WIDTH, HEIGHT).getContext('2d', { willReadFrequently: true });
    const turn = Module._quadrop_turn;
    let frames = Module._quadrop_frames();
    let last = null;
    window.piece = { seen: [], onFrame: null };
    Module._quadrop_turn = () => {
      turn();
      if (window.piece.done || Module._quadrop_frames() === frames) return;
      frames = Module._quadrop_frames();
      probe.drawImage(canvas, 0, 0, WIDTH, HEIGHT, 0, 0, WIDTH, HEIGHT);
      const { data } = probe.getImageData(0, 0, WIDTH, HEIGHT);
      let count = 0;
      let left = WIDTH;
      let top = HEIGHT;
      for (let i = 0; i < data.length; i += 4) {
        const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
        if (r > 150 && g > 150 && b < 140 && r - b > 60) {
          ++count;
          left = Math.min(left, (i / 4) % WIDTH);
          top = Math.min(top, Math.floor(i / 4 / WIDTH));
        }
      }
      // The banner: white over most of the middle of the well.
      let white = 0;
      for (let y = 270; y < 330; y += 2) {
        for (let x = 100; x < 500; x += 2) {
          const i = (y * WIDTH + x) * 4;
          if (data[i] > 160 && data[i + 1] > 160 && data[i + 2] > 160) ++white;
        }
      }
      const paused = white > (200 * 30) / 2;
      const at = count < 50 ? null : { left, top, paused };
      if (at?.left !== last?.left || at?.top !== last?.top || at?.paused !== last?.paused) {
        window.piece.seen.push(at);
      }
      last = at;
      window.piece.onFrame?.(at);
    };
  });
}

function near(shot, x, y, rgb) {
  const i = (y * shot.width + x) * 4;
  const want = [(rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff];
  return want.every((value, k) => Math.abs(shot.data[i + k] - value) <= 8);
}

// A push button held down: its face sunk in, a grey edge along its top where a raised one is
// white (one pixel lower when it is the default button, inside its black frame).
export function buttonPushed(shot, { left, top }) {
  const x = left + 8;
  return near(shot, x, top, 0x808080) || near(shot, x, top + 1, 0x808080);
}
