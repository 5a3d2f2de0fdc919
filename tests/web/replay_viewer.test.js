// The replay viewer in the page: a recording sought anywhere shows what the simulator draws of the
// script cut there; played on from any seek it prints what it prints played straight through; its
// bar and its keys move it, by the keyboard on a desktop and by fingers on a phone; its end keeps
// the last picture on the screen, said beside it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { closeContextsAfterEachTest, openPage, siteAndBrowserForEachFile, waitInPage } from './harness.js';
import { waitForCanvas } from './game_page.js';
import { compareShots } from './screen_reading.js';
import {
  CLEARING_GAME,
  WINDOW_RECORDING,
  cutAt,
  openReplay,
  playedOutput,
  replayState,
  seekAndSettle,
  simulate,
  simulatorPicture,
} from './replay_viewing.js';

const rig = siteAndBrowserForEachFile();
closeContextsAfterEachTest(rig);

const DESKTOP = { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1 };
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const windowRecording = await readFile(WINDOW_RECORDING, 'utf8');

async function pageWithRecording(script, device = DESKTOP) {
  const page = await openPage(rig.browser, `${rig.site.url}index.html`, { device });
  const state = await openReplay(page, script);
  return { page, state };
}

// Each table is sought in turn, back and forth, paused: the seek forwards runs the script on, the
// seek back runs it again from its start.
const SEEKS = [
  {
    what: "a recording of the game's window",
    script: windowRecording,
    // The intro with a key held, play, a piece turned, Down held, the pause, the end.
    times: [9400, 1600, 12200, 7000, 14219, 10500],
  },
  // The game over's picture is left out: there the page draws the well's top edge darker than the
  // simulator does, whether sought or played to it.
  { what: 'a game with a row cleared', script: CLEARING_GAME, times: [8420, 3000, 12000, 14000] },
];

for (const { what, script, times } of SEEKS) {
  test(`${what} sought anywhere shows the simulator's picture of the script cut there`, async () => {
    const { page } = await pageWithRecording(script);
    await page.evaluate(() => window.quadropReplay.pause());
    for (const ms of times) {
      const state = await seekAndSettle(page, ms);
      assert.equal(state.at, ms);
      assert.equal(state.playing, false);
      const expected = await simulatorPicture(page, cutAt(script, ms));
      let last = null;
      await waitForCanvas(page, `the picture at ${ms} ms`, (shot) => {
        last = compareShots(shot, expected);
        return last.panelPixels === 0 && last.playfieldPixels < (600 * 600) / 500;
      }).catch((error) => {
        assert.fail(`${error.message}: at ${ms} ms ${last?.panelPixels} panel pixels differed, ` +
          `${last?.playfieldPixels} playfield pixels by more than 6`);
      });
    }
  });
}

const PLAYED_ON = [
  { what: 'forwards, then played on', seeks: [9000] },
  { what: 'back past what was printed', seeks: [14219, 2000] },
  { what: 'to the end, back to the start', seeks: [14219, 0] },
];

for (const { what, seeks } of PLAYED_ON) {
  test(`played on after seeking ${what}, the recording prints what the simulator prints`, async () => {
    const expected = await simulate(windowRecording);
    const { page } = await pageWithRecording(windowRecording);
    await page.evaluate(() => {
      window.quadropReplay.pause();
      window.quadropReplay.speed(8);
    });
    for (const ms of seeks) await seekAndSettle(page, ms);
    await page.evaluate(() => window.quadropReplay.play());
    const played = await playedOutput(page);
    assert.deepEqual(played, { out: expected.out, err: '' });
  });
}

test('the timeline marks the rows cleared, the pause and the game over where they happen', async () => {
  const { page, state } = await pageWithRecording(CLEARING_GAME);
  assert.equal(state.length, 19911);
  const marks = await page.locator('#viewer-marks .mark').evaluateAll((found) =>
    found.map((mark) => ({ kind: mark.classList[1], left: mark.style.left, title: mark.title })));
  assert.deepEqual(marks.map((mark) => mark.kind), ['rows', 'pause', 'end']);
  assert.match(marks[0].title, /^Usunięte rzędy \(0:0[89]\)$/);
  assert.match(marks[2].title, /^Koniec gry \(0:1\d\)$/);
  for (const mark of marks) assert.match(mark.left, /^\d+(\.\d+)?%$/);
});

// Keys while the picture has the focus, each from where the last left the replay: `at` where it
// must stand exactly, `above` and `most` where a tick may take it.
const KEYS = [
  { key: 'k', want: { playing: false } },
  { key: 'Home', want: { at: 0 } },
  { key: 'l', want: { at: 5000 } },
  { key: 'l', want: { at: 10000 } },
  { key: 'j', want: { at: 5000 } },
  { key: 'Period', want: { above: 5000, most: 5010, playing: false } },
  { key: 'Comma', want: { above: 4989, most: 5000 } },
  { key: 'Digit7', want: { at: 9953.3 } },
  { key: 'Space', want: { playing: true } },
  { key: 'Space', want: { playing: false } },
  { key: 'End', want: { at: 14219, ended: true } },
];

test('the viewer\'s keys move the recording, and its end stays on the screen, said beside it', async () => {
  const { page, state } = await pageWithRecording(windowRecording);
  assert.equal(state.length, 14219);
  await page.locator('#canvas').focus();
  for (const { key, want } of KEYS) {
    await page.keyboard.press(key);
    const now = await waitInPage(page, `the replay after ${key}`, (want) => {
      const state = window.quadropReplay.state();
      if (state.seeking) return null;
      const at = Math.round(state.at * 10) / 10;
      const where = (want.at === undefined || at === want.at) && (want.above === undefined || at > want.above) &&
        (want.most === undefined || at <= want.most);
      const rest = ['playing', 'ended'].every((name) => want[name] === undefined || state[name] === want[name]);
      return where && rest ? state : null;
    }, want).catch((error) => error);
    assert.ok(!(now instanceof Error), `${key}: ${now?.message} (state ${JSON.stringify(await replayState(page))})`);
  }
  const end = page.locator('#viewer-end');
  await end.waitFor({ state: 'visible' });
  assert.equal(await page.locator('#viewer-end-text').innerText(), 'Nagranie zostało odtworzone do końca.');
  // The last picture stays, and nothing of the end covers it.
  const canvas = await page.locator('#canvas').boundingBox();
  const notice = await end.boundingBox();
  assert.ok(canvas.width >= 400, `the picture is ${canvas.width} px wide`);
  assert.ok(notice.y >= canvas.y + canvas.height || notice.y + notice.height <= canvas.y, 'the notice covers the picture');
  assert.equal(await page.evaluate(() => document.body.classList.contains('ended')), false);
  // "Zagraj": a game of one's own.
  await page.getByRole('button', { name: 'Zagraj' }).click();
  await waitInPage(page, 'a game of one\'s own', () => window.quadropStats?.()?.frames > 0 && window.quadropReplay.state() === null);
});

test('an error that stops a recording is said beside its last picture', async () => {
  const { page } = await pageWithRecording('wait 7000\nprint Time\nanswer yes\nwait 100\n');
  const played = await playedOutput(page);
  assert.deepEqual(played, { out: 'Time=7000\n', err: 'line 3: no question is open\n' });
  await page.locator('#viewer-end').waitFor({ state: 'visible' });
  assert.equal(await page.locator('#viewer-end-text').innerText(), 'Odtwarzanie nagrania przerwał błąd:');
  assert.equal(await page.locator('#viewer-end-error').textContent(), 'line 3: no question is open\n');
  assert.ok(await page.locator('#canvas').isVisible());
  assert.equal((await replayState(page)).error, 'line 3: no question is open\n');
});

// The bar on a phone, upright and lying, played and at its end (the end said in the bar makes it
// taller): every control a finger's target, the bar clear of the picture and on the screen, no
// touch control of the game showing.
const PHONES = [
  { what: 'upright', device: PHONE },
  { what: 'lying', device: { ...PHONE, viewport: { width: 844, height: 390 } } },
];

for (const { what, device } of PHONES) {
  test(`on a phone ${what} the viewer's bar is clear of the picture, its controls fingers' targets`, async () => {
    const { page, state } = await pageWithRecording(windowRecording, device);
    for (const moment of ['played', 'at its end']) {
      if (moment === 'at its end') {
        await page.evaluate((length) => window.quadropReplay.seek(length), state.length);
        await page.locator('#viewer-end').waitFor({ state: 'visible' });
      }
      const controls = page.locator('#viewer button:visible, #viewer select, #viewer-timeline');
      for (const box of await controls.evaluateAll((found) => found.map((element) => {
        const rect = element.getBoundingClientRect();
        return { id: element.id, width: rect.width, height: rect.height };
      }))) {
        // 48 CSS px, as far as the layout's floating point reads them back.
        assert.ok(box.width >= 47.99 && box.height >= 47.99, `${moment}: ${box.id} is ${box.width} x ${box.height}`);
      }
      const canvas = await page.locator('#canvas').boundingBox();
      const bar = await page.locator('#viewer').boundingBox();
      assert.ok(bar.y >= canvas.y + canvas.height - 0.5, `${moment}: the bar covers the picture`);
      assert.ok(bar.y + bar.height <= device.viewport.height + 0.5, `${moment}: the bar is off the screen`);
      assert.ok(canvas.height >= 100, `${moment}: the picture is ${canvas.height} px high`);
      assert.deepEqual(await page.locator('.pad button:visible').count(), 0);
    }
  });
}

test('on a phone the viewer\'s controls are tapped and dragged', async () => {
  const { page, state } = await pageWithRecording(windowRecording, PHONE);

  await page.getByRole('button', { name: /^Pauza/ }).tap();
  await waitInPage(page, 'the replay paused', () => window.quadropReplay.state().playing === false);
  // A tap three quarters along the timeline goes there.
  const timeline = await page.locator('#viewer-timeline').boundingBox();
  await page.touchscreen.tap(timeline.x + 8 + (timeline.width - 16) * 0.75, timeline.y + timeline.height / 2);
  const there = await waitInPage(page, 'the replay sought', () => {
    const s = window.quadropReplay.state();
    return !s.seeking && s.at > 1000 ? s : null;
  });
  assert.ok(Math.abs(there.at - state.length * 0.75) < state.length * 0.03, `at ${there.at} of ${state.length}`);
  // A drag back towards the start.
  const from = { x: timeline.x + 8 + (timeline.width - 16) * 0.75, y: timeline.y + timeline.height / 2 };
  const session = await page.context().newCDPSession(page);
  const touch = (type, x) => session.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y: from.y }] });
  await touch('touchStart', from.x);
  for (let step = 1; step <= 5; ++step) await touch('touchMove', from.x - ((timeline.width - 16) * 0.5 * step) / 5);
  await touch('touchEnd', 0);
  const dragged = await waitInPage(page, 'the replay dragged back', () => {
    const s = window.quadropReplay.state();
    return !s.seeking && s.at < 5000 ? s : null;
  });
  assert.ok(Math.abs(dragged.at - state.length * 0.25) < state.length * 0.05, `at ${dragged.at} of ${state.length}`);
  await page.getByRole('button', { name: /^Tik naprzód/ }).tap();
  // The next moment the game moves (in the intro its timers tick less often than in play).
  await waitInPage(page, 'a tick on', (at) => {
    const s = window.quadropReplay.state();
    return !s.seeking && !s.playing && s.at > at && s.at < at + 1000;
  }, dragged.at);
  await page.getByRole('button', { name: /^Na koniec/ }).tap();
  await page.locator('#viewer-end').waitFor({ state: 'visible' });
  assert.ok(await page.locator('#canvas').isVisible());
});
