// "Udostępnij": the game (as it is recorded so far) or the recording watched, as a link that holds
// it whole in its fragment (share_link.js); nothing is sent anywhere. The link goes to the
// system's sharing where the browser has it, else to the clipboard, said in one line. A recording
// too large for a link is saved as a file instead, with one sentence saying why.
import { loaded } from './bridge.js';
import { recordedScript } from './script_bridge.js';
import { byId } from './dom.js';
import { saveAsFile } from './recordings.js';
import { playedScript, replaying } from './replay.js';
import { MOST_LINK_BYTES, linkTo, packRecording } from './share_link.js';
import { messageOf, shown } from './shown.js';

// The script shown: the recording watched, or the game's so far; null before the module runs.
function shownScript() {
  if (!loaded()) return null;
  if (replaying()) return playedScript();
  return recordedScript() || null;
}

async function packedShown() {
  const script = shownScript();
  if (script === null) return null;
  return { script, ...(await packRecording(script)) };
}

// The link of the game or the recording shown, whatever its length (the page offers it only up
// to MOST_LINK_BYTES compressed); null while there is none.
export async function shareLink() {
  const packed = await packedShown();
  return packed === null ? null : linkTo(location.href, packed.encoded);
}

/** @param {string} line */
function say(line) {
  const note = byId('share-note', HTMLElement);
  note.textContent = line;
  note.hidden = !line;
}

async function share() {
  say('');
  const packed = await packedShown();
  if (packed === null) return;
  if (packed.compressedBytes > MOST_LINK_BYTES) {
    saveAsFile(packed.script);
    say(`Nagranie ma po skompresowaniu ${Math.ceil(packed.compressedBytes / 1024)} KiB, więcej niż ` +
      `${MOST_LINK_BYTES / 1024} KiB, które mieszczą się w linku, więc zapisano je jako plik.`);
    return;
  }
  const link = linkTo(location.href, packed.encoded);
  if (typeof navigator.share === 'function') {
    try {
      await navigator.share({ title: 'Nagranie gry Quadrop', url: link });
      return;
    } catch (error) {
      // Closed by the player: nothing to say. Else the clipboard takes it.
      if (error instanceof DOMException && error.name === 'AbortError') return;
    }
  }
  try {
    await navigator.clipboard.writeText(link);
    say('Link do nagrania skopiowano do schowka.');
  } catch (error) {
    say(`Nie udało się skopiować linku do schowka: ${shown(messageOf(error))}.`);
  }
}

export function setUpSharing() {
  for (const id of ['share-recording', 'viewer-share', 'share-game']) {
    byId(id, HTMLButtonElement).addEventListener('click', () => {
      share().catch((error) => say(`Nie udało się udostępnić nagrania: ${shown(messageOf(error))}.`));
    });
  }
  window.quadropShareLink = shareLink;
}
