// The script at ?replay=, fetched once the module says how long a script may be: read as it
// comes and given up on past that length, or when nothing has come for a while. No redirect is
// followed: where an address of this site leads elsewhere, the page would play what it found
// there under this site's name. Every failure rejects with the line the page shows.
import { joinParts } from './byte_parts.js';
import { shown, shownAddress } from './shown.js';

const STALLED_MS = 30000;

// The line refusing a script longer than the module plays.
/** @param {number} longest */
export function tooLarge(longest) {
  const MiB = 1024 * 1024;
  const bound = longest % MiB === 0 ? `${longest / MiB} MiB` : `${longest} B`;
  return `Nagranie jest większe niż ${bound}, najwięcej, ile gra odtwarza.`;
}

/**
 * @param {string} address
 * @param {number} longest  the most bytes a script may have
 * @returns {Promise<Uint8Array>}
 */
export async function fetchScript(address, longest) {
  const stop = new AbortController();
  /** @type {ReturnType<typeof setTimeout> | undefined} */
  let stalled;
  const progress = () => {
    clearTimeout(stalled);
    stalled = setTimeout(() => stop.abort(), STALLED_MS);
  };
  /** @param {unknown} error */
  const failed = (error) => (stop.signal.aborted
    ? `Pobieranie nagrania ${shownAddress(address)} ustało: przez ${STALLED_MS / 1000} s nie nadszedł ani bajt.`
    : `Nie udało się pobrać nagrania ${shownAddress(address)}: ${shown(error instanceof Error ? error.message : error)}.`);
  progress();
  try {
    let response;
    try {
      response = await fetch(address, {
        mode: 'same-origin',
        redirect: 'manual',
        credentials: 'same-origin',
        signal: stop.signal,
      });
    } catch (error) {
      throw failed(error);
    }
    if (response.type === 'opaqueredirect' || new URL(response.url).origin !== location.origin) {
      throw `Adres ${shownAddress(address)} przekierowuje gdzie indziej: strona odtwarza tylko ` +
        'nagrania z własnej witryny, spod adresu podanego wprost.';
    }
    if (!response.ok) {
      throw `Nie udało się pobrać nagrania ${shownAddress(address)}: ${response.status} ${shown(response.statusText)}.`;
    }
    const length = response.headers.get('Content-Length');
    if (length !== null && !response.headers.get('Content-Encoding') && Number(length) > longest) {
      throw tooLarge(longest);
    }
    if (!response.body) return new Uint8Array(0);
    const reader = response.body.getReader();
    /** @type {Uint8Array[]} */
    const parts = [];
    let size = 0;
    for (;;) {
      let part;
      try {
        part = await reader.read();
      } catch (error) {
        throw failed(error);
      }
      if (part.done) break;
      progress();
      size += part.value.length;
      if (size > longest) throw tooLarge(longest);
      parts.push(part.value);
    }
    return joinParts(parts, size);
  } finally {
    clearTimeout(stalled);
    // Whatever is still coming is not wanted.
    stop.abort();
  }
}
