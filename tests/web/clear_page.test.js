// The rig itself, on the yardstick page: the page is served, Chromium gives it WebGL 2, its timer
// runs and its figures read back. If this fails, the game's browser tests cannot be trusted.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  clearPageRoot,
  closeContextsAfterEachTest,
  openPage,
  screenPixels,
  serveFolder,
  siteRoot,
  startBrowser,
  waitInPage,
} from './harness.js';

const rig = {};
before(async () => {
  rig.site = await serveFolder(clearPageRoot());
  rig.browser = await startBrowser();
});
after(async () => {
  await rig.browser?.close();
  await rig.site?.close();
});
closeContextsAfterEachTest(rig);

test('the clearing page runs its 10 ms timer and presents frames', async () => {
  const page = await openPage(rig.browser, `${rig.site.url}index.html`);
  const stats = await waitInPage(page, 'a hundred frames', () => {
    const s = window.quadropStats && window.quadropStats();
    return s && s.frames >= 100 ? s : null;
  });
  assert.equal(stats.ended, false);
  // Each figure is known: the first frame was seen, and the timer's ticks were measured (a page
  // whose timer never ran has no lateness to report, and says -1).
  assert.ok(Number.isFinite(stats.firstFrameMs), `first frame at ${stats.firstFrameMs}`);
  for (const figure of ['tickLatenessP50Ms', 'tickLatenessP99Ms']) {
    assert.ok(Number.isFinite(stats[figure]) && stats[figure] >= 0, `${figure} is ${stats[figure]}`);
  }
  // What reaches the screen is the canvas, cleared all over to one grey.
  const shot = await screenPixels(page, '#canvas');
  assert.deepEqual([shot.width, shot.height], [800, 600]);
  const [r, g, b] = shot.data;
  assert.ok(r === g && g === b, `a grey, not ${[r, g, b]}`);
  for (let i = 0; i < shot.data.length; i += 4) {
    if (shot.data[i] !== r || shot.data[i + 1] !== g || shot.data[i + 2] !== b) {
      assert.fail(`pixel ${(i / 4) % 800},${Math.floor(i / 4 / 800)} differs from the first`);
    }
  }
});

test('the yardstick page is not part of the published site', async () => {
  const site = await serveFolder(siteRoot());
  try {
    const response = await fetch(`${site.url}clear/index.html`);
    assert.equal(response.status, 404);
  } finally {
    await site.close();
  }
});

test('a missing page is a 404, and nothing outside the site is served', async () => {
  for (const path of ['no-such-page.html', '..%2f..%2fMakefile', '%2e%2e/%2e%2e/Makefile']) {
    const response = await fetch(`${rig.site.url}${path}`);
    assert.equal(response.status, 404, path);
  }
});
