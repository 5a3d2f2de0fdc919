// The page's own guards, case by case: which links leave the page, what a cancelled touch does
// (nothing), the picture and the touch controls kept inside the screen whichever way it is held,
// and a tap too short for the game's key poll held until the poll has seen it, however the page's
// turns come.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { siteAndBrowserForEachFile, waitInPage } from './harness.js';
import { LINK, START, openGame, openGameOn, pagePoint, recordOpenedWindows, skipIntro } from './game_page.js';
import { closePagesAfterEachTest, countTurns, startGame, waitForTurns } from './page_driving.js';

const rig = siteAndBrowserForEachFile();
closePagesAfterEachTest(rig);

const TOUCH_TABLET = { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1, hasTouch: true };

function openOn(device, query = '') {
  return openGameOn(rig.browser, rig.site, device, query);
}

// Addresses the game may ask the page to open: only web addresses leave it, whatever else an
// address holds further on.
const LINKS = [
  { url: 'https://norvik.example.org', opens: true },
  { url: 'http://norvik.example.org/gra?od=quadrop#start', opens: true },
  { url: 'javascript:alert(1)//http://x', opens: false },
  { url: 'data:text/html,<a href="https://x">x</a>', opens: false },
  { url: 'blob:http://127.0.0.1/3f1c', opens: false },
  { url: 'file:///etc/passwd#https://x', opens: false },
  { url: 'mailto:a@example.org?body=https://x', opens: false },
  { url: 'ftp://example.org/', opens: false },
  { url: 'https:example.org', opens: false },
];

test('only http(s) addresses open, each in a new tab that cannot reach back', async (t) => {
  const page = await openGame(rig.browser, rig.site);
  await recordOpenedWindows(page);
  const opened = await page.evaluate((urls) => urls.map((url) => {
    window.openedWindows = [];
    window.Module.quadropOpenLink(url);
    return window.openedWindows;
  }), LINKS.map(({ url }) => url));
  for (const [k, { url, opens }] of LINKS.entries()) {
    await t.test(`${url} ${opens ? 'opens' : 'does not open'}`, () => {
      assert.deepEqual(opened[k], opens ? [[url, '_blank', 'noopener,noreferrer']] : []);
    });
  }
});

// A finger put on the canvas and then lifted, or taken back by the browser (pointercancel: the
// touch became a scroll, a gesture of the system, a call coming in). Lifted, it clicks what it was
// on; cancelled, it clicks nothing, and nothing stays under it.
const FINGER_ENDS = [
  { end: 'pointerup', handed: ['mousemove', 'mousedown', 'mouseup', 'mouseleave'], clicks: true },
  { end: 'pointercancel', handed: ['mousemove', 'mousedown', 'mouseleave'], clicks: false },
];
const TAPPED = [
  { what: 'START', at: START, clicked: (page) => page.evaluate(() => window.Module._quadrop_panel_state(0) !== -1) },
  { what: 'the link', at: LINK, clicked: (page) => page.evaluate(() => window.openedWindows.length > 0) },
];

for (const { end, handed, clicks } of FINGER_ENDS) {
  for (const { what, at, clicked } of TAPPED) {
    test(`a finger on ${what} ended by ${end} ${clicks ? 'clicks it' : 'clicks nothing'}`, async () => {
      const page = await openOn(TOUCH_TABLET);
      await skipIntro(page);
      await recordOpenedWindows(page);
      await countTurns(page);
      const point = await pagePoint(page, at);
      const types = await page.evaluate(({ x, y, end }) => {
        const types = [];
        const ccall = window.Module.ccall;
        window.Module.ccall = (name, returns, argTypes, args) => {
          if (name === 'quadrop_pointer') types.push(args[0]);
          return ccall(name, returns, argTypes, args);
        };
        const canvas = document.getElementById('canvas');
        const touch = { pointerId: 3, pointerType: 'touch', isPrimary: true, clientX: x, clientY: y, bubbles: true, cancelable: true };
        canvas.dispatchEvent(new PointerEvent('pointerdown', touch));
        canvas.dispatchEvent(new PointerEvent(end, touch));
        window.Module.ccall = ccall;
        return types;
      }, { ...point, end });
      assert.deepEqual(types, handed);
      // The game has had its turns since: whatever the click was to do, it has done.
      await waitForTurns(page, 20);
      assert.equal(await clicked(page), clicks);
    });
  }
}

// Screens held upright and lying: the picture and the four buttons are all inside the screen,
// the buttons below the picture upright and beside it lying. Upright, the buttons' row takes
// height from the picture, which on a short screen limits it more than the width does.
const SCREENS = [
  { what: 'a phone upright', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, portrait: true },
  { what: 'a small phone upright', viewport: { width: 360, height: 740 }, deviceScaleFactor: 2, portrait: true },
  { what: 'a square window', viewport: { width: 400, height: 400 }, deviceScaleFactor: 1, portrait: true },
  { what: 'a phone halved by another app', viewport: { width: 412, height: 430 }, deviceScaleFactor: 2, portrait: true },
  { what: 'a tablet upright', viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, portrait: true },
  { what: 'a phone lying', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, portrait: false },
  { what: 'a short wide window', viewport: { width: 1024, height: 400 }, deviceScaleFactor: 1, portrait: false },
  { what: 'a narrow window lying', viewport: { width: 560, height: 400 }, deviceScaleFactor: 1, portrait: false },
];

for (const { what, viewport, deviceScaleFactor, portrait } of SCREENS) {
  test(`on ${what} (${viewport.width}x${viewport.height}) the picture and the controls fit the screen`, async () => {
    const page = await openOn({ viewport, deviceScaleFactor, hasTouch: true, isMobile: true });
    await waitInPage(page, 'the touch layout', (portrait) =>
      document.body.classList.contains('touch') && document.body.classList.contains(portrait ? 'portrait' : 'landscape'),
    portrait);
    const picture = await page.locator('#canvas').boundingBox();
    const inside = (b) =>
      b.x >= -0.5 && b.y >= -0.5 && b.x + b.width <= viewport.width + 0.5 && b.y + b.height <= viewport.height + 0.5;
    const shown = (b) => `${b.width.toFixed(1)}x${b.height.toFixed(1)} at ${b.x.toFixed(1)},${b.y.toFixed(1)}`;
    assert.ok(inside(picture), `the picture, ${shown(picture)}, leaves the screen`);
    assert.ok(Math.abs(picture.width / picture.height - 4 / 3) < 0.01, shown(picture));
    for (const pad of ['#pad-move', '#pad-drop']) {
      const b = await page.locator(pad).boundingBox();
      assert.ok(b && inside(b), `${pad}, ${b && shown(b)}, leaves the screen (the picture ${shown(picture)})`);
    }
    for (const name of ['Left', 'Right', 'Turn', 'Down']) {
      const b = await page.getByRole('button', { name, exact: true }).boundingBox();
      assert.ok(b && inside(b), `${name}, ${b && shown(b)}, leaves the screen (the picture ${shown(picture)})`);
      if (portrait) {
        assert.ok(b.y >= picture.y + picture.height - 0.5, `${name} over the picture`);
      } else {
        assert.ok(b.x + b.width <= picture.x + 0.5 || b.x >= picture.x + picture.width - 0.5, `${name} over the picture`);
      }
    }
  });
}

// What the game's key poll saw, as the recording keeps it: its "press" and "release" lines.
function keysSeen(page) {
  return page.evaluate(() =>
    window.quadropRecording().split('\n').filter((line) => /^(press|release) /.test(line)),
  );
}

// A tap on an on-screen button, down and up in one go (far shorter than the 10 ms between the
// game's key polls), and then the page's turns coming as they may: one at the tap's very moment,
// before the next poll is due; or the page held up by other work, its turns late.
const TURNS_AFTER_TAP = [
  {
    // The tap comes right after a turn of the loop, every tick due delivered, and the page's clock
    // is held still from there until the next turn has run: that turn comes at the tap's very
    // moment, with no poll due, however busy the machine.
    what: 'a turn of the loop at the moment of the tap',
    tapping: (tap) => {
      const turn = window.Module._quadrop_turn;
      const now = performance.now;
      window.Module._quadrop_turn = () => {
        turn();
        const moment = now.call(performance);
        performance.now = () => moment;
        window.Module._quadrop_turn = () => {
          window.Module._quadrop_turn = turn;
          turn();
          performance.now = now;
        };
        tap();
        window.Module.quadropWakeAt(moment);
      };
    },
  },
  {
    what: 'the page held up for 50 ms, then a turn at once',
    tapping: (tap) => {
      tap();
      const until = performance.now() + 50;
      while (performance.now() < until);
      window.Module.quadropWakeAt(performance.now());
    },
  },
];
const TAPPED_BUTTONS = [
  { button: 'Left', word: 'left' },
  { button: 'Turn', word: 'up' },
];

for (const { what, tapping } of TURNS_AFTER_TAP) {
  for (const { button, word } of TAPPED_BUTTONS) {
    test(`a tap on ${button} shorter than a key poll, ${what}, reaches the game as one press`, async () => {
      const page = await openOn(TOUCH_TABLET, '?seed=11');
      await startGame(page);
      const before = await keysSeen(page);
      await page.evaluate(({ button, tapping }) => {
        const target = document.querySelector(`[aria-label=${button}]`);
        const touch = { pointerId: 9, pointerType: 'touch', isPrimary: true, bubbles: true, cancelable: true };
        const tap = () => {
          target.dispatchEvent(new PointerEvent('pointerdown', touch));
          target.dispatchEvent(new PointerEvent('pointerup', touch));
        };
        // A function's text, not a function, crosses into the page.
        (0, eval)(`(${tapping})`)(tap);
      }, { button, tapping: tapping.toString() });
      await waitInPage(page, `the poll to see ${word} let go`, ({ count, word }) => {
        const seen = window.quadropRecording().split('\n').filter((line) => /^(press|release) /.test(line));
        return seen.length > count && seen.at(-1) === `release ${word}`;
      }, { count: before.length, word }, 5000);
      assert.deepEqual((await keysSeen(page)).slice(before.length), [`press ${word}`, `release ${word}`]);
    });
  }
}
