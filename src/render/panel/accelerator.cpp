/*
 * Takes the marker out of a caption while copying the rest, and records where the marked character
 * lands in the output and which key it answers to. Only the first marker counts: later ones are
 * dropped and their characters copied plainly.
 */
#include "render/panel/accelerator.h"

#include <algorithm>

namespace quadrop {
namespace {

size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

char KeyOf(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  return 0;
}

}  // namespace

AcceleratedCaption ParseAccelerator(std::string_view caption) {
  AcceleratedCaption parsed;
  for (size_t k = 0; k < caption.size(); ++k) {
    // A marker at the very end has nothing to mark and stays as text.
    if (caption[k] != '&' || k + 1 == caption.size()) {
      parsed.Text += caption[k];
      continue;
    }
    ++k;  // the character after the marker
    if (caption[k] == '&' || parsed.UnderlinedIndex >= 0) {
      parsed.Text += caption[k];
      continue;
    }
    const size_t length =
        std::min(Utf8Length(static_cast<unsigned char>(caption[k])), caption.size() - k);
    // Taken from the output, not the input: "A&&B&C" becomes "A&B" before the C is added, so the
    // index is 3.
    parsed.UnderlinedIndex = static_cast<int>(parsed.Text.size());
    parsed.UnderlinedLength = static_cast<int>(length);
    parsed.Key = length == 1 ? KeyOf(caption[k]) : 0;
    parsed.Text += caption.substr(k, length);
    k += length - 1;
  }
  return parsed;
}

}  // namespace quadrop
