import { serveFolder, startBrowser, openPage } from './harness.js';
const site = await serveFolder('/work/wt-web/build-web');
const browser = await startBrowser();
const page = await openPage(browser, `${site.url}clear/index.html`);
await page.waitForTimeout(6000);
console.log(JSON.stringify(await page.evaluate(() => window.quadropStats())));
await browser.close(); await site.close();
