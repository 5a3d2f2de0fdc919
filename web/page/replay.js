// A script played in place of the game (?replay=URL, a link's #r=, a file dropped on the page or
// opened through "Odtwórz nagranie"), as the game window's --replay does: it takes the game's
// place, watched with the viewer's bar (viewer.js), and the keys, the touch controls and the pads
// reach nothing of the game meanwhile. A script to play is someone else's: it is refused, in one
// line on the page, when it is longer than the module plays (which the module says), its link is
// damaged or the page has no memory for it, and a refused script starts nothing in its place.
// The latest script asked for wins.
import { loaded } from './bridge.js';
import { longestScript, playScript, replayText, reserveScript } from './script_bridge.js';
import { byId } from './dom.js';
import { fetchScript, tooLarge } from './fetch_script.js';
import { messageOf, shown } from './shown.js';
import { fitCanvas } from './sizing.js';
import { resetTurnFigures } from './turn_figures.js';
import { unpackRecording } from './share_link.js';
import { showReplayOutcome, showViewer } from './viewer.js';

let playing = false; // a script has taken the game's place
let stopped = false; // the page has given up on the module (a replay failed)
let latestAsked = 0;
/** @type {Uint8Array | null} */
let played = null; // the script that plays
/** @type {() => void} */
let moduleReady = () => {};
/** @type {Promise<void>} */
const whenModuleReady = new Promise((resolve) => {
  moduleReady = resolve;
});

export function replaying() {
  return playing;
}
export function givenUp() {
  return stopped;
}
// The script that plays, to be shared; null while none does.
export function playedScript() {
  return playing ? played : null;
}
// main() has run: scripts asked for meanwhile are played now.
export function scriptsMayPlay() {
  moduleReady();
}

// Runs `read` (which resolves to the script's bytes, or rejects with the line to show) once the
// module is ready, and plays what it reads unless a later script was asked for meanwhile.
/** @param {() => Promise<Uint8Array>} read */
function playWhenRead(read) {
  const asked = ++latestAsked;
  whenModuleReady
    .then(read)
    .then((bytes) => {
      if (asked === latestAsked) replay(bytes);
    }, (error) => {
      if (asked === latestAsked) failReplay(error instanceof Error ? shown(error.message) : String(error));
    });
}

/** @param {Uint8Array} bytes */
function replay(bytes) {
  const body = document.body;
  if (!loaded() || body.classList.contains('ended') || body.classList.contains('no-webgl')) return;
  if (bytes.length > longestScript()) {
    failReplay(tooLarge(longestScript()));
    return;
  }
  const room = reserveScript(bytes.length);
  if (!room) {
    failReplay('Nagranie jest za duże dla tej strony: zabrakło pamięci, by je odtworzyć.');
    return;
  }
  playing = true;
  resetTurnFigures();
  body.classList.add('replaying');
  showFetching(false);
  byId('replay-note', HTMLElement).hidden = false;
  byId('save-recording', HTMLButtonElement).hidden = true;
  byId('share-recording', HTMLButtonElement).hidden = true;
  let taken;
  try {
    taken = playScript(room, bytes);
  } catch (error) {
    failReplay(`Odtwarzanie nagrania przerwał błąd strony: ${shown(messageOf(error))}`);
    return;
  }
  if (!taken) {
    failReplay('Nagranie jest za duże dla tej strony: zabrakło pamięci, by je odtworzyć.');
    return;
  }
  played = bytes;
  showViewer();
  byId('canvas', HTMLCanvasElement).focus();
}

// "Pobieranie nagrania…" in place of the canvas while the script at ?replay= is on its way.
/** @param {boolean} on */
export function showFetching(on) {
  if (document.body.classList.contains('fetching') === on) return;
  document.body.classList.toggle('fetching', on);
  byId('replay-status', HTMLElement).hidden = !on;
  if (!on) fitCanvas();
}

// The page gives up on a script in one line, shown where a replay's end is: the game in
// progress, if any, ends with it, and nothing else starts.
/** @param {string} line */
export function failReplay(line) {
  stopped = true;
  showFetching(false);
  byId('ended-text', HTMLElement).textContent = line;
  byId('replay-error', HTMLElement).hidden = true;
  document.body.classList.add('ended');
  byId('close', HTMLButtonElement).disabled = true;
  byId('again', HTMLButtonElement).focus();
}

// The script has played to its end, or to the error that ended it.
export function showReplayEnd() {
  if (stopped) return;
  const error = replayText('error');
  showReplayOutcome('ended-text', 'replay-error', error);
}

/** @param {File} file */
export function replayFile(file) {
  playWhenRead(async () => {
    // Refused by its size before a byte of it is read.
    if (file.size > longestScript()) throw tooLarge(longestScript());
    try {
      return new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      throw `Nie udało się odczytać pliku ${shown(file.name)}: ${shown(messageOf(error))}.`;
    }
  });
}

// The script of a link's fragment (what follows #r=).
/** @param {string} encoded */
export function replayFromLink(encoded) {
  if (document.body.classList.contains('no-webgl')) return;
  playWhenRead(() => unpackRecording(encoded, longestScript()));
}

// A script's text handed over by a tool (window.quadropReplay.open).
/** @param {string} text */
export function replayScriptText(text) {
  playWhenRead(async () => new TextEncoder().encode(text));
}

/** @param {string} address  of this page's own site */
export function replayFromAddress(address) {
  if (document.body.classList.contains('no-webgl')) {
    showFetching(false);
    return;
  }
  playWhenRead(() => fetchScript(address, longestScript()));
}

export function setUpReplay() {
  // What the script played so far printed, as the simulator prints it; null while none is played.
  window.quadropReplayOutput = () => (playing ? replayText('output') : null);
  window.quadropReplayErrors = () => (playing ? replayText('error') : null);
}
