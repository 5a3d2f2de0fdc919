// The game's page as a player meets it: opened in the rig's Chromium, driven by the mouse and the
// keyboard, its canvas read from screenshots.
import { POINTS } from './client_points.js';
import { decodePng, openPage, screenPixels, waitInPage } from './harness.js';
import { panelShown } from './screen_reading.js';

// The centres of the panel's two buttons, and the middle of the web address, in canvas pixels.
export const START = POINTS.startButton;
export const PAUSE = POINTS.pauseButton;
export const LINK = POINTS.webAddress;

export async function openGame(browser, site, { seed, width, height } = {}) {
  const query = seed === undefined ? '' : `?seed=${seed}`;
  const page = await openPage(browser, `${site.url}index.html${query}`, { width, height });
  await waitInPage(page, 'the game to start', () => window.quadropStats?.()?.frames > 0);
  return page;
}

// The game on `device` (see openPage), started.
export async function openGameOn(browser, site, device, query = '') {
  const page = await openPage(browser, `${site.url}index.html${query}`, { device });
  await waitInPage(page, 'the game to start', () => window.quadropStats?.()?.frames > 0);
  return page;
}

export function stats(page) {
  return page.evaluate(() => window.quadropStats());
}

export function shot(page) {
  return screenPixels(page, '#canvas');
}

// Takes screenshots until one passes `test` (resolves to it); past the deadline it fails, naming
// `what`.
export async function waitForScreen(page, what, test, timeoutMs = 10000) {
  const deadline = Date.now() + timeoutMs;
  let last = null;
  for (;;) {
    last = await shot(page);
    if (test(last)) return last;
    if (Date.now() > deadline) {
      const log = page.log.length ? `\npage log:\n  ${page.log.join('\n  ')}` : '';
      throw new Error(`waited ${timeoutMs} ms for ${what}${log}`);
    }
  }
}

// A point of the canvas, in its own pixels, as a place on the page.
export async function pagePoint(page, { x, y }) {
  const box = await page.locator('#canvas').boundingBox();
  return {
    x: box.x + ((x + 0.5) * box.width) / 800,
    y: box.y + ((y + 0.5) * box.height) / 600,
  };
}

export async function clickCanvas(page, point) {
  const at = await pagePoint(page, point);
  await page.mouse.click(at.x, at.y);
}

export async function moveOnCanvas(page, point) {
  const at = await pagePoint(page, point);
  await page.mouse.move(at.x, at.y);
}

// An arrow key held until the panel shows: the game polls the keys every 10 ms.
export async function skipIntro(page) {
  await page.keyboard.down('ArrowLeft');
  await waitForScreen(page, 'the intro to be skipped', panelShown, 5000);
  await page.keyboard.up('ArrowLeft');
}

// Another tab of the same window comes to the front, taking the keyboard from the game's page.
// (Playwright lets every page believe it has the focus unless told otherwise.)
export async function focusAnotherTab(page) {
  const session = await page.context().newCDPSession(page);
  await session.send('Emulation.setFocusEmulationEnabled', { enabled: false });
  const other = await page.context().newPage();
  await other.bringToFront();
  return other;
}

// What the canvas holds, at its own 800 x 600 pixels whatever size it is shown at.
export async function canvasPixels(page) {
  const dataUrl = await page.evaluate(() => document.getElementById('canvas').toDataURL());
  return decodePng(page, Buffer.from(dataUrl.split(',')[1], 'base64'));
}

// Records the page's window.open calls instead of opening anything.
export async function recordOpenedWindows(page) {
  await page.evaluate(() => {
    window.openedWindows = [];
    window.open = (...args) => {
      window.openedWindows.push(args);
      return null;
    };
  });
}

// Waits until the canvas's own pixels pass `test`; says what it waited for, with the page's log.
export async function waitForCanvas(page, what, test, timeoutMs = 10000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const pixels = await canvasPixels(page);
    if (test(pixels)) return pixels;
    if (Date.now() > deadline) {
      const log = page.log.length ? `\npage log:\n  ${page.log.join('\n  ')}` : '';
      throw new Error(`waited ${timeoutMs} ms for ${what}${log}`);
    }
  }
}
