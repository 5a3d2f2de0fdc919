// A recording as a link: the page makes one of the game played in it, and the link opened in
// another browser (a new context: nothing shared but the address) plays it in the viewer,
// printing what the simulator prints; nothing of it reaches the server. "Udostępnij" offers it
// through the system's sharing or the clipboard, and a recording too large for a link as a file.
// A damaged link is refused in one line, and nothing plays.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { deflateRawSync, inflateRawSync } from 'node:zlib';
import { closeContextsAfterEachTest, openPage, siteAndBrowserForEachFile, waitInPage } from './harness.js';
import { openGame, skipIntro, START, clickCanvas } from './game_page.js';
import { openReplay, playedOutput, simulate } from './replay_viewing.js';

const asked = [];
const rig = siteAndBrowserForEachFile();
closeContextsAfterEachTest(rig);

const DESKTOP = { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1 };
const DAMAGED = 'Link do nagrania jest uszkodzony albo niepełny: nie da się z niego odczytać nagrania.';

const base64url = (bytes) => Buffer.from(bytes).toString('base64url');

// Opens `url` in a browser context of its own, noting every address the page asks the server for.
async function openFresh(url) {
  const page = await openPage(rig.browser, 'about:blank', { device: DESKTOP });
  page.on('request', (request) => asked.push(request.url()));
  await page.goto(url);
  return page;
}

test('a game shared as a link plays in another browser as the simulator plays it', async () => {
  const page = await openGame(rig.browser, rig.site, { seed: 321 });
  await skipIntro(page);
  await clickCanvas(page, START);
  await waitInPage(page, 'a game', () => window.Module._quadrop_panel_state(6) === 1);
  for (const key of ['ArrowLeft', 'ArrowUp', 'ArrowRight']) {
    await page.keyboard.down(key);
    await page.waitForTimeout(60);
    await page.keyboard.up(key);
  }
  const link = await page.evaluate(() => window.quadropShareLink());
  const address = new URL(link);
  // The game as the link holds it: as the page recorded it so far.
  const recording = inflateRawSync(Buffer.from(address.hash.slice('#r='.length), 'base64url')).toString();
  assert.match(recording, /^seed 321\n/);
  assert.match(recording, /^press left$/m);
  assert.equal(`${address.origin}${address.pathname}${address.search}`, `${rig.site.url}index.html?seed=321`);
  assert.match(address.hash, /^#r=[A-Za-z0-9_-]+$/);

  asked.length = 0;
  const other = await openFresh(link);
  const played = await playedOutput(other);
  const expected = await simulate(recording);
  assert.deepEqual(played, { out: expected.out, err: '' });
  assert.match(played.out, /^Time=\d+$/m);
  // The fragment is the browser's own: no request carries the recording.
  assert.ok(asked.length > 0);
  assert.deepEqual(asked.filter((url) => url.includes('r=')), []);
  // The link of the recording watched is the same recording.
  assert.equal(new URL(await other.evaluate(() => window.quadropShareLink())).hash, address.hash);
});

test('a link given to a page already open plays in place of its game', async () => {
  const script = 'seed 4\nwait 6070\nclick start\nwait 1500\nprint PieceType PieceRow Time\n';
  const page = await openGame(rig.browser, rig.site);
  await page.evaluate((hash) => {
    location.hash = hash;
  }, `#r=${base64url(deflateRawSync(script))}`);
  const played = await playedOutput(page);
  assert.deepEqual(played, { out: (await simulate(script)).out, err: '' });
  assert.equal(await page.locator('#viewer').isVisible(), true);
});

const DAMAGED_LINKS = [
  { what: 'cut short', hash: () => `#r=${base64url(deflateRawSync('seed 1\nwait 100\nprint Time\n'.repeat(40))).slice(0, 30)}` },
  { what: 'not base64url', hash: () => '#r=%%%' },
  { what: 'empty', hash: () => '#r=' },
  { what: 'not deflate', hash: () => `#r=${base64url(new Uint8Array(40).fill(0xff))}` },
  {
    what: 'unpacking past the bound',
    hash: () => `#r=${base64url(deflateRawSync(Buffer.alloc(17 * 1024 * 1024, 0x23)))}`,
    line: 'Nagranie jest większe niż 16 MiB, najwięcej, ile gra odtwarza.',
  },
];

for (const { what, hash, line = DAMAGED } of DAMAGED_LINKS) {
  test(`a link ${what} is refused in one line, and nothing plays`, async () => {
    const page = await openFresh(`${rig.site.url}index.html${hash()}`);
    await waitInPage(page, 'the page to end', () => document.body.classList.contains('ended'));
    const said = await page.evaluate(() => ({
      text: document.getElementById('ended-text').textContent,
      more: document.getElementById('replay-error').hidden ? '' : document.getElementById('replay-error').textContent,
      replay: window.quadropReplayOutput(),
      frames: window.Module?._quadrop_frames?.() ?? 0,
      canvasShown: document.getElementById('canvas').getClientRects().length > 0,
    }));
    assert.deepEqual(said, { text: line, more: '', replay: null, frames: 0, canvasShown: false });
    // Starting again is a game of one's own, the link asked no more.
    await page.locator('#again').click();
    await waitInPage(page, 'a game of one\'s own', () => window.quadropStats?.()?.frames > 0);
    assert.equal(new URL(page.url()).hash, '');
  });
}

test('"Udostępnij" copies the link where the browser has no sharing, and hands it to the sharing where it has', async () => {
  const page = await openGame(rig.browser, rig.site, { seed: 9 });
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.evaluate(() => {
    delete Navigator.prototype.share;
  });
  await page.getByRole('button', { name: 'Udostępnij nagranie' }).click();
  const note = page.locator('#share-note');
  await note.waitFor({ state: 'visible' });
  assert.equal(await note.innerText(), 'Link do nagrania skopiowano do schowka.');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.match(copied, /^http:\/\/127\.0\.0\.1:\d+\/index\.html\?seed=9#r=[A-Za-z0-9_-]+$/);

  await page.evaluate(() => {
    navigator.share = async (data) => {
      window.shared = data;
    };
  });
  await page.getByRole('button', { name: 'Udostępnij nagranie' }).click();
  const shared = await waitInPage(page, 'the link handed to the sharing', () => window.shared);
  assert.equal(shared.title, 'Nagranie gry Quadrop');
  assert.match(shared.url, /#r=[A-Za-z0-9_-]+$/);
});

test('a recording too large for a link is saved as a file, the page saying why', async () => {
  const page = await openPage(rig.browser, `${rig.site.url}index.html`, { device: DESKTOP });
  // Comments of random letters: they pack no smaller than about three fifths of themselves.
  const letters = [...randomBytes(60 * 1024)].map((byte) => String.fromCharCode(97 + (byte % 26))).join('');
  const script = letters.match(/.{1,60}/g).map((line) => `# ${line}\nwait 10\n`).join('');
  await openReplay(page, script);
  const [download] = await Promise.all([
    page.waitForEvent('download', { timeout: 10000 }).catch(async (error) => {
      throw new Error(`${error.message}; the page says: ${await page.locator('#share-note').textContent()}`);
    }),
    page.locator('#viewer-share').click(),
  ]);
  assert.match(download.suggestedFilename(), /^quadrop-.*-bez-ziarna\.sim$/);
  const note = await page.locator('#share-note').innerText();
  assert.match(note, /^Nagranie ma po skompresowaniu \d+ KiB, więcej niż 32 KiB, które mieszczą się w linku, więc zapisano je jako plik\.$/);
});
