// What the page itself does with its address and the input it hears, before the game sees any:
// a seed in the address that is not a whole number in range is ignored, with a warning; the
// browser's own shortcuts (Ctrl, Meta) stay the browser's; only the mouse's left button presses
// the panel's buttons, and a press let go outside the canvas lets the button go; and a browser
// without WebGL 2 is told so.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { CHROMIUM, CHROMIUM_FLAGS, openPage, siteAndBrowserForEachFile } from './harness.js';
import { PAUSE, START, moveOnCanvas, openGame, skipIntro, waitForCanvas } from './game_page.js';
import {
  PAUSE_BUTTON,
  closePagesAfterEachTest,
  START_BUTTON,
  buttonPushed,
  dispatchKeys,
  keysHandedToGame,
  recordKeysHandedToGame,
} from './page_driving.js';
import { chromium } from 'playwright-core';

const rig = siteAndBrowserForEachFile();
closePagesAfterEachTest(rig);

// The seed the game's recording begins with: the one it was given, or one of the clock's.
async function recordedSeed(page) {
  const recording = await page.evaluate(() => window.Module.UTF8ToString(window.Module._quadrop_recording()));
  return /^seed (\d+)$/m.exec(recording)?.[1];
}

test('a seed that is not a whole number from 0 to 4294967295 is ignored, with a warning', async (t) => {
  // As they stand in the address: %20 is a space, %2B a plus sign.
  const seeds = [
    '',
    'abc',
    '-1',
    '%207',
    '%2B7',
    '1.5',
    '1e3',
    '0x10',
    '4294967296',
    '12345678901',
  ];
  for (const written of seeds) {
    await t.test(`?seed=${written}`, async () => {
      const page = await openGame(rig.browser, rig.site, { seed: written });
      const seed = decodeURIComponent(written);
      assert.notEqual(await recordedSeed(page), seed, 'the game seeds itself from the clock');
      const warnings = page.log.filter((line) => line.startsWith('warning: quadrop: ignoring'));
      assert.deepEqual(warnings, [
        `warning: quadrop: ignoring seed "${seed}": give a whole number from 0 to 4294967295`,
      ]);
    });
  }
});

test('a whole number from 0 to 4294967295 is handed to the game, without a warning', async (t) => {
  for (const seed of ['0', '0042', '4294967295']) {
    await t.test(`?seed=${seed}`, async () => {
      const page = await openGame(rig.browser, rig.site, { seed });
      assert.equal(await recordedSeed(page), String(Number(seed)));
      assert.deepEqual(page.log.filter((line) => line.startsWith('warning')), []);
    });
  }
});

// Ctrl and Cmd (Meta) with a key are the browser's shortcuts (Ctrl+S, Ctrl+Tab, Cmd+1, ...): the
// page neither takes them nor hands them to the game, even keys the game plays with. A key let go
// while one of them is held still reaches the game, or the game would go on holding it.
test('Ctrl and Meta shortcuts stay the browser\'s, and a key let go with them reaches the game', async () => {
  const page = await openGame(rig.browser, rig.site);
  await skipIntro(page);
  await recordKeysHandedToGame(page);
  const codes = [
    'ArrowLeft',
    'ArrowUp',
    'Space',
    'Tab',
    'Enter',
    'Escape',
    'KeyP',
    'KeyS',
    'Digit1',
  ];
  for (const modifier of ['ctrlKey', 'metaKey']) {
    for (const code of codes) {
      const label = `${modifier} ${code}`;
      const [downPrevented] = await dispatchKeys(page, [
        { type: 'keydown', code, [modifier]: true },
      ]);
      assert.equal(downPrevented, false, `${label}: the browser's default was prevented`);
      assert.deepEqual(await keysHandedToGame(page), [], `${label}: the game was given the key`);
      await dispatchKeys(page, [{ type: 'keyup', code, [modifier]: true }]);
      assert.deepEqual(await keysHandedToGame(page), [`${code} up`], `${label}: let go`);
    }
    // An arrow pressed alone and let go once Ctrl or Meta is down as well.
    await dispatchKeys(page, [
      { type: 'keydown', code: 'ArrowLeft' },
      { type: 'keyup', code: 'ArrowLeft', [modifier]: true },
    ]);
    assert.deepEqual(await keysHandedToGame(page), ['ArrowLeft down', 'ArrowLeft up'], modifier);
  }
  assert.deepEqual(page.log.filter((line) => line.startsWith('exception')), []);
});

function gameStarted(page) {
  return page.evaluate(() => window.Module._quadrop_panel_state(0) !== -1);
}

// Presses that must leave START as it was: not pushed, not clicked (no game starts) and no longer
// the mouse's, so that the next press goes to the button under it.
const pressesThatLetGo = [
  {
    name: 'the right button on START',
    async press(page) {
      await moveOnCanvas(page, START);
      await page.mouse.down({ button: 'right' });
      await page.mouse.up({ button: 'right' });
    },
  },
  {
    name: 'the middle button on START',
    async press(page) {
      await moveOnCanvas(page, START);
      await page.mouse.down({ button: 'middle' });
      await page.mouse.up({ button: 'middle' });
    },
  },
  {
    name: 'the left button on START, let go outside the canvas',
    async press(page) {
      await moveOnCanvas(page, START);
      await page.mouse.down();
      await waitForCanvas(page, 'START pushed in', (s) => buttonPushed(s, START_BUTTON));
      const box = await page.locator('#canvas').boundingBox();
      await page.mouse.move(box.x / 2, box.y + box.height - 20, { steps: 4 });
      await page.mouse.up();
      // Back over the button, the mouse no longer holds it.
      await moveOnCanvas(page, START);
    },
  },
];

for (const { name, press } of pressesThatLetGo) {
  test(`a press of ${name} leaves the button up and unclicked`, async () => {
    const page = await openGame(rig.browser, rig.site);
    await skipIntro(page);
    await press(page);
    // The left button on PAUZA, pressed and held: it sinks in only if the mouse held nothing
    // else; the picture then shows what became of START.
    await moveOnCanvas(page, PAUSE);
    await page.mouse.down();
    const shown = await waitForCanvas(page, 'PAUZA pushed in', (s) =>
      buttonPushed(s, PAUSE_BUTTON),
    );
    assert.equal(buttonPushed(shown, START_BUTTON), false, 'START is still pushed in');
    await page.mouse.up();
    assert.equal(await gameStarted(page), false, 'START was clicked');
  });
}

const webglContexts = ['webgl2', 'webgl', 'experimental-webgl'];

async function expectNoWebGLNotice(page) {
  const notice = page.locator('#no-webgl');
  await notice.waitFor({ state: 'visible', timeout: 15000 });
  assert.match(await notice.textContent(), /Quadrop potrzebuje WebGL 2/);
  assert.ok(
    page.log.some((line) => /no WebGL 2, which the game needs/.test(line)),
    `the console says why:\n  ${page.log.join('\n  ')}`,
  );
  assert.deepEqual(page.log.filter((line) => line.startsWith('exception')), []);
  assert.equal(await page.locator('#canvas').isVisible(), false, 'the blank canvas shows');
}

test('a browser that offers no WebGL 2 context is told that the game needs it', async () => {
  const context = await rig.browser.newContext({ viewport: { width: 1024, height: 768 } });
  await context.addInitScript((refused) => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
      return refused.includes(type) ? null : getContext.call(this, type, ...rest);
    };
  }, webglContexts);
  const page = await context.newPage();
  page.log = [];
  page.on('console', (message) => page.log.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => page.log.push(`exception: ${error.message}`));
  await page.goto(`${rig.site.url}index.html`);
  await expectNoWebGLNotice(page);
});

test('a Chromium with WebGL turned off tells the player the same', async () => {
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: [...CHROMIUM_FLAGS, '--disable-webgl'],
  });
  try {
    const page = await openPage(browser, `${rig.site.url}index.html`);
    await expectNoWebGLNotice(page);
  } finally {
    await browser.close();
  }
});

test('with WebGL 2 the notice stays hidden', async () => {
  const page = await openGame(rig.browser, rig.site);
  assert.equal(await page.locator('#no-webgl').isVisible(), false);
});
