/*
 * Runs ShownName over a table: control characters become letter escapes or \x with two uppercase
 * hex digits, other text passes unchanged.
 */
#include "core/shown_name.h"

#include <gtest/gtest.h>

#include <string>

namespace quadrop {
namespace {

TEST(ShownNameTest, ControlCharactersAreWrittenAsEscapes) {
  const struct {
    // A std::string given its length can hold a NUL and what follows.
    std::string name;
    std::string shown;
  } cases[] = {
      {"plain name.png", "plain name.png"},
      {"a\rb", "a\\rb"},
      {"line\nbreak\ttab", "line\\nbreak\\ttab"},
      {"\x1b[2Jcleared", "\\x1B[2Jcleared"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"del\x7f", "del\\x7F"},
      // Letters beyond ASCII are a name's own.
      {"zażółć.png", "zażółć.png"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShownName(c.name), c.shown) << c.shown;
}

}  // namespace
}  // namespace quadrop
