// What every browser test needs: the built pages served on a free loopback port, Debian's
// Chromium started headless with WebGL 2 on SwiftShader, and waiting for a condition in the page
// with a deadline instead of sleeping.
import { after, afterEach, before } from 'node:test';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { chromium } from 'playwright-core';

export const CHROMIUM = process.env.QUADROP_CHROMIUM || '/usr/bin/chromium';

// Known to work here as root, without a GPU and without any network. The compositor goes through
// SwiftShader too (no --disable-gpu): with compositing in software instead, every frame of a
// WebGL canvas is read back on the page's own thread, which holds up the game's ticks.
export const CHROMIUM_FLAGS = [
  '--no-sandbox',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
];

const CONTENT_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.png': 'image/png',
  '.css': 'text/css; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

// Serves the files under `root` on 127.0.0.1 at a port the system picks; nothing outside `root`
// is reachable. `routes` answers some paths itself: path -> (request, response) => ... .
// Resolves to { url, close() }; closing drops the connections still open.
export async function serveFolder(root, routes = {}) {
  const base = resolve(root);
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
      if (Object.hasOwn(routes, path)) {
        routes[path](request, response);
        return;
      }
      let file = normalize(join(base, path));
      if (file !== base && !file.startsWith(base + sep)) throw new Error('outside');
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': CONTENT_TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      response.end(body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
    }
  });
  await new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(0, '127.0.0.1', done);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () =>
      new Promise((done) => {
        server.close(done);
        server.closeAllConnections();
      }),
  };
}

// A headless Chromium of its own, with a new empty profile. Messages the page writes to its
// console and errors it throws are kept in `page.log` for failure messages.
export async function startBrowser() {
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_FLAGS,
  });
  return browser;
}

// The same, as a server of its own whose process is known: the benchmark counts the processor
// time of that process and every process it started. Resolves to { browser, pid, close() }.
export async function startBrowserProcess() {
  const server = await chromium.launchServer({
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_FLAGS,
  });
  const browser = await chromium.connect(server.wsEndpoint());
  return {
    browser,
    pid: server.process().pid,
    close: async () => {
      await browser.close();
      await server.close();
    },
  };
}

// Serves the site and starts Chromium before a test file's tests, and closes both after them:
// the tests reach them as `rig.site` and `rig.browser`. `routes` as serveFolder's.
export function siteAndBrowserForEachFile(routes = {}) {
  const rig = {};
  before(async () => {
    rig.site = await serveFolder(siteRoot(), routes);
    rig.browser = await startBrowser();
  });
  after(async () => {
    await rig.browser?.close();
    await rig.site?.close();
  });
  return rig;
}

// Closes the contexts (and with them the pages) a test opened in the browser once it is over,
// passed or failed: a failed test's game would otherwise go on running beside the next tests and
// hold them up. `rig` is the test file's { browser }, or a function returning its browser.
export function closeContextsAfterEachTest(rig) {
  afterEach(async () => {
    const browser = typeof rig === 'function' ? rig() : rig.browser;
    await Promise.all((browser?.contexts() ?? []).map((context) => context.close()));
  });
}

// Opens `url` in a context of its own: a window of `width` × `height`, or `device` (playwright's
// context options: viewport, deviceScaleFactor, hasTouch, isMobile).
export async function openPage(browser, url, { width = 1024, height = 768, device } = {}) {
  const context = await browser.newContext(device ?? { viewport: { width, height }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  page.log = [];
  page.on('console', (message) => page.log.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => page.log.push(`exception: ${error.message}`));
  await page.goto(url);
  return page;
}

// Polls `condition` (run in the page, with `argument`) until it returns something truthy, which
// it resolves to; past the deadline it fails naming `what` and the page's log.
export async function waitInPage(page, what, condition, argument, timeoutMs = 15000) {
  try {
    const handle = await page.waitForFunction(condition, argument, {
      timeout: timeoutMs,
      polling: 50,
    });
    return await handle.jsonValue();
  } catch (error) {
    const log = page.log.length ? `\npage log:\n  ${page.log.join('\n  ')}` : '';
    throw new Error(`waited ${timeoutMs} ms for ${what}: ${error.message.split('\n')[0]}${log}`);
  }
}

// The site `make web` builds, or the folder QUADROP_WEB_ROOT names.
export function siteRoot() {
  return process.env.QUADROP_WEB_ROOT || new URL('../../build-web/', import.meta.url).pathname;
}

// The yardstick page (it only clears its canvas), built beside the site, or the folder
// QUADROP_CLEAR_PAGE_ROOT names.
export function clearPageRoot() {
  return (
    process.env.QUADROP_CLEAR_PAGE_ROOT ||
    new URL('../../build-web-cmake/clear-page/', import.meta.url).pathname
  );
}

// Decodes a PNG with the browser's own decoder: { width, height, data } with RGBA bytes in rows.
export async function decodePng(page, png) {
  const { width, height, base64 } = await page.evaluate(async (dataUrl) => {
    const bitmap = await createImageBitmap(await (await fetch(dataUrl)).blob(), {
      colorSpaceConversion: 'none',
      premultiplyAlpha: 'none',
    });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d', { colorSpace: 'srgb' });
    context.drawImage(bitmap, 0, 0);
    const bytes = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return { width: bitmap.width, height: bitmap.height, base64: btoa(binary) };
  }, `data:image/png;base64,${png.toString('base64')}`);
  return { width, height, data: Buffer.from(base64, 'base64') };
}

// What the element shows on screen, as decoded pixels.
export async function screenPixels(page, selector) {
  return decodePng(page, await page.locator(selector).screenshot());
}
