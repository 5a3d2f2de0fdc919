// The close question as the page has it beside the game's picture: a dialog with the focus,
// labelled with the game's own question, that Enter answers Yes and Esc answers No however it was
// opened, the focus going back where it was; on a touch screen its answers are big buttons that
// answer as a click on the game's own answers does.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { closeContextsAfterEachTest, siteAndBrowserForEachFile, waitInPage } from './harness.js';
import { openGame, openGameOn, recordOpenedWindows, skipIntro } from './game_page.js';

const rig = siteAndBrowserForEachFile();
closeContextsAfterEachTest(rig);

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// The question as the game asks it (kCloseQuestion in the game's code).
async function gameQuestion() {
  const source = await readFile(new URL('../../src/game/form1.h', import.meta.url), 'utf8');
  const [, text] = /kCloseQuestion\{"[^"]*",\s*"([^"]+)"/.exec(source);
  return text;
}

// From now on every element that takes the focus goes to window.focused, by its id.
async function followFocus(page) {
  await page.evaluate(() => {
    window.focused = [];
    document.addEventListener('focusin', (event) => window.focused.push(event.target.id || event.target.tagName));
  });
}

// The close question's answer as the game took it: the recording's `answer` line, once there.
function answerRecorded(page) {
  return waitInPage(page, 'the answer in the recording', () =>
    /^answer (yes|no)$/m.exec(window.quadropRecording())?.[1]);
}

const OPENINGS = [
  {
    how: 'the mouse on ✕',
    open: (page) => page.getByRole('button', { name: 'Zamknij' }).click(),
    from: 'close',
  },
  {
    how: 'the keyboard (Esc to ✕, then Enter)',
    async open(page) {
      await page.keyboard.press('Escape');
      await page.keyboard.press('Enter');
    },
    from: 'close',
  },
];
const ANSWERS = [
  { key: 'Enter', answer: 'yes' },
  { key: 'Escape', answer: 'no' },
];

for (const { how, open, from } of OPENINGS) {
  for (const { key, answer } of ANSWERS) {
    test(`opened by ${how}, the question is a dialog with the focus, and ${key} answers ${answer}`, async () => {
      const page = await openGame(rig.browser, rig.site);
      await skipIntro(page);
      await recordOpenedWindows(page);
      await followFocus(page);
      await open(page);
      const dialog = page.getByRole('alertdialog', { name: await gameQuestion(), exact: true });
      await dialog.waitFor();
      assert.equal(await page.evaluate(() => document.activeElement.closest('[role=alertdialog]') !== null), true,
        'the dialog has the focus');
      await page.keyboard.press(key);
      assert.equal(await answerRecorded(page), answer);
      await dialog.waitFor({ state: 'hidden' });
      // The focus went to the dialog's Yes and back to where it was, before the game's end took it
      // to "Uruchom ponownie".
      const focused = await page.evaluate(() => window.focused);
      const back = focused.indexOf('answer-yes') + 1;
      assert.ok(back > 0 && focused[back] === from, `the focus went ${focused.join(' → ')}`);
      assert.equal(await page.evaluate(() => window.openedWindows.length), answer === 'yes' ? 1 : 0);
    });
  }
}

test('Tab moves to No, and Enter then answers No', async () => {
  const page = await openGame(rig.browser, rig.site);
  await skipIntro(page);
  await page.getByRole('button', { name: 'Zamknij' }).click();
  await page.getByRole('alertdialog').waitFor();
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Nie');
  await page.keyboard.press('Enter');
  assert.equal(await answerRecorded(page), 'no');
});

test('on a touch screen the answers are big buttons that answer the game\'s question', async (t) => {
  for (const { name, answer } of [{ name: 'Tak', answer: 'yes' }, { name: 'Nie', answer: 'no' }]) {
    await t.test(name, async () => {
      const page = await openGameOn(rig.browser, rig.site, PHONE);
      await recordOpenedWindows(page);
      await page.getByRole('button', { name: 'Zamknij' }).tap();
      const button = page.getByRole('alertdialog').getByRole('button', { name, exact: true });
      const box = await button.boundingBox();
      assert.ok(box.width >= 48 && box.height >= 48, `${box.width} x ${box.height}`);
      assert.ok(box.y + box.height <= PHONE.viewport.height && box.x >= 0 && box.x + box.width <= PHONE.viewport.width,
        'on the screen');
      await button.tap();
      assert.equal(await answerRecorded(page), answer);
      await page.context().close();
    });
  }
});

test('without a question open there is no dialog', async () => {
  const page = await openGame(rig.browser, rig.site);
  assert.equal(await page.getByRole('alertdialog').count(), 0);
  assert.equal(await page.getByRole('button', { name: 'Tak' }).count(), 0);
});
