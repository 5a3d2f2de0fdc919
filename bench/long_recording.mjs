// A long recording for the benchmark, as the page's recorder writes one (the seed, waits, the
// arrows as the key poll saw them change, clicks, and a print at the end), played by a steady,
// restless player: an arrow tapped or held every fifth of a second or so, Down now and then, a
// pause now and then, and START again every two minutes, so that the game is always played.
// Repeatable: a seed of its own draws every choice.
//   longRecording(minutes, seed) -> the script's text

export function longRecording(minutes, seed = 1) {
  let state = seed >>> 0 || 1;
  // xorshift32: small and the same everywhere.
  const next = () => {
    state ^= state << 13;
    state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5;
    state >>>= 0;
    return state;
  };
  const between = (least, most) => least + (next() % (most - least + 1));
  const lines = [`seed ${seed}`, 'wait 6070', 'click start'];
  const end = minutes * 60 * 1000;
  let at = 6070;
  let started = at;
  const wait = (ms) => {
    lines.push(`wait ${ms}`);
    at += ms;
  };
  const ARROWS = ['left', 'right', 'up', 'left', 'right', 'up', 'down'];
  while (at < end) {
    if (at - started > 120000) {
      lines.push('click start');
      started = at;
    }
    const arrow = ARROWS[next() % ARROWS.length];
    lines.push(`press ${arrow}`);
    wait(arrow === 'down' ? between(300, 900) : between(20, 80));
    lines.push(`release ${arrow}`);
    if (next() % 200 === 0) {
      lines.push('click pause');
      wait(between(500, 3000));
      lines.push('click pause');
    }
    wait(between(80, 400));
  }
  lines.push('print Time GameRunning Paused Score Lines Level', '');
  return lines.join('\n');
}
