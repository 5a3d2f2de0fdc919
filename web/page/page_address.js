// What the page's address asks for: ?replay=URL and ?seed=N.
import { shown, shownAddress } from './shown.js';

/** @typedef {{ address: string } | { refused: string }} ReplayAsked */

// ?replay=URL plays the script at URL, which must come from this page's own site: a page that
// fetched from anywhere could be made to play what a stranger put there under this site's name.
// Returns null when none is asked for, else { address } or { refused: the line saying why }.
/**
 * @param {URL} page  the page's own address
 * @returns {ReplayAsked | null}
 */
export function replayArgument(page) {
  const given = page.searchParams.get('replay');
  if (given === null) return null;
  if (page.protocol === 'file:') {
    return {
      refused: 'Strona otwarta z folderu nie pobiera nagrań: otwórz plik przyciskiem ▷ ' +
        '(„Odtwórz nagranie”) albo upuść go na stronę.',
    };
  }
  let address;
  try {
    address = new URL(given, page.href);
  } catch {
    return { refused: `Nie ma takiego adresu nagrania: ${shown(given)}.` };
  }
  if (address.origin !== page.origin) {
    return {
      refused: `Nagranie spod adresu ${shownAddress(address.href)} nie zostanie odtworzone: ` +
        'strona odtwarza tylko nagrania z własnej witryny.',
    };
  }
  // A password in a link is nobody's to see, and a browser fetches nothing so addressed.
  if (address.username || address.password) {
    return {
      refused: `Nagranie spod adresu ${shownAddress(address.href)} nie zostanie odtworzone: ` +
        'adres nagrania nie może zawierać nazwy użytkownika ani hasła.',
    };
  }
  return { address: address.href };
}

// ?seed=N seeds the game's random source; the game reads it (and warns of anything else).
/** @param {URL} page */
export function seedArguments(page) {
  const seed = page.searchParams.get('seed');
  return seed === null ? [] : ['--seed', seed];
}
