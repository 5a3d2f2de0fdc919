// The README's picture of the game in the browser: the page `make web` built, in headless
// Chromium, a second and a half into a game started after the intro.
//   node tools/screenshots/browser-screenshot.mjs [SITE_DIR] [OUTPUT.png]
// (defaults: build-web, docs/screenshots/browser.png; needs tests/web's npm tools installed)
import { writeFile } from 'node:fs/promises';
import { serveFolder, startBrowser, waitInPage } from '../../tests/web/harness.js';
import { START, clickCanvas, openGame } from '../../tests/web/game_page.js';

const root = new URL('../../', import.meta.url).pathname;
const site = process.argv[2] || `${root}build-web`;
const output = process.argv[3] || `${root}docs/screenshots/browser.png`;

const server = await serveFolder(site);
const browser = await startBrowser();
try {
  const page = await openGame(browser, server, { seed: 7, width: 900, height: 700 });
  await waitInPage(page, 'the end of the intro', () => window.quadropStats().introMs !== null,
    undefined, 30000);
  await clickCanvas(page, START);
  await page.mouse.move(0, 0);
  const started = await page.evaluate(() => performance.now());
  await waitInPage(page, 'the first piece', (t) => performance.now() >= t, started + 1500);
  await writeFile(output, await page.locator('#window').screenshot());
  console.log(`wrote ${output}`);
} finally {
  await browser.close();
  await server.close();
}
