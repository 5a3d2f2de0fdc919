// The touch controls pressed: an arrow held and let go is one press however long it was held, and
// so is a tap, a mouse click or the keyboard's activation of it; START and PAUZA click the game's
// own buttons, once for each press. What the game saw is read from its recording, and what the
// page handed it where page.js calls the module: a second press that comes before the game's next
// key poll is not in the recording, but the game would take it on a slower machine.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { siteAndBrowserForEachFile, waitInPage } from './harness.js';
import { openGameOn } from './game_page.js';
import {
  closePagesAfterEachTest,
  countTurns,
  fingers,
  keysHandedToGame,
  recordKeysHandedToGame,
  waitForTurns,
} from './page_driving.js';

const rig = siteAndBrowserForEachFile();
closePagesAfterEachTest(rig);

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
// A touch screen with a mouse beside it.
const TOUCH_LAPTOP = { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1, hasTouch: true };

// Lines of the recording matching `pattern`: the keys as the game's key poll saw them change
// ("press down", "release down") and the clicks it took ("click pause").
function recorded(page, pattern) {
  return page.evaluate((source) => {
    const wanted = new RegExp(source);
    return window.quadropRecording().split('\n').filter((line) => wanted.test(line));
  }, pattern.source);
}

async function centreOf(page, name) {
  const box = await page.getByRole('button', { name, exact: true }).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// Holds a finger on the button for longer than `ms` of the page's clock, then lifts it.
async function holdFinger(page, name, ms) {
  const hand = await fingers(page);
  await hand.press(1, await centreOf(page, name));
  const since = await page.evaluate(() => performance.now());
  await waitInPage(page, `${ms} ms of holding ${name}`, (until) => performance.now() > until, since + ms);
  await hand.lift(1);
}

// The intro skipped by a tap on the picture.
async function skipIntro(page) {
  await page.locator('#canvas').tap();
  await waitInPage(page, 'the intro skipped', () => window.quadropStats().introMs !== null);
}

async function startedGame(device) {
  const page = await openGameOn(rig.browser, rig.site, device, '?seed=12');
  await skipIntro(page);
  await page.getByRole('button', { name: 'START', exact: true }).click();
  await waitInPage(page, 'a game', () => window.Module._quadrop_panel_state(0) === 1);
  await countTurns(page);
  return page;
}

const DOWN_PRESSES = [
  { how: 'a finger held for 1.5 s', device: PHONE, press: (page) => holdFinger(page, 'Down', 1500) },
  {
    how: 'a tap',
    device: PHONE,
    async press(page) {
      const hand = await fingers(page);
      await hand.press(1, await centreOf(page, 'Down'));
      await hand.lift(1);
    },
  },
  {
    how: 'a mouse click',
    device: TOUCH_LAPTOP,
    async press(page) {
      const at = await centreOf(page, 'Down');
      await page.mouse.click(at.x, at.y);
    },
  },
  {
    how: 'Enter on the button focused',
    device: TOUCH_LAPTOP,
    press: (page) => page.locator('[data-arrow=down]').press('Enter'),
  },
];

for (const { how, device, press } of DOWN_PRESSES) {
  test(`Down pressed by ${how} is one press`, async () => {
    const page = await startedGame(device);
    const before = (await recorded(page, /^(press|release) down$/)).length;
    await recordKeysHandedToGame(page);
    await press(page);
    await waitInPage(page, 'Down let go, as the key poll saw it', (before) =>
      window.quadropRecording().split('\n').filter((line) => /^(press|release) down$/.test(line)).length >= before + 2,
    before);
    // A second press would come within a few ms of the first's end: a tenth of a second of the
    // game's loop later, there is none.
    await waitForTurns(page, 10);
    assert.deepEqual((await recorded(page, /^(press|release) down$/)).slice(before), ['press down', 'release down']);
    assert.deepEqual((await keysHandedToGame(page)).filter((key) => key.startsWith('touch down')), ['touch down down', 'touch down up']);
  });
}

test('START and PAUZA under the picture click the game\'s own, once for each press however long', async () => {
  const page = await openGameOn(rig.browser, rig.site, PHONE, '?seed=12');
  await skipIntro(page);
  for (const name of ['START', 'PAUZA']) {
    const box = await page.getByRole('button', { name, exact: true }).boundingBox();
    assert.ok(box.width >= 48 && box.height >= 48, `${name}: ${box.width} x ${box.height}`);
  }
  await page.getByRole('button', { name: 'START', exact: true }).tap();
  await waitInPage(page, 'a game started', () => window.Module._quadrop_panel_state(0) === 1);
  await countTurns(page);
  await holdFinger(page, 'PAUZA', 1500);
  await waitInPage(page, 'the game paused', () => window.Module._quadrop_panel_state(5) === 1);
  await waitForTurns(page, 10);
  assert.deepEqual(await recorded(page, /^click /), ['click start', 'click pause']);
});
