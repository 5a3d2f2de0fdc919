// A recording as a link: the whole script in the address's fragment, `#r=` and the script
// compressed (deflate-raw) and written in base64url, so that nothing of it is sent to a server.
// A link is someone else's as a file is: it is read back within the module's longest script, and
// a damaged or cut one is refused in one line. Pure: Node imports it for its tests.
import { joinParts } from './byte_parts.js';
import { tooLarge } from './fetch_script.js';

// The most bytes a recording takes compressed to be offered as a link; a larger one is saved as
// a file instead.
export const MOST_LINK_BYTES = 32 * 1024;
// A link's compressed bytes go through the decompressor a little at a time, so that a few bytes
// that unpack to far more than a script may have are stopped soon after the bound.
const FED_AT_ONCE = 1024;
const DAMAGED = 'Link do nagrania jest uszkodzony albo niepełny: nie da się z niego odczytać nagrania.';
const FRAGMENT = /^#r=(.*)$/s;

/** @param {Uint8Array} bytes */
export function toBase64Url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// The bytes of base64url text (unpadded, as toBase64Url writes it); null for text that is not.
/** @param {string} text */
export function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) return null;
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

/**
 * @param {ReadableStream<Uint8Array>} stream
 * @param {number} most  bytes; past them the stream is cancelled and null returned
 */
async function readAll(stream, most) {
  const reader = stream.getReader();
  /** @type {Uint8Array[]} */
  const parts = [];
  let size = 0;
  for (;;) {
    const part = await reader.read();
    if (part.done) break;
    size += part.value.length;
    if (size > most) {
      await reader.cancel().catch(() => {});
      return null;
    }
    parts.push(part.value);
  }
  return joinParts(parts, size);
}

// The script compressed, and written for a link's fragment.
/** @param {string | Uint8Array} script */
export async function packRecording(script) {
  const bytes = typeof script === 'string' ? new TextEncoder().encode(script) : script;
  const stream = new Blob([new Uint8Array(bytes)]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  const compressed = /** @type {Uint8Array} */ (await readAll(stream, Infinity));
  return { compressedBytes: compressed.length, encoded: toBase64Url(compressed) };
}

// The script a link's fragment holds, as bytes, at most `longest` of them. Rejects with the line
// the page shows: the link is damaged or cut short, or its script is longer than the module plays.
/**
 * @param {string} encoded  what follows `#r=`
 * @param {number} longest
 * @returns {Promise<Uint8Array>}
 */
export async function unpackRecording(encoded, longest) {
  const compressed = fromBase64Url(encoded);
  if (compressed === null || compressed.length === 0) throw DAMAGED;
  let fed = 0;
  const input = new ReadableStream({
    pull(controller) {
      if (fed >= compressed.length) {
        controller.close();
        return;
      }
      controller.enqueue(compressed.slice(fed, fed + FED_AT_ONCE));
      fed += FED_AT_ONCE;
    },
  }, { highWaterMark: 0 });
  let script;
  try {
    script = await readAll(input.pipeThrough(new DecompressionStream('deflate-raw')), longest);
  } catch {
    throw DAMAGED;
  }
  if (script === null) throw tooLarge(longest);
  return script;
}

// The link to `page` (the page's own address) that plays the recording: the page as it is
// without a ?replay= of its own, and the fragment.
/**
 * @param {string} page
 * @param {string} encoded
 */
export function linkTo(page, encoded) {
  const address = new URL(page);
  address.searchParams.delete('replay');
  address.hash = '';
  return `${address.href}#r=${encoded}`;
}

// What a link's fragment holds after `#r=`; null for a fragment that holds no recording.
/** @param {string} hash  location.hash */
export function recordingOfFragment(hash) {
  const found = FRAGMENT.exec(hash);
  return found ? found[1] : null;
}
