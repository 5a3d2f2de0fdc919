// Joins the parts a stream gave, `size` bytes in all, into one array.
/**
 * @param {Uint8Array[]} parts
 * @param {number} size
 */
export function joinParts(parts, size) {
  const whole = new Uint8Array(size);
  let at = 0;
  for (const part of parts) {
    whole.set(part, at);
    at += part.length;
  }
  return whole;
}
