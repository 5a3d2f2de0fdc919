/*
 * Parses a seed with from_chars over the view's exact bounds, and builds the message for a refused
 * one.
 */
#include "core/seed_text.h"

#include <charconv>

#include "core/shown_name.h"

namespace quadrop {

std::optional<uint32_t> ParseSeed(std::string_view text) {
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Empty text and 4294967296 set error; "12a" reads as 12 but stops early.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string BadSeedOption(std::string_view written) {
  return "bad --seed " + ShownName(written) + " (" + std::string(kSeedWanted) + ")";
}

}  // namespace quadrop
