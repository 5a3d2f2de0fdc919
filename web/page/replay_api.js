// window.quadropReplay, for tools and tests: the viewer's moves by name, times in milliseconds of
// the recording's own (the game's) time.
//   open(text)    plays the script `text`, as a file opened would
//   play(), pause(), seek(ms), speed(factor: 0.25, 0.5, 1, 2, 4 or 8), step(ticks: - back)
//   state()       { at, length, playing, speed, ended, error, seeking }, or null while none plays
// `ended`: the script has run to its end or to `error`; `seeking`: the picture is still on its
// way to `at`.
import { loaded } from './bridge.js';
import { replayPosition, replayText } from './script_bridge.js';
import { replayScriptText, replaying } from './replay.js';
import { quartersOf } from './timeline.js';
import { moveReplay } from './viewer.js';

/** @param {unknown} value */
function finite(value) {
  const number = Number(value);
  if (!Number.isFinite(number)) throw new RangeError(`quadropReplay: ${String(value)} is no number of milliseconds or ticks`);
  return number;
}

function state() {
  if (!loaded() || !replaying()) return null;
  const position = replayPosition();
  if (position === null) return null;
  const error = position.ended ? replayText('error') : '';
  return {
    at: position.at,
    length: position.length,
    playing: position.playing,
    speed: position.speedQuarters / 4,
    ended: position.ended,
    error: error || null,
    seeking: !position.caughtUp,
  };
}

export function setUpReplayApi() {
  window.quadropReplay = {
    open: (text) => replayScriptText(String(text)),
    play: () => moveReplay('play'),
    pause: () => moveReplay('pause'),
    seek: (ms) => moveReplay('seek', finite(ms)),
    speed: (factor) => {
      const quarters = quartersOf(factor);
      if (quarters === null) throw new RangeError(`quadropReplay: speed ${String(factor)} is none of 0.25, 0.5, 1, 2, 4, 8`);
      moveReplay('speed', quarters);
    },
    step: (ticks = 1) => moveReplay('step', Math.trunc(finite(ticks))),
    state,
  };
}
