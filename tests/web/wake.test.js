// The page loop's waker (web/wake.js), in Node: it needs only timers, a MessageChannel and
// performance.now(), which Node has too. No page, no browser.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import vm from 'node:vm';

// Every channel a waker opens, closed once the tests are done: an open port with a message
// handler keeps Node running, as a page's channel does not keep a browser open. (Unreferencing the
// ports is not enough; setting onmessage references them again.)
const channels = [];
class ClosedAfterTestsMessageChannel extends MessageChannel {
  constructor() {
    super();
    channels.push(this);
  }
}
after(() => channels.forEach((channel) => channel.port1.close()));
const source = readFileSync(new URL('../../web/wake.js', import.meta.url), 'utf8');
const createWaker = vm.runInNewContext(`${source}\ncreateWaker;`, {
  setTimeout,
  clearTimeout,
  performance,
  MessageChannel: ClosedAfterTestsMessageChannel,
});

// A waker whose wakes are written down with the moment they came at.
function recordedWaker(onWake = () => {}) {
  const wakes = [];
  const wakeAt = createWaker(() => {
    wakes.push(performance.now());
    onWake(wakes.length);
  });
  return { wakes, wakeAt };
}

// Resolves once `done()` holds, looking at every turn of the event loop; fails after 5 s.
async function until(what, done) {
  const deadline = performance.now() + 5000;
  while (!done()) {
    assert.ok(performance.now() < deadline, `waited 5 s for ${what}`);
    await new Promise((resolve) => setImmediate(resolve));
  }
}

// Resolves once another waker, of its own, has woken at `moment`: every wake of `wakes` that was
// to come before it has come by then. (The first waker's timer is due before the other's, and the
// page's timers fire in the order they are due; a wake past its moment comes within its timer.)
async function pastMoment(moment) {
  const { wakes, wakeAt } = recordedWaker();
  wakeAt(moment);
  await until(`the moment ${moment.toFixed(1)}`, () => wakes.length > 0);
}

test('a wake comes once, and never before its moment', async () => {
  const { wakes, wakeAt } = recordedWaker();
  for (const ahead of [1, 3, 25]) {
    const moment = performance.now() + ahead;
    const before = wakes.length;
    wakeAt(moment);
    await until(`the wake ${ahead} ms ahead`, () => wakes.length > before);
    assert.ok(wakes.at(-1) >= moment, `woken ${moment - wakes.at(-1)} ms early`);
  }
  await pastMoment(performance.now() + 200);
  assert.equal(wakes.length, 3, 'a moment woke more than once');
});

test('a moment already past wakes at once, but never within the call', async () => {
  const { wakes, wakeAt } = recordedWaker();
  wakeAt(performance.now() - 5);
  assert.equal(wakes.length, 0, 'woken within the call');
  await until('the wake of a moment past', () => wakes.length === 1);
});

// A loop that always has more to do at once (a replay run in slices) must leave room for the
// page's own events: each wake comes in a task of its own, however many follow.
test('a loop that asks for the moment it is at lets other tasks in', async () => {
  let otherRan = false;
  let wakeAt = null;
  const { wakes, wakeAt: at } = recordedWaker(() => {
    if (!otherRan && wakes.length < 100_000) wakeAt(performance.now());
  });
  wakeAt = at;
  setTimeout(() => (otherRan = true), 0);
  wakeAt(performance.now());
  await until('the other task', () => otherRan);
  assert.ok(wakes.length < 100_000, 'the loop kept the other task out');
});

// A sooner call: the wake comes at its moment, and by a moment well past it nothing else has
// woken (the replaced moment lies a minute ahead: a waker that kept it instead would not have
// woken at all). A later call: nothing wakes before its moment, the replaced one included.
test('a later call replaces the earlier, sooner or later than it', async () => {
  for (const [first, second] of [
    [60000, 20],
    [20, 60],
  ]) {
    const { wakes, wakeAt } = recordedWaker();
    const start = performance.now();
    wakeAt(start + first);
    wakeAt(start + second);
    await until('the replacing wake', () => wakes.length > 0);
    assert.ok(wakes[0] >= start + second, `${first} then ${second}: woken too early`);
    await pastMoment(start + Math.min(first, second + 200));
    assert.equal(wakes.length, 1, `${first} then ${second}: the replaced moment woke too`);
    wakeAt(null);
  }
});

test('null takes a wake back', async () => {
  const { wakes, wakeAt } = recordedWaker();
  const moment = performance.now() + 10;
  wakeAt(moment);
  wakeAt(null);
  await pastMoment(moment + 200);
  assert.equal(wakes.length, 0);
});

test('the callback may ask for the next wake, as the page loop does', async () => {
  const moments = [];
  let wakeAt = null;
  const { wakes, wakeAt: at } = recordedWaker((count) => {
    if (count < 5) {
      moments.push(performance.now() + 4);
      wakeAt(moments.at(-1));
    }
  });
  wakeAt = at;
  moments.push(performance.now() + 4);
  wakeAt(moments[0]);
  await until('five wakes', () => wakes.length === 5);
  moments.forEach((moment, k) => assert.ok(wakes[k] >= moment, `wake ${k} came early`));
});
