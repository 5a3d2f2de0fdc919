// The page's elements by id, each of the kind the page expects: a page whose markup lost one
// fails at once, naming it.

/**
 * @template {Element} T
 * @param {string} id
 * @param {{ new (): T, prototype: T, name: string }} kind
 * @returns {T}
 */
export function byId(id, kind) {
  const found = document.getElementById(id);
  if (!(found instanceof kind)) throw new Error(`quadrop: the page has no ${kind.name} #${id}`);
  return found;
}
