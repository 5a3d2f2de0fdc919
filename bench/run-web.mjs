// The browser's figures, as `make bench` prints them (bench/run-all calls this): the game page in
// headless Chromium (SwiftShader for WebGL 2) against its goals, and against the clearing page,
// which only clears and presents its canvas as often as the game presented frames.
//   node bench/run-web.mjs SITE_DIR      QUADROP_BENCH_RUNS=N runs of the intro (default 3)
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { clearPageRoot, openPage, serveFolder, startBrowserProcess, waitInPage } from '../tests/web/harness.js';
import { START, clickCanvas, openGame } from '../tests/web/game_page.js';
import { SEEK_GOAL_MS, measureWatching, medianOf, printWatching } from './watching.mjs';

const site = process.argv[2];
if (!site) {
  console.error('usage: node bench/run-web.mjs SITE_DIR');
  process.exit(2);
}
const runs = Number(process.env.QUADROP_BENCH_RUNS || 3);
const MEASURED_MS = 10000;
const INTRO_MS = 6070;
const INTRO_TICKS = 607;
const CLOCK_TICKS = 100; // USER_HZ of /proc/<pid>/stat on Linux

// Processor time (user + system, seconds) of a process and everything it started.
function treeCpuSeconds(root) {
  const parent = new Map();
  const cpu = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(entry), Number(fields[1]));
      cpu.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / CLOCK_TICKS);
    } catch {
      // gone meanwhile
    }
  }
  let total = 0;
  for (const [pid, seconds] of cpu) {
    for (let p = pid; p > 1; p = parent.get(p) ?? 0) {
      if (p === root) {
        total += seconds;
        break;
      }
    }
  }
  return total;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const fixed = (value, digits = 2) => (value == null ? 'n/a' : value.toFixed(digits));
const verdict = (value, ok) => (value == null ? 'NOT MEASURED' : ok ? 'met' : 'NOT MET');
const stats = (page) => page.evaluate(() => window.quadropStats());

// Processor time of the browser and the frames its page presented over the measured stretch.
async function measureStretch(page, pid) {
  const from = { cpu: treeCpuSeconds(pid), frames: (await stats(page)).frames };
  const start = await page.evaluate(() => performance.now());
  await waitInPage(page, 'the measured stretch', (t) => performance.now() >= t, start + MEASURED_MS,
    MEASURED_MS + 10000);
  return {
    cpu: treeCpuSeconds(pid) - from.cpu,
    frames: (await stats(page)).frames - from.frames,
  };
}

// A page opened as a phone-class device meets it: 390 x 844 at ratio 3, touch, and Chromium
// slowing the page's CPU 4 times, in a fresh context.
async function openOnSlowPhone(browser, url) {
  const context = await browser.browser.newContext({ viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  page.log = [];
  const session = await context.newCDPSession(page);
  await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.goto(url);
  return page;
}

// The floor of an intro's wall time: the clearing page in a fresh browser, opened by `open`,
// presenting `fps` frames a second for as many ticks as the intro has; each period it drops
// stretches it, as each one the game drops stretches the intro. Its time ÷ the nominal time.
async function clearingPageIntro(server, fps, open) {
  const browser = await startBrowserProcess();
  try {
    const page = await open(browser, `${server.url}index.html?fps=${fps.toFixed(2)}`);
    return await waitInPage(page, 'the clearing page\'s run of the intro\'s ticks', (ticks) => {
      if (!window.Module?.calledRun || window.Module._quadrop_ticks_delivered() < ticks) return null;
      const delivered = window.Module._quadrop_ticks_delivered();
      return (delivered + window.Module._quadrop_dropped_ticks()) / delivered;
    }, INTRO_TICKS, 60000);
  } finally {
    await browser.close();
  }
}

async function clearingPage(server, fps) {
  const browser = await startBrowserProcess();
  try {
    const page = await openPage(browser.browser, `${server.url}index.html?fps=${fps.toFixed(2)}`);
    await waitInPage(page, 'the clearing page', () => window.quadropStats?.()?.frames > 0);
    const stretch = await measureStretch(page, browser.pid);
    return { ...stretch, lateness: await stats(page) };
  } finally {
    await browser.close();
  }
}

// What a visit fetches: the site's files, but not quadrop-file.js (the module and its WebAssembly
// in one script, for a page opened from a folder, weighed apart) nor the icons kept for
// installing. Each file's size, largest first.
function siteFiles() {
  const files = [];
  for (const name of readdirSync(site)) {
    const path = join(site, name);
    if (statSync(path).isFile()) files.push({ name, bytes: statSync(path).size });
  }
  files.sort((a, b) => b.bytes - a.bytes);
  return {
    served: files.filter((file) => file.name !== 'quadrop-file.js'),
    fromFolder: files.find((file) => file.name === 'quadrop-file.js'),
  };
}
const MIB = 1024 * 1024;

const server = await serveFolder(site);
const clearServer = await serveFolder(clearPageRoot());
try {
  // The intro's wall time and the first frame, in fresh pages of one browser.
  const intros = [];
  const firstFrames = [];
  let coldIntro;
  {
    const browser = await startBrowserProcess();
    try {
      for (let run = 0; run < runs; ++run) {
        const page = await openGame(browser.browser, server);
        const s = await waitInPage(page, 'the end of the intro', () => {
          const s = window.quadropStats();
          return s.introMs !== null ? s : null;
        }, undefined, 30000);
        intros.push(s.introMs);
        firstFrames.push(s.firstFrameMs);
        if (run === 0) coldIntro = s;
        await page.context().close();
      }
    } finally {
      await browser.close();
    }
  }

  // A phone-class processor: Chromium slowing the page's CPU 4 times, a fresh browser and page.
  let phone;
  {
    const browser = await startBrowserProcess();
    try {
      const page = await openOnSlowPhone(browser, `${server.url}index.html`);
      phone = await waitInPage(page, 'the end of the intro on a slow CPU', () => {
        const s = window.quadropStats?.();
        return s && s.introMs !== null ? s : null;
      }, undefined, 60000);
    } finally {
      await browser.close();
    }
  }

  const phoneFloor = { fps: phone.frames / (phone.introMs / 1000) };
  phoneFloor.ratio = await clearingPageIntro(clearServer, phoneFloor.fps, openOnSlowPhone);
  const coldFloor = { fps: coldIntro.frames / (coldIntro.introMs / 1000) };
  coldFloor.ratio = await clearingPageIntro(clearServer, coldFloor.fps,
    (browser, url) => openPage(browser.browser, url));

  // At rest after the intro, then in play with a key held; lateness over the whole run.
  const game = {};
  let lateness;
  let memory;
  {
    const browser = await startBrowserProcess();
    try {
      const page = await openGame(browser.browser, server);
      await waitInPage(page, 'the end of the intro', () => window.quadropStats().introMs !== null,
        undefined, 30000);
      game.rest = await measureStretch(page, browser.pid);
      await clickCanvas(page, START);
      await page.keyboard.down('ArrowLeft');
      game.play = await measureStretch(page, browser.pid);
      await page.keyboard.up('ArrowLeft');
      lateness = await stats(page);
      const session = await page.context().newCDPSession(page);
      const heap = await session.send('Runtime.getHeapUsage');
      memory = {
        wasmMiB: (await page.evaluate(() => window.Module.HEAPU8?.length ?? null)) / (1024 * 1024),
        jsMiB: heap.usedSize / (1024 * 1024),
      };
    } finally {
      await browser.close();
    }
  }
  // A script that prints without end (5 MiB of `print Board Board ...` lines), played from a file:
  // the module plays it a share at a time; the page's longest turn is how long the page is deaf.
  let printing;
  {
    const browser = await startBrowserProcess();
    try {
      const page = await openGame(browser.browser, server);
      const line = `print${' Board'.repeat(680)}\n`;
      const script = line.repeat(Math.ceil((5 * 1024 * 1024) / line.length));
      await page.setInputFiles('#recording-file', { name: 'prints.sim', mimeType: 'text/plain',
        buffer: Buffer.from(script) });
      const started = Date.now();
      printing = await waitInPage(page, 'the end of the printing script', () => {
        const s = window.quadropStats();
        return s.ended ? s : null;
      }, undefined, 120000);
      printing.wallMs = Date.now() - started;
    } finally {
      await browser.close();
    }
  }
  const watching = await measureWatching(server);
  const floor = {};
  for (const scene of ['rest', 'play']) {
    floor[scene] = await clearingPage(clearServer, game[scene].frames / (MEASURED_MS / 1000));
  }

  const introRatio = median(intros) / INTRO_MS;
  const firstFrame = median(firstFrames);
  const files = siteFiles();
  const weightMiB = files.served.reduce((sum, file) => sum + file.bytes, 0) / MIB;
  console.log('== The game in the browser (headless Chromium, WebGL 2 on SwiftShader)');
  console.log(`Intro wall time: ${intros.map((v) => fixed(v / 1000, 3)).join(' ')} s (median of ${runs}).`);
  console.log(`First frame after DOMContentLoaded: ${firstFrames.map((v) => fixed(v, 1)).join(' ')} ms.`);
  console.log(
    `Tick lateness over the intro and ${MEASURED_MS / 1000} s each at rest and in play: ` +
      `median ${fixed(lateness.tickLatenessP50Ms, 3)} ms, p99 ${fixed(lateness.tickLatenessP99Ms, 3)} ms.`,
  );
  console.log(`Processor time of all the browser's processes over ${MEASURED_MS / 1000} s, against the`);
  console.log('clearing page presenting as many frames a second:');
  const ratios = {};
  for (const scene of ['rest', 'play']) {
    ratios[scene] = game[scene].cpu / floor[scene].cpu;
    console.log(
      `  ${scene}: game ${fixed(game[scene].cpu, 2)} s (${game[scene].frames} frames), ` +
        `clearing page ${fixed(floor[scene].cpu, 2)} s (${floor[scene].frames} frames); ` +
        `ratio ${fixed(ratios[scene])}`,
    );
  }
  console.log('The clearing page\'s own tick lateness on the same waker, the floor of the machine, over');
  console.log('its run at each frame rate (from its start to the end of its measured stretch):');
  for (const scene of ['rest', 'play']) {
    const late = floor[scene].lateness;
    console.log(
      `  at the ${scene} frame rate: median ${fixed(late.tickLatenessP50Ms, 3)} ms, ` +
        `p99 ${fixed(late.tickLatenessP99Ms, 3)} ms`,
    );
  }
  console.log(
    `Page weight (${site}): ${fixed(weightMiB, 2)} MiB served, the files a visit fetches: ` +
      files.served.map((file) => `${file.name} ${fixed(file.bytes / 1024, 1)} KiB`).join(', ') + '.',
  );
  if (files.fromFolder) {
    console.log(
      `  Apart: ${files.fromFolder.name} ${fixed(files.fromFolder.bytes / MIB, 2)} MiB, the module with its ` +
        'WebAssembly inside for a page opened from a folder.',
    );
  }
  console.log(
    `Cold first visit (a new browser and profile, no run before it): intro ${fixed(intros[0] / 1000, 3)} s, ` +
      `${fixed(intros[0] / INTRO_MS, 4)} x 6.07 s.`,
  );
  console.log(
    `  The clearing page in a new browser, presenting ${fixed(coldFloor.fps, 1)} frames a second, took ` +
      `${fixed(coldFloor.ratio, 4)} x the nominal time for the intro's ${INTRO_TICKS} ticks (the floor).`,
  );
  console.log(
    `Phone-class CPU (Chromium's CPU throttling at 4x, 390 x 844 at ratio 3, a cold page): intro ` +
      `${fixed(phone.introMs / INTRO_MS, 4)} x 6.07 s, tick lateness p99 ${fixed(phone.tickLatenessP99Ms, 3)} ms, ` +
      `first frame ${fixed(phone.firstFrameMs, 1)} ms after DOMContentLoaded.`,
  );
  console.log(
    `  The clearing page on the same phone, presenting ${fixed(phoneFloor.fps, 1)} frames a second, took ` +
      `${fixed(phoneFloor.ratio, 4)} x the nominal time for the intro's ${INTRO_TICKS} ticks (the floor).`,
  );
  console.log(
    `Memory after the play stretch: WebAssembly heap ${fixed(memory.wasmMiB, 1)} MiB, ` +
      `JavaScript heap ${fixed(memory.jsMiB, 1)} MiB.`,
  );
  console.log(
    `A script printing without end (5 MiB of print Board lines) played from a file: ` +
      `${printing.turns} turns in ${fixed(printing.wallMs / 1000, 1)} s, the longest ` +
      `${fixed(printing.longestTurnMs, 1)} ms.`,
  );
  printWatching(watching);
  console.log('');
  console.log('== Browser figures against their goals');
  const row = (a, b, c, d) => console.log(`${a.padEnd(50)} ${b.padEnd(12)} ${c.padEnd(10)} ${d}`);
  row('figure', 'measured', 'goal', 'verdict');
  row(`intro wall time / 6.07 s (median of ${runs})`, fixed(introRatio, 4), '<= 1.005',
    verdict(introRatio, introRatio <= 1.005));
  const coldRatio = intros[0] / INTRO_MS;
  row('  a cold first visit\'s (the first of them)', fixed(coldRatio, 4), '<= 1.01',
    verdict(coldRatio, coldRatio <= 1.01));
  row('    the clearing page\'s in a new browser (the floor)', fixed(coldFloor.ratio, 4), '', '');
  const p99 = lateness.tickLatenessP99Ms;
  row('tick lateness p99', `${fixed(p99, 3)} ms`, '< 2 ms', verdict(p99, p99 < 2));
  // The floor: the clearing page's p99, the mean of its two runs.
  const floorP99 = (floor.rest.lateness.tickLatenessP99Ms + floor.play.lateness.tickLatenessP99Ms) / 2;
  const p99Ratio = p99 / floorP99;
  row('  / the clearing page\'s (the mean of its two runs)', fixed(p99Ratio), '<= 1.2',
    verdict(p99Ratio, p99Ratio <= 1.2));
  row('first frame after DOMContentLoaded', `${fixed(firstFrame, 1)} ms`, '<= 1000 ms',
    verdict(firstFrame, firstFrame <= 1000));
  row('page weight served (quadrop-file.js apart)', `${fixed(weightMiB, 2)} MiB`, '<= 0.6 MiB',
    verdict(weightMiB, weightMiB <= 0.6));
  row('CPU at rest / clearing page', fixed(ratios.rest), '<= 1.2', verdict(ratios.rest, ratios.rest <= 1.2));
  row('CPU in play / clearing page', fixed(ratios.play), '<= 1.2', verdict(ratios.play, ratios.play <= 1.2));
  const phoneIntro = phone.introMs / INTRO_MS;
  row('phone-class: first frame after DOMContentLoaded', `${fixed(phone.firstFrameMs, 1)} ms`, '<= 2000 ms',
    verdict(phone.firstFrameMs, phone.firstFrameMs <= 2000));
  row('phone-class: intro wall time / 6.07 s', fixed(phoneIntro, 4), '<= 1.02',
    verdict(phoneIntro, phoneIntro <= 1.02));
  row('  the clearing page\'s on the same phone (the floor)', fixed(phoneFloor.ratio, 4), '', '');
  const seek = medianOf(watching.long.seeks);
  row(`seek to the end of a 30-minute recording (median of ${watching.long.seeks.length})`, `${fixed(seek, 1)} ms`,
    `<= ${SEEK_GOAL_MS} ms`, verdict(seek, seek <= SEEK_GOAL_MS));
} finally {
  await server.close();
  await clearServer.close();
}
