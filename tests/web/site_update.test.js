// A returning player gets the newest build: two builds of the site served one after the other on
// one address, as a deploy does, with nothing in the test asking the browser to look for it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { closeContextsAfterEachTest, serveFolder, siteRoot, startBrowser, waitInPage } from './harness.js';
import { START, clickCanvas, skipIntro } from './game_page.js';

let browser = null;
closeContextsAfterEachTest(() => browser);

const WEB_SOURCES = new URL('../../web/', import.meta.url).pathname;

// The build a player meets: which page.css it runs and which cache its worker keeps.
async function buildInUse(page) {
  return page.evaluate(async () => ({
    build: getComputedStyle(document.documentElement).getPropertyValue('--test-build').trim() || '1',
    caches: await caches.keys(),
  }));
}

// Turns the site in `folder` into its next build: one byte more of page.css, and the worker the
// project's own build script writes for what the folder now holds.
async function deployNextBuild(folder) {
  await writeFile(join(folder, 'page.css'), `${await readFile(join(folder, 'page.css'), 'utf8')}:root{--test-build:2}\n`);
  const worker = await readFile(join(folder, 'service-worker.js'), 'utf8');
  const files = [...worker.match(/const FILES = \[([^\]]*)\]/)[1].matchAll(/'([^']+)'/g)].map((m) => m[1]);
  await promisify(execFile)('cmake', [
    `-DSITE=${folder}`,
    `-DFILES=${files.join('|')}`,
    `-DTEMPLATE=${join(WEB_SOURCES, 'service-worker.js.in')}`,
    `-DOUTPUT=${join(folder, 'service-worker.js')}`,
    '-P',
    join(WEB_SOURCES, 'service_worker.cmake'),
  ]);
  assert.notEqual(await readFile(join(folder, 'service-worker.js'), 'utf8'), worker);
}

test('a returning player runs a new build by the second visit, and a game in progress is never cut short', async (t) => {
  const folder = await mkdtemp(join(tmpdir(), 'quadrop-site-'));
  t.after(() => rm(folder, { recursive: true, force: true }));
  await cp(siteRoot(), folder, { recursive: true });
  // The worker's script is held back on request, so that the new build arrives mid-game.
  let holdWorker = false;
  let releaseWorker = () => {};
  const workerRequests = [];
  const site = await serveFolder(folder, {
    '/service-worker.js': async (request, response) => {
      workerRequests.push(Date.now());
      if (holdWorker) await new Promise((go) => (releaseWorker = go));
      response.writeHead(200, { 'Content-Type': 'text/javascript', 'Cache-Control': 'no-store' });
      response.end(await readFile(join(folder, 'service-worker.js')));
    },
  });
  t.after(() => site.close());
  browser = await startBrowser();
  t.after(() => browser.close());
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  page.log = [];
  page.on('console', (message) => page.log.push(`${message.type()}: ${message.text()}`));
  const url = `${site.url}index.html?seed=5`;

  // The first visit keeps the first build.
  await page.goto(url);
  await waitInPage(page, 'the game to start', () => window.quadropStats?.()?.frames > 0);
  await skipIntro(page);
  await waitInPage(page, 'the first build kept', async () => navigator.serviceWorker.controller !== null && (await caches.keys()).length === 1, null, 20000);
  const first = await buildInUse(page);
  assert.equal(first.build, '1');

  // The next build is deployed; the player comes back and starts a game before it arrives.
  await deployNextBuild(folder);
  holdWorker = true;
  const asked = workerRequests.length;
  await page.goto(url);
  await waitInPage(page, 'the game to start', () => window.quadropStats?.()?.frames > 0);
  await page.evaluate(() => {
    navigator.serviceWorker.addEventListener('controllerchange', () => (window.tookOverAtFrame = window.quadropStats().frames));
  });
  await skipIntro(page);
  await clickCanvas(page, START);
  await waitInPage(page, 'a game in progress', () => Module._quadrop_panel_state(6) === 1);
  for (let k = 0; workerRequests.length === asked; ++k) {
    assert.ok(k < 200, 'the returning page never asked for the newest worker');
    await new Promise((wait) => setTimeout(wait, 100));
  }
  releaseWorker();
  await waitInPage(page, 'the new build to take over', () => window.tookOverAtFrame !== undefined, null, 20000);
  await waitInPage(page, 'frames drawn since', () => window.quadropStats().frames > window.tookOverAtFrame + 30);
  assert.equal(await page.locator('#update-notice').isVisible(), false, 'offered to reload during a game');
  assert.equal((await buildInUse(page)).build, '1', 'the game in progress runs on as it was');

  // Once no game is played, one line offers the new build; the page never reloads by itself.
  await page.evaluate(() => {
    Module._quadrop_close_requested();
    Module._quadrop_answer(0);
  });
  await page.locator('#update-notice').waitFor({ state: 'visible' });
  // Over the page at the top of the screen, not within the window (whose layer is its own).
  const notice = await page.locator('#update-notice').boundingBox();
  assert.ok(notice.y < 10, `the notice stands ${notice.y} px from the top of the screen`);
  // The new worker takes over as it activates, and drops the old build's cache on its way.
  await waitInPage(page, 'the old build no longer kept', async (old) => {
    const names = await caches.keys();
    return names.length === 1 && names[0] !== old;
  }, first.caches[0], 20000);
  await Promise.all([page.waitForNavigation(), page.locator('#update-reload').click()]);
  await waitInPage(page, 'the game to start', () => window.quadropStats?.()?.frames > 0);
  assert.equal((await buildInUse(page)).build, '2');

  // Offline, the kept build still plays.
  await context.setOffline(true);
  await page.reload();
  await waitInPage(page, 'the game to start offline', () => window.quadropStats?.()?.frames > 0);
  assert.equal((await buildInUse(page)).build, '2');
  assert.equal(await page.locator('#update-notice').isVisible(), false);
});
