// The replay viewer's figures (part of bench/run-web.mjs, and alone:
//   node bench/watching.mjs SITE_DIR):
// a generated 30-minute game opened in the page's viewer and sought, paused, from its start to its
// end, timed in the page from the seek until the picture stands there; and the length of the link
// the page makes of a generated 10-minute game.
import { pathToFileURL } from 'node:url';
import { serveFolder, startBrowserProcess } from '../tests/web/harness.js';
import { openGame } from '../tests/web/game_page.js';
import { longRecording } from './long_recording.mjs';

const SEEKS = 5;
export const SEEK_GOAL_MS = 150;

// In the page: `act` done ('open' the script `text`, 'start' or 'end' sought), then the page's
// own timer looks (at least every 4 ms) until the replay stands there; resolves to the
// milliseconds between.
function timedInPage(page, act, text = '') {
  return page.evaluate(async ({ act, text }) => {
    const replay = window.quadropReplay;
    const start = performance.now();
    if (act === 'open') replay.open(text);
    else replay.seek(act === 'start' ? 0 : replay.state().length);
    await new Promise((done) => {
      const look = () => {
        const state = replay.state();
        if (state && !state.seeking) done();
        else setTimeout(look, 0);
      };
      look();
    });
    return performance.now() - start;
  }, { act, text });
}

export async function measureWatching(server) {
  const long = longRecording(30, 7);
  const tenMinutes = longRecording(10, 11);
  const browser = await startBrowserProcess();
  try {
    const page = await openGame(browser.browser, server);
    const openMs = await timedInPage(page, 'open', long);
    await page.evaluate(() => window.quadropReplay.pause());
    const seeks = [];
    let end = null;
    for (let run = 0; run < SEEKS; ++run) {
      await timedInPage(page, 'start');
      seeks.push(await timedInPage(page, 'end'));
      end = await page.evaluate(() => window.quadropReplay.state());
    }
    await timedInPage(page, 'open', tenMinutes);
    const link = await page.evaluate(() => window.quadropShareLink());
    return {
      long: { lines: long.split('\n').length, bytes: long.length, openMs, seeks, end },
      tenMinutes: { lines: tenMinutes.split('\n').length, bytes: tenMinutes.length, link: link.length,
        fragment: new URL(link).hash.length },
    };
  } finally {
    await browser.close();
  }
}

const fixed = (value, digits = 1) => (value == null ? 'n/a' : value.toFixed(digits));
export const medianOf = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

export function printWatching(figures) {
  const { long, tenMinutes } = figures;
  console.log(
    `Watching a recording (a generated 30-minute game: ${long.lines} lines, ${fixed(long.bytes / 1024)} KiB, ` +
      `length ${fixed(long.end.length / 60000, 2)} min): opened in ${fixed(long.openMs)} ms (its outline ` +
      `run whole), then, paused, sought from its start to its end ${SEEKS} times: ` +
      `${long.seeks.map((ms) => fixed(ms)).join(' ')} ms from the seek until the picture stands there ` +
      `(median ${fixed(medianOf(long.seeks))} ms; timed in the page, each from the start, paused; the end ` +
      `reached: ${long.end.ended && long.end.at === long.end.length}).`,
  );
  console.log(
    `A link to a generated 10-minute game (${tenMinutes.lines} lines, ${fixed(tenMinutes.bytes / 1024)} KiB ` +
      `as a script): ${tenMinutes.link} characters, of which the fragment #r=... ${tenMinutes.fragment}.`,
  );
}

// Alone: the figures and their goal.
if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const site = process.argv[2];
  if (!site) {
    console.error('usage: node bench/watching.mjs SITE_DIR');
    process.exit(2);
  }
  const server = await serveFolder(site);
  try {
    const figures = await measureWatching(server);
    printWatching(figures);
    const seek = medianOf(figures.long.seeks);
    console.log(`seek to the end of a 30-minute recording: ${fixed(seek)} ms (median), goal <= ${SEEK_GOAL_MS} ms: ` +
      `${seek <= SEEK_GOAL_MS ? 'met' : 'NOT MET'}`);
  } finally {
    await server.close();
  }
}
