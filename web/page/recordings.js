// Recordings. The game is kept as a script as it goes, in the page's memory only: the player
// saves it when asked ("Zapisz nagranie"), and opens a script to play with "Odtwórz nagranie" or
// by dropping its file on the page (replay.js plays it).
import { loaded } from './bridge.js';
import { recordedScript } from './script_bridge.js';
import { byId } from './dom.js';
import { recordingName } from './recording_name.js';
import { replayFile, replaying } from './replay.js';

function recording() {
  if (!loaded() || replaying()) return null;
  return recordedScript();
}

function save() {
  const text = recording();
  if (text) saveAsFile(text);
}

// A script downloaded as a file, named by the moment and its seed.
/** @param {string | Uint8Array} script */
export function saveAsFile(script) {
  const text = typeof script === 'string' ? script : new TextDecoder().decode(script);
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
  link.download = recordingName(text, new Date());
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// A game is recorded once main() has run, unless a script plays in its place: it may be saved
// and shared.
export function offerSaving() {
  byId('save-recording', HTMLButtonElement).hidden = false;
  byId('share-recording', HTMLButtonElement).hidden = false;
}

export function setUpRecordings() {
  const recordingFile = byId('recording-file', HTMLInputElement);
  byId('save-recording', HTMLButtonElement).addEventListener('click', save);
  byId('open-recording', HTMLButtonElement).addEventListener('click', () => recordingFile.click());
  recordingFile.addEventListener('change', () => {
    if (recordingFile.files?.length) replayFile(recordingFile.files[0]);
    recordingFile.value = '';
  });
  const body = document.body;
  document.addEventListener('dragover', (event) => {
    if (!event.dataTransfer?.types.includes('Files')) return;
    event.preventDefault();
    body.classList.add('dropping');
  });
  document.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) body.classList.remove('dropping');
  });
  document.addEventListener('drop', (event) => {
    body.classList.remove('dropping');
    const file = event.dataTransfer?.files[0];
    if (!file) return;
    event.preventDefault();
    replayFile(file);
  });
  window.quadropRecording = recording;
}
