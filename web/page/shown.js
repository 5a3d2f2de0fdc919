// Text from outside as the page shows it.

// Made fit for one line of the page.
/** @param {unknown} text */
export function shown(text) {
  // Control characters are what they match here.
  // eslint-disable-next-line no-control-regex
  const line = String(text).replace(/[\u0000-\u001f\u007f-\u009f\s]+/g, ' ');
  return line.length > 200 ? `${line.slice(0, 200)}…` : line;
}

// An address: never with the name and password it may carry.
/** @param {string} href */
export function shownAddress(href) {
  let address;
  try {
    address = new URL(href);
  } catch {
    return shown(href);
  }
  address.username = '';
  address.password = '';
  return shown(address.href);
}

// An error's message, or what was thrown in its place.
/** @param {unknown} error */
export function messageOf(error) {
  return error !== null && typeof error === 'object' && 'message' in error ? error.message : error;
}
