// Other ways to the game: installed and offline after a first visit, opened from a folder, played
// with a game pad, and followed with the keyboard alone (what a screen reader hears is in
// announcer.test.js).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { closeContextsAfterEachTest, siteAndBrowserForEachFile, siteRoot, waitInPage } from './harness.js';
import { START, canvasPixels, clickCanvas, openGame, skipIntro, waitForCanvas } from './game_page.js';
import { countersRead, panelShown, pauseBannerShown, questionBoxShown, yellowPieceLeft } from './screen_reading.js';

const rig = siteAndBrowserForEachFile();
closeContextsAfterEachTest(rig);

// Like waitInPage, for a condition that has to wait on promises in the page (the caches).
async function pollInPage(page, what, condition, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await page.evaluate(condition);
    if (value) return value;
    if (Date.now() > deadline) {
      const log = page.log.length ? `\npage log:\n  ${page.log.join('\n  ')}` : '';
      throw new Error(`waited ${timeoutMs} ms for ${what}${log}`);
    }
    await new Promise((done) => setTimeout(done, 100));
  }
}

function logged(page) {
  page.log = [];
  page.on('console', (message) => page.log.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => page.log.push(`exception: ${error.message}`));
  return page;
}

// Waits until a service worker controls the page and has kept the site.
async function waitUntilKept(page) {
  await skipIntro(page); // the worker is asked for once the intro is over
  return pollInPage(page, 'the site kept for offline visits', async () => {
    if (!navigator.serviceWorker.controller) return null;
    const names = await caches.keys();
    return names.length ? names : null;
  }, 20000);
}

test('the page installs: a manifest with icons, a favicon', async () => {
  const page = await openGame(rig.browser, rig.site);
  const manifestUrl = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
  const manifest = await (await fetch(manifestUrl)).json();
  assert.equal(manifest.display, 'standalone');
  assert.ok(manifest.name && manifest.theme_color);
  const sizes = manifest.icons.map((icon) => icon.sizes);
  assert.deepEqual(sizes.sort(), ['192x192', '512x512']);
  for (const icon of manifest.icons) {
    const response = await fetch(new URL(icon.src, manifestUrl));
    assert.equal(response.status, 200, icon.src);
    assert.equal(response.headers.get('content-type'), 'image/png');
  }
  const favicon = await page.evaluate(() => document.querySelector('link[rel=icon]').href);
  assert.equal((await fetch(favicon)).status, 200);
});

test('after one visit the game loads and plays with the network off', async () => {
  const context = await rig.browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = logged(await context.newPage());
  await page.goto(`${rig.site.url}index.html?seed=3`);
  await waitInPage(page, 'the game to start', () => window.quadropStats?.()?.frames > 0);
  await waitUntilKept(page);
  await context.setOffline(true);
  await page.reload();
  await waitInPage(page, 'the game to start offline', () => window.quadropStats?.()?.frames > 0);
  await skipIntro(page);
  await clickCanvas(page, START);
  await waitForCanvas(page, 'a game offline', (s) => countersRead(s, '1', '0', '0'));
});

test('opened from a folder, the page plays', async () => {
  const context = await rig.browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = logged(await context.newPage());
  await page.goto(pathToFileURL(join(siteRoot(), 'index.html')).href);
  await waitInPage(page, 'the game to start from a file', () => window.quadropStats?.()?.frames > 0);
  await skipIntro(page);
  await clickCanvas(page, START);
  await waitForCanvas(page, 'a game', (s) => countersRead(s, '1', '0', '0'));
  assert.deepEqual(page.log.filter((line) => line.startsWith('exception')), []);
});

// A stand-in for navigator.getGamepads: one standard pad whose buttons and stick the test sets.
async function plugInPad(page) {
  await page.evaluate(() => {
    const pad = {
      index: 0,
      id: 'Test pad',
      connected: true,
      mapping: 'standard',
      axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })),
    };
    window.testPad = pad;
    navigator.getGamepads = () => [pad, null, null, null];
    window.dispatchEvent(new Event('gamepadconnected'));
  });
}
function setPad(page, { button, pressed, axis, value }) {
  return page.evaluate(({ button, pressed, axis, value }) => {
    if (button !== undefined) window.testPad.buttons[button] = { pressed, value: pressed ? 1 : 0 };
    if (axis !== undefined) window.testPad.axes[axis] = value;
  }, { button, pressed, axis, value });
}

test('a game pad plugged in while the page runs: Start, the stick, the D-pad and Back', async () => {
  const page = await openGame(rig.browser, rig.site);
  await plugInPad(page);
  // The stick leaning left is an arrow: it skips the intro.
  await setPad(page, { axis: 0, value: -0.9 });
  await waitForCanvas(page, 'the intro skipped by the stick', panelShown, 5000);
  await setPad(page, { axis: 0, value: 0 });
  await setPad(page, { button: 9, pressed: true });
  const first = await waitForCanvas(page, 'a game started by Start', (s) => countersRead(s, '1', '0', '0') && yellowPieceLeft(s) !== null);
  await setPad(page, { button: 9, pressed: false });
  const left = yellowPieceLeft(first);
  await setPad(page, { button: 15, pressed: true }); // D-pad right
  await waitForCanvas(page, 'the piece moved right', (s) => yellowPieceLeft(s) > left);
  await setPad(page, { button: 15, pressed: false });
  await setPad(page, { button: 8, pressed: true }); // Back
  await waitForCanvas(page, 'the pause', pauseBannerShown);
  await setPad(page, { button: 8, pressed: false });
});

test('from the keyboard alone Esc reaches the close button, which asks the question', async () => {
  const page = await openGame(rig.browser, rig.site);
  await skipIntro(page);
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'close');
  await page.keyboard.press('Enter');
  await waitForCanvas(page, 'the close question', questionBoxShown);
  // The question's dialog has the keyboard: Esc answers it (No), and the game ends.
  await page.keyboard.press('Escape');
  await waitInPage(page, 'the game to end', () => window.quadropStats().ended, undefined, 10000);
  await page.locator('#ended').waitFor({ state: 'visible' });
  assert.match(await page.locator('#ended').textContent(), /zakończył/);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
});
