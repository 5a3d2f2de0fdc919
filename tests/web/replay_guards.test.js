// The page against scripts it must not play, or must play without giving way: a script longer
// than the module plays, whether opened as a file or named by ?replay=, is refused before it is
// read whole; ?replay= fetches only from the page's own site, redirects included; every failure
// is said on the page in one line and starts nothing in the script's place; a script that prints
// without end is played a share at a time, the page answering in between.
import { after, afterEach, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm, truncate, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { serveFolder, siteRoot, startBrowser, waitInPage } from './harness.js';

const DESKTOP = { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1 };
const PLAYED = 'wait 100\nprint Time\n';
const TOO_LARGE = /^Nagranie jest większe niż 16 MiB, najwięcej, ile gra odtwarza\.$/;
const OWN_SITE = /strona odtwarza tylko nagrania z własnej witryny/;

let longest = 0; // the most bytes of a script, as the module says
let folder = null; // scripts written for the file input
// Another site: another port of the same host, which would share its scripts with anyone.
const elsewhere = { asked: [] };
// Responses the site holds back until a test lets them go, and what the endless one saw.
const held = [];
let endlessClosed = false;

const rig = {};
const SITE_ROUTES = {
  '/replays/played.sim': (request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/plain' });
    response.end(PLAYED);
  },
  // An address of the site that leads to the other site.
  '/replays/away.sim': (request, response) => {
    response.writeHead(302, { Location: `${elsewhere.url}played.sim` });
    response.end();
  },
  // A length past the bound announced, and the body never sent: refused on the header alone.
  '/replays/announced-long.sim': (request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/plain', 'Content-Length': String(longest + 1) });
    response.flushHeaders();
  },
  // No length announced and a body without end: refused once the bound is passed.
  '/replays/endless.sim': (request, response) => {
    endlessClosed = false;
    response.writeHead(200, { 'Content-Type': 'text/plain' });
    const part = Buffer.from('# '.padEnd(4000, 'x') + '\n');
    const more = () => {
      while (!response.destroyed && response.write(part));
    };
    response.on('drain', more);
    response.on('close', () => (endlessClosed = true));
    more();
  },
  // Exactly as long as the bound: played.
  '/replays/at-bound.sim': (request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/plain' });
    response.end(scriptOfLength(longest));
  },
  '/replays/held.sim': (request, response) => held.push(response),
};

before(async () => {
  rig.site = await serveFolder(siteRoot(), SITE_ROUTES);
  rig.browser = await startBrowser();
  elsewhere.server = await serveFolder(siteRoot(), {
    '/played.sim': (request, response) => {
      elsewhere.asked.push(request.url);
      response.writeHead(200, { 'Content-Type': 'text/plain', 'Access-Control-Allow-Origin': '*' });
      response.end(PLAYED);
    },
  });
  elsewhere.url = elsewhere.server.url;
  folder = await mkdtemp(join(tmpdir(), 'quadrop-guards-'));
  const page = await open('');
  // The module's exports are there as names before its WebAssembly is: wait for it to have run.
  await waitInPage(page, 'the module', () => window.Module?.calledRun === true);
  longest = await page.evaluate(() => window.Module._quadrop_longest_script());
});

after(async () => {
  await rig.browser?.close();
  await rig.site?.close();
  await elsewhere.server?.close();
  if (folder) await rm(folder, { recursive: true, force: true });
});

// Every page a test opens is closed after it, however it ended.
const opened = [];
afterEach(async () => {
  for (const response of held.splice(0)) response.destroy();
  for (const context of opened.splice(0)) await context.close();
});

// Opens the page (the site's, or `url`) and notes which of the module's files it asked for.
async function open(query, url = `${rig.site.url}index.html${query}`) {
  const context = await rig.browser.newContext(DESKTOP);
  opened.push(context);
  const page = await context.newPage();
  page.log = [];
  page.moduleAsked = [];
  page.on('console', (message) => page.log.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => page.log.push(`exception: ${error.message}`));
  page.on('request', (request) => {
    if (/\/quadrop(-file)?\.(js|wasm)$/.test(new URL(request.url()).pathname)) page.moduleAsked.push(request.url());
  });
  await page.goto(url);
  return page;
}

// A script of exactly `size` bytes that prints Time=0: comment lines, then the print.
function scriptOfLength(size) {
  const last = 'print Time\n';
  const line = `# ${'x'.repeat(4000)}\n`;
  const lines = Math.floor((size - last.length) / line.length);
  const rest = size - last.length - lines * line.length;
  const filler = rest === 0 ? '' : rest === 1 ? '\n' : `#${'x'.repeat(rest - 2)}\n`;
  return line.repeat(lines) + filler + last;
}

// The one line the page ended with, once it shows.
async function endedLine(page) {
  await waitInPage(page, 'the page to end', () => document.body.classList.contains('ended'));
  return page.evaluate(() => {
    const error = document.getElementById('replay-error');
    return { text: document.getElementById('ended-text').textContent, more: error.hidden ? '' : error.textContent };
  });
}

// The end of a script played, said beside its last picture: the line and the error under it.
async function replayEndLine(page) {
  await page.locator('#viewer-end').waitFor({ state: 'visible' });
  return page.evaluate(() => {
    const error = document.getElementById('viewer-end-error');
    return { text: document.getElementById('viewer-end-text').textContent, more: error.hidden ? '' : error.textContent };
  });
}

// Nothing played in the script's place: no replay began and no game drew a frame.
async function nothingStarted(page) {
  const state = await page.evaluate(() => ({
    replay: window.quadropReplayOutput(),
    frames: window.Module?._quadrop_frames?.() ?? 0,
    canvasShown: document.getElementById('canvas').getClientRects().length > 0,
  }));
  assert.deepEqual(state, { replay: null, frames: 0, canvasShown: false });
}

async function writeScript(name, text) {
  const file = join(folder, name);
  await writeFile(file, text);
  return file;
}

async function gameRunning(page) {
  await waitInPage(page, 'the game to start', () => window.quadropStats?.()?.frames > 0);
}

async function replayEnded(page) {
  await waitInPage(page, 'the end of the script', () => window.quadropStats()?.ended, undefined, 60000);
  return page.evaluate(() => ({ out: window.quadropReplayOutput(), err: window.quadropReplayErrors() }));
}

const REFUSED_ADDRESSES = [
  { what: 'another site', replay: () => 'https://example.org/x.sim', line: OWN_SITE },
  { what: 'another port of the same host', replay: () => `${elsewhere.url}played.sim`, line: OWN_SITE },
  // The user name is no part of the origin: the port still is.
  { what: 'another port, with a user name', replay: () => `${elsewhere.url.replace('//', '//quadrop@')}played.sim`, line: OWN_SITE },
  { what: 'another scheme', replay: () => `${rig.site.url.replace('http:', 'https:')}replays/played.sim`, line: OWN_SITE },
  { what: 'a data: address', replay: () => `data:text/plain,${encodeURIComponent(PLAYED)}`, line: OWN_SITE },
  { what: 'no address at all', replay: () => 'http://[nie', line: /^Nie ma takiego adresu nagrania: http:\/\/\[nie\.$/ },
  // The site's own origin, with a name and password: refused, and the password never shown.
  {
    what: 'the site itself, with a user name and password',
    replay: () => `${rig.site.url.replace('//', '//quadrop:secret@')}replays/played.sim`,
    line: /^Nagranie spod adresu http:\/\/127\.0\.0\.1:\d+\/replays\/played\.sim nie zostanie odtworzone: adres nagrania nie może zawierać nazwy użytkownika ani hasła\.$/,
  },
  {
    what: 'any address, to a page opened from a folder',
    url: () => `${pathToFileURL(join(siteRoot(), 'index.html')).href}?replay=replays/played.sim`,
    line: /^Strona otwarta z folderu nie pobiera nagrań/,
  },
];

for (const { what, replay, url, line } of REFUSED_ADDRESSES) {
  test(`?replay= naming ${what} is refused on the page, and no game starts`, async () => {
    const page = url
      ? await open('', url())
      : await open(`?replay=${encodeURIComponent(replay())}`);
    const ended = await endedLine(page);
    assert.match(ended.text, line);
    assert.equal(ended.more, '');
    // The page does not even load the game: nothing can start.
    assert.deepEqual(page.moduleAsked, []);
    assert.equal(await page.locator('#canvas').isVisible(), false);
    assert.deepEqual(elsewhere.asked, []);
  });
}

const FAILED_FETCHES = [
  { what: 'a script that is not there', name: 'missing.sim', line: /^Nie udało się pobrać nagrania http:\S+\/replays\/missing\.sim: 404 Not Found\.$/ },
  { what: 'an address that redirects to another site', name: 'away.sim', line: /^Adres http:\S+\/replays\/away\.sim przekierowuje gdzie indziej: strona odtwarza tylko nagrania z własnej witryny/ },
  { what: 'a length past the bound announced, the body held back', name: 'announced-long.sim', line: TOO_LARGE },
  { what: 'a body past the bound with no length announced', name: 'endless.sim', line: TOO_LARGE },
];

for (const { what, name, replay, line } of FAILED_FETCHES) {
  test(`?replay= of ${what} is said on the page, and nothing starts`, async () => {
    const page = await open(`?replay=${replay ? encodeURIComponent(replay()) : `replays/${name}`}`);
    const ended = await endedLine(page);
    assert.match(ended.text, line);
    assert.equal(ended.more, '');
    await nothingStarted(page);
    assert.deepEqual(elsewhere.asked, [], 'the other site was asked for the script');
  });
}

test('starting again after a refused ?replay= is a game of one\'s own, the address asked no more', async () => {
  const page = await open('?seed=5&replay=replays/missing.sim');
  await endedLine(page);
  await page.locator('#again').click();
  await gameRunning(page);
  const address = new URL(page.url());
  assert.equal(address.searchParams.get('replay'), null);
  assert.equal(address.searchParams.get('seed'), '5');
});

test('a body without end is no longer read once past the bound', async () => {
  const page = await open('?replay=replays/endless.sim');
  assert.match((await endedLine(page)).text, TOO_LARGE);
  const deadline = Date.now() + 15000;
  while (!endlessClosed && Date.now() < deadline) await new Promise((done) => setTimeout(done, 50));
  assert.ok(endlessClosed, 'the page kept reading the endless script');
});

test('a script exactly as long as the bound plays, by ?replay= and as a file', async () => {
  const page = await open('?replay=replays/at-bound.sim');
  assert.deepEqual(await replayEnded(page), { out: 'Time=0\n', err: '' });
  const filePage = await open('');
  await gameRunning(filePage);
  await filePage.setInputFiles('#recording-file', await writeScript('at-bound.sim', scriptOfLength(longest)));
  assert.deepEqual(await replayEnded(filePage), { out: 'Time=0\n', err: '' });
});

// The sparse file is far larger than the page could read at all: it must be refused on its size.
const FILES_TOO_LARGE = [
  { what: 'one byte past the bound', make: (file) => writeFile(file, scriptOfLength(longest + 1)) },
  { what: '4 GiB', make: (file) => writeFile(file, '').then(() => truncate(file, 4 * 1024 ** 3)) },
];

for (const { what, make } of FILES_TOO_LARGE) {
  test(`a file ${what} is refused with the bound, and neither it nor the game plays on`, async () => {
    const page = await open('');
    await gameRunning(page);
    const file = join(folder, 'too-large.sim');
    await make(file);
    await page.setInputFiles('#recording-file', file);
    const ended = await endedLine(page);
    assert.match(ended.text, TOO_LARGE);
    assert.equal(ended.more, '');
    assert.equal(await page.evaluate(() => window.quadropReplayOutput()), null);
    assert.equal(await page.locator('#canvas').isVisible(), false);
  });
}

test('?replay= says it is fetching while the script is on its way, then plays it', async () => {
  const page = await open('?replay=replays/held.sim');
  await waitInPage(page, 'the fetching shown', () => !document.getElementById('replay-status').hidden);
  assert.equal(await page.locator('#replay-status').innerText(), 'Pobieranie nagrania…');
  assert.equal(await page.locator('#canvas').isVisible(), false);
  await waitInPage(page, 'the module', () => window.quadropStats?.() != null);
  const deadline = Date.now() + 15000;
  while (held.length === 0 && Date.now() < deadline) await new Promise((done) => setTimeout(done, 50));
  const response = held.shift();
  response.writeHead(200, { 'Content-Type': 'text/plain' });
  response.end(PLAYED);
  assert.deepEqual(await replayEnded(page), { out: 'Time=100\n', err: '' });
  assert.equal(await page.locator('#replay-status').isVisible(), false);
});

test('?replay= gives up on a script from which nothing comes for a while, saying so', async () => {
  const context = await rig.browser.newContext(DESKTOP);
  opened.push(context);
  // The page's clock is the test's: the while passes at once.
  await context.clock.install();
  const page = await context.newPage();
  page.log = [];
  await page.goto(`${rig.site.url}index.html?replay=replays/held.sim`);
  const deadline = Date.now() + 15000;
  while (held.length === 0 && Date.now() < deadline) await new Promise((done) => setTimeout(done, 50));
  assert.equal(held.length, 1, 'the script was never asked for');
  assert.equal(await page.locator('#replay-status').innerText(), 'Pobieranie nagrania…');
  await context.clock.fastForward(10 * 60 * 1000);
  const ended = await endedLine(page);
  assert.match(ended.text, /^Pobieranie nagrania http:\S+\/replays\/held\.sim ustało: przez \d+ s nie nadszedł ani bajt\.$/);
  await nothingStarted(page);
});

test('a file that cannot be read is said on the page, and the game does not play on', async () => {
  const page = await open('');
  await gameRunning(page);
  await page.evaluate(() => {
    Blob.prototype.arrayBuffer = () => Promise.reject(new DOMException('the disk is gone', 'NotReadableError'));
  });
  await page.setInputFiles('#recording-file', await writeScript('unreadable.sim', PLAYED));
  const ended = await endedLine(page);
  assert.equal(ended.text, 'Nie udało się odczytać pliku unreadable.sim: the disk is gone.');
  assert.equal(await page.evaluate(() => window.quadropReplayOutput()), null);
  assert.equal(await page.locator('#canvas').isVisible(), false);
});

test('no memory for the script: nothing is written into the module, and the page says so', async () => {
  const page = await open('');
  await gameRunning(page);
  const script = 'wait 100\nprint Time\n'.repeat(50);
  // Where a script copied to address 0 would go, as it is now.
  const before = await page.evaluate((length) => {
    window.Module._malloc = () => 0;
    return Array.from(window.Module.HEAPU8.subarray(0, length));
  }, script.length);
  await page.setInputFiles('#recording-file', await writeScript('no-memory.sim', script));
  const ended = await endedLine(page);
  assert.equal(ended.text, 'Nagranie jest za duże dla tej strony: zabrakło pamięci, by je odtworzyć.');
  const now = await page.evaluate((length) => Array.from(window.Module.HEAPU8.subarray(0, length)), script.length);
  assert.deepEqual(now, before, 'the script was written where no memory was given');
  assert.equal(await page.evaluate(() => window.quadropReplayOutput()), null);
});

// The module throwing, as it does once it has aborted: when the script is handed over, or in a
// later turn of the script's play.
const MODULE_FAILURES = [
  { what: 'taking the script', breaks: '_quadrop_replay', script: PLAYED },
  { what: 'a turn of its play', breaks: '_quadrop_turn', script: 'wait 100000\n' },
];

for (const { what, breaks, script } of MODULE_FAILURES) {
  test(`the module failing in ${what} is said on the page, and the page stops`, async () => {
    const page = await open('');
    await gameRunning(page);
    if (breaks === '_quadrop_replay') await breakModule(page, breaks);
    await page.setInputFiles('#recording-file', await writeScript('played.sim', script));
    if (breaks === '_quadrop_turn') {
      await waitInPage(page, 'the script to start', () => window.quadropReplayOutput() !== null);
      await breakModule(page, breaks);
    }
    const ended = await endedLine(page);
    assert.equal(ended.text, 'Odtwarzanie nagrania przerwał błąd strony: the module broke');
    assert.equal(ended.more, '');
    assert.ok(!page.log.some((line) => line.startsWith('exception:')), page.log.join('\n'));
  });
}

async function breakModule(page, name) {
  await page.evaluate((function_) => {
    window.Module[function_] = () => {
      throw new Error('the module broke');
    };
  }, name);
}

test('a script that prints without end plays a share at a time, the page answering in between', async (t) => {
  // print Board prints 19 rows: each line of this script prints about 300 KiB; the whole would
  // print about 1.5 GB, past what the page keeps.
  const line = `print${' Board'.repeat(680)}\n`;
  const script = line.repeat(Math.ceil((5 * 1024 * 1024) / line.length));
  const page = await open('');
  await gameRunning(page);
  // Counts the page's own timers that run while the script is being played.
  await page.evaluate(() => {
    window.timersBetween = 0;
    const look = () => {
      const classes = document.body.classList;
      const over = classes.contains('ended') || window.quadropReplay.state()?.ended;
      if (classes.contains('replaying') && !over) window.timersBetween += 1;
      if (!over) setTimeout(look, 0);
    };
    look();
  });
  await page.setInputFiles('#recording-file', await writeScript('prints.sim', script));
  const played = await replayEnded(page);
  const stats = await page.evaluate(() => ({ ...window.quadropStats(), timersBetween: window.timersBetween }));
  t.diagnostic(`${stats.turns} turns, the longest ${stats.longestTurnMs.toFixed(1)} ms; ` +
    `${stats.timersBetween} timers ran in between; ${played.out.length} bytes printed`);
  assert.ok(stats.timersBetween > 0, 'the page ran nothing of its own while the script played');
  assert.ok(played.out.length > 0, 'what the script printed was lost');
  const lines = played.out.split('\n');
  assert.equal(lines.pop(), '', 'the output ends within a line');
  assert.deepEqual(lines.filter((printed) => !/^Board\.Row\d+=\d{12}$/.test(printed)).slice(0, 3), []);
  const ended = await replayEndLine(page);
  if (played.err === '') {
    assert.equal(played.out.length, script.match(/Board/g).length * 466);
    assert.deepEqual(ended, { text: 'Nagranie zostało odtworzone do końca.', more: '' });
  } else {
    // Stopped at the bound of what is kept, all of it up to there kept.
    assert.match(played.err, /16 MiB/);
    assert.ok(played.out.length >= 16 * 1024 * 1024 - 466 * 680, `${played.out.length} bytes kept`);
    assert.deepEqual(ended, { text: 'Odtwarzanie nagrania przerwał błąd:', more: played.err });
  }
});
