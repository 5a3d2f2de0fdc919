// The page on the screens people have: a phone and a tablet by touch, a HiDPI laptop, a large
// screen; the picture's size and sharpness, the on-screen controls, and a game played by touch.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { closeContextsAfterEachTest, decodePng, siteAndBrowserForEachFile, waitInPage } from './harness.js';
import { START, canvasPixels, openGameOn, waitForCanvas } from './game_page.js';
import { countersRead, panelShown, yellowPieceLeft, yellowPieceTop } from './screen_reading.js';
import { fingers } from './page_driving.js';

const rig = siteAndBrowserForEachFile();
closeContextsAfterEachTest(rig);

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const TABLET = { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const LAPTOP = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 2 };
const LARGE_SCREEN = { viewport: { width: 2560, height: 1440 }, deviceScaleFactor: 1 };

function openOn(device, query = '') {
  return openGameOn(rig.browser, rig.site, device, query);
}

async function box(page, selector) {
  return page.locator(selector).boundingBox();
}

// The yellow falling piece's bounding box in canvas pixels, or null.
function pieceBox(shot) {
  let left = Infinity;
  let right = -1;
  let top = Infinity;
  let bottom = -1;
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < 600; ++x) {
      const i = (y * shot.width + x) * 4;
      const [r, g, b] = [shot.data[i], shot.data[i + 1], shot.data[i + 2]];
      if (r > 150 && g > 150 && b < 140 && r - b > 60) {
        left = Math.min(left, x);
        right = Math.max(right, x);
        top = Math.min(top, y);
        bottom = Math.max(bottom, y);
      }
    }
  }
  return right < 0 ? null : { left, top, width: right - left + 1, height: bottom - top + 1 };
}

// Game pixels of the screenshot that do not cover whole blocks of `factor` x `factor` screen pixels
// of one colour (the spinning preview left out).
function unevenBlocks(shot, factor) {
  let uneven = 0;
  for (let y = 0; y + factor <= shot.height; y += factor) {
    for (let x = 0; x + factor <= shot.width; x += factor) {
      const gx = x / factor;
      const gy = y / factor;
      if (gx >= 616 && gx < 616 + 169 && gy >= 104 && gy < 104 + 169) continue;
      const corner = (y * shot.width + x) * 4;
      let even = true;
      for (let dy = 0; dy < factor && even; ++dy) {
        for (let dx = 0; dx < factor && even; ++dx) {
          const i = ((y + dy) * shot.width + x + dx) * 4;
          for (let c = 0; c < 3; ++c) if (shot.data[i + c] !== shot.data[corner + c]) even = false;
        }
      }
      if (!even) ++uneven;
    }
  }
  return uneven;
}

function centre(b) {
  return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
}

async function canvasPoint(page, { x, y }) {
  const b = await box(page, '#canvas');
  return { x: b.x + ((x + 0.5) * b.width) / 800, y: b.y + ((y + 0.5) * b.height) / 600 };
}

const sizes = [
  { name: 'the HiDPI laptop', device: LAPTOP, width: 800, sharp: 2 },
  { name: 'the tablet', device: TABLET, width: 800, sharp: 2 },
  { name: 'a large screen at ratio 1', device: LARGE_SCREEN, width: 1600, sharp: 2 },
  { name: 'the phone', device: PHONE, width: 390, sharp: null },
  // Room for 1.63 screen pixels per game pixel: filled, smoothly.
  { name: 'a ratio-1 screen with room for more than 1.5', device: { viewport: { width: 1400, height: 1000 } }, width: 1301, sharp: null },
];
for (const { name, device, width, sharp } of sizes) {
  test(`on ${name} the picture is ${width} CSS px wide${sharp ? ', each game pixel whole screen pixels' : ''}`, async () => {
    const page = await openOn(device);
    const b = await box(page, '#canvas');
    assert.ok(Math.abs(b.width - width) < 0.5, `${b.width} CSS px wide`);
    assert.ok(Math.abs(b.height - (width * 3) / 4) < 0.5, `${b.height} CSS px high`);
    const view = device.viewport;
    assert.ok(b.x >= 0 && b.y >= 0 && b.x + b.width <= view.width + 0.5 && b.y + b.height <= view.height + 0.5);
    const rendering = await page.evaluate(() => getComputedStyle(document.getElementById('canvas')).imageRendering);
    if (sharp) {
      assert.equal(rendering, 'pixelated');
      await page.keyboard.down('ArrowLeft');
      await waitForCanvas(page, 'the panel', panelShown);
      await page.keyboard.up('ArrowLeft');
      const shot = await decodePng(page, await page.locator('#canvas').screenshot());
      assert.deepEqual([shot.width, shot.height], [800 * sharp, 600 * sharp]);
      assert.equal(unevenBlocks(shot, sharp), 0, 'game pixels straddle screen pixels');
    } else {
      assert.equal(rendering, 'auto', 'smooth where no whole number of pixels fits');
    }
  });
}

test('the picture follows the window: a rotated phone, a resized and a zoomed window', async () => {
  const page = await openOn(PHONE);
  await page.setViewportSize({ width: 844, height: 390 });
  await waitInPage(page, 'the landscape layout', () => document.body.classList.contains('landscape'));
  const landscape = await box(page, '#canvas');
  assert.ok(landscape.height <= 390 - 22 + 0.5 && landscape.height > 300, `${landscape.height} high`);
  await page.context().close();

  const desk = await openOn(LAPTOP);
  await desk.setViewportSize({ width: 700, height: 500 });
  await waitInPage(desk, 'a smaller picture', () => document.getElementById('canvas').getBoundingClientRect().width < 700);
  const small = await box(desk, '#canvas');
  assert.ok(Math.abs(small.width / small.height - 4 / 3) < 0.01);
  // Zoom to 200 %: the ratio doubles and the window halves in CSS pixels. The picture keeps 2
  // screen pixels per game pixel: 400 CSS px at ratio 4.
  const session = await desk.context().newCDPSession(desk);
  await session.send('Emulation.setDeviceMetricsOverride', { width: 640, height: 400, deviceScaleFactor: 4, mobile: false });
  await waitInPage(desk, 'the zoomed picture', () => {
    const w = document.getElementById('canvas').getBoundingClientRect().width;
    return window.devicePixelRatio === 4 && Math.abs(w - 400) < 0.5 ? w : null;
  });
});

const CONTROLS = ['Left', 'Right', 'Turn', 'Down', 'START', 'PAUZA'];

test('without touch there are no on-screen controls', async () => {
  const page = await openOn(LAPTOP);
  for (const name of CONTROLS) {
    assert.equal(await page.getByRole('button', { name, exact: true }).isVisible(), false, name);
  }
});

test('on a touch screen the controls are big buttons: below the picture upright, beside it lying', async () => {
  for (const [device, portrait] of [[PHONE, true], [TABLET, false]]) {
    const page = await openOn(device);
    const picture = await box(page, '#canvas');
    for (const name of CONTROLS) {
      const button = page.getByRole('button', { name, exact: true });
      assert.ok(await button.isVisible(), name);
      const b = await button.boundingBox();
      assert.ok(b.width >= 48 && b.height >= 48, `${name}: ${b.width} x ${b.height}`);
      assert.ok(b.x >= 0 && b.y >= 0 && b.x + b.width <= device.viewport.width && b.y + b.height <= device.viewport.height, `${name} on the screen`);
      if (portrait) {
        assert.ok(b.y >= picture.y + picture.height, `${name} below the picture`);
      } else {
        const beside = b.x + b.width <= picture.x || b.x >= picture.x + picture.width;
        assert.ok(beside, `${name} beside the picture`);
      }
    }
    await page.context().close();
  }
});

// Screens held upright: the title bar, the picture and the controls from the top of the screen to
// its bottom, with no empty band between them taller than a button; the title bar's buttons big
// enough for a finger.
const UPRIGHT = [
  { name: 'a phone', device: PHONE },
  { name: 'a small phone', device: { viewport: { width: 360, height: 740 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true } },
  { name: 'a tablet', device: { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true } },
];

for (const { name, device } of UPRIGHT) {
  test(`on ${name} upright (${device.viewport.width}x${device.viewport.height}) the picture and the controls share the whole screen`, async () => {
    const page = await openOn(device);
    const parts = await page.evaluate(() => {
      const shown = [...document.querySelectorAll('#title-bar, #canvas, .pad button')]
        .map((element) => ({ what: element.getAttribute('aria-label') || element.id || element.textContent, box: element.getBoundingClientRect() }))
        .filter(({ box }) => box.width > 0 && box.height > 0);
      return shown.map(({ what, box }) => ({ what, top: box.top, bottom: box.bottom, height: box.height }));
    });
    const buttons = parts.filter(({ what }) => CONTROLS.includes(what));
    assert.deepEqual(buttons.map(({ what }) => what).sort(), [...CONTROLS].sort());
    const lowest = Math.min(...buttons.map(({ height }) => height));
    let covered = 0;
    let widest = { band: 0, above: 'the top of the screen' };
    for (const { what, top, bottom } of [...parts].sort((a, b) => a.top - b.top)) {
      if (top - covered > widest.band) widest = { band: top - covered, above: what };
      covered = Math.max(covered, bottom);
    }
    if (device.viewport.height - covered > widest.band) widest = { band: device.viewport.height - covered, above: 'the bottom of the screen' };
    assert.ok(widest.band < lowest, `an empty band of ${widest.band} px above ${widest.above}; the lowest button is ${lowest} px`);
    for (const title of ['Zapisz nagranie', 'Odtwórz nagranie', 'Pełny ekran', 'Zamknij']) {
      const b = await page.getByRole('button', { name: title, exact: true }).boundingBox();
      assert.ok(b.width >= 44 && b.height >= 44, `${title}: ${b.width} x ${b.height}`);
    }
  });
}

// The title bar's □: in a window the picture keeps the window's rule (a whole factor of 2 or
// more, else filling from 1.5); filling the screen it takes the largest size that fits below the
// title bar, sharp only where that is a whole factor.
const FILLED = [
  { name: 'a 1366 x 768 screen', device: { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 }, window: [800, true], filled: [994, false] },
  { name: 'a 1280 x 800 laptop at ratio 2', device: LAPTOP, window: [800, true], filled: [1037, false] },
  // The window's frame takes two pixels of the 1600: 1598 in the window, smooth.
  { name: 'a screen exactly twice as wide', device: { viewport: { width: 1600, height: 1400 }, deviceScaleFactor: 1 }, window: [1598, false], filled: [1600, true] },
];

for (const { name, device, window, filled } of FILLED) {
  test(`filling ${name}, the picture is ${filled[0]} CSS px wide; back in the window, ${window[0]}`, async () => {
    const page = await openOn(device);
    const picture = async () => {
      const shown = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const { width, height } = canvas.getBoundingClientRect();
        return { width, height, sharp: getComputedStyle(canvas).imageRendering === 'pixelated' };
      });
      assert.ok(Math.abs(shown.height - (shown.width * 3) / 4) < 0.5, `${shown.width} x ${shown.height}`);
      return [Math.round(shown.width), shown.sharp];
    };
    assert.deepEqual(await picture(), window);
    await page.getByRole('button', { name: 'Pełny ekran' }).click();
    await waitInPage(page, 'the picture filling the screen', () => document.fullscreenElement && document.body.classList.contains('fullscreen'));
    assert.deepEqual(await picture(), filled);
    await page.keyboard.press('F11');
    await waitInPage(page, 'the window again', () => !document.fullscreenElement && !document.body.classList.contains('fullscreen'));
    assert.deepEqual(await picture(), window);
  });
}

test('on the phone a tap skips the intro, and START, Left, Turn and a held Down play', async () => {
  const page = await openOn(PHONE, '?seed=7');
  // A tap on the picture as quick as a tap can be.
  await page.touchscreen.tap(...Object.values(await canvasPoint(page, { x: 300, y: 300 })));
  await waitForCanvas(page, 'the intro skipped by the tap', panelShown, 5000);
  const [introTicks] = await waitInPage(page, 'the intro\'s length', () => {
    const { introTicks } = window.quadropStats();
    return introTicks === null ? null : [introTicks];
  });
  assert.ok(introTicks < 607, `the intro ran its whole ${introTicks} frames`);

  const start = await canvasPoint(page, START);
  await page.touchscreen.tap(start.x, start.y);
  const first = await waitForCanvas(page, 'a game and its first piece', (s) => countersRead(s, '1', '0', '0') && yellowPieceTop(s) !== null);
  const hand = await fingers(page);

  // A tap on Left shorter than the key poll's 10 ms (down and up in one go) still moves.
  const left = yellowPieceLeft(first);
  await page.evaluate(() => {
    const button = document.querySelector('[aria-label=Left]');
    const touch = { pointerId: 7, pointerType: 'touch', isPrimary: true, bubbles: true, cancelable: true };
    button.dispatchEvent(new PointerEvent('pointerdown', touch));
    button.dispatchEvent(new PointerEvent('pointerup', touch));
  });
  await waitForCanvas(page, 'the piece moved left', (s) => {
    const now = yellowPieceLeft(s);
    return now !== null && now < left;
  });

  const before = pieceBox(await canvasPixels(page));
  await page.getByRole('button', { name: 'Turn', exact: true }).tap();
  await waitForCanvas(page, 'the piece turned', (s) => {
    const now = pieceBox(s);
    return now !== null && (now.width !== before.width || now.height !== before.height);
  });

  // Right held with one finger moves the piece; Down pressed with a second finger meanwhile
  // drops it fast (Down wins the key poll while both are held, as with the keys).
  const down = centre(await page.getByRole('button', { name: 'Down', exact: true }).boundingBox());
  const right = centre(await page.getByRole('button', { name: 'Right', exact: true }).boundingBox());
  const beforeRight = pieceBox(await canvasPixels(page));
  await hand.press(1, right);
  await waitForCanvas(page, 'the piece moving right', (s) => {
    const now = pieceBox(s);
    return now !== null && now.left > beforeRight.left;
  });
  const top = yellowPieceTop(await canvasPixels(page));
  // The game's key poll sees Down held beside Right (it writes the press into the recording as it
  // sees it), and the piece drops.
  const downsBefore = await page.evaluate(() => window.quadropRecording().split('\n').filter((l) => l === 'press down').length);
  await hand.press(2, down);
  await waitInPage(page, 'the key poll to see Down under the second finger', (before) =>
    window.quadropRecording().split('\n').filter((l) => l === 'press down').length > before, downsBefore);
  await waitForCanvas(page, 'the piece dropping under the second finger', (s) => {
    const now = yellowPieceTop(s);
    return now !== null && now >= top + 100;
  });
  await hand.lift(2);
  await hand.lift(1);
  assert.equal(await page.evaluate(() => window.scrollY), 0, 'the page did not scroll');
  assert.deepEqual(page.log.filter((line) => line.startsWith('exception')), []);
});

test('on the tablet a tap on the link opens it in a new tab', async () => {
  const page = await openOn(TABLET);
  await page.touchscreen.tap(...Object.values(await canvasPoint(page, { x: 300, y: 300 })));
  await waitForCanvas(page, 'the panel', panelShown, 5000);
  await page.evaluate(() => {
    window.openedWindows = [];
    window.open = (...args) => window.openedWindows.push(args);
  });
  const link = await canvasPoint(page, { x: 701, y: 517 });
  await page.touchscreen.tap(link.x, link.y);
  const opened = await waitInPage(page, 'the link to open', () => window.openedWindows[0]);
  assert.equal(opened[0], 'https://norvik.example.org');
});
