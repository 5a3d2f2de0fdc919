/*
 * Runs a table of captions through ParseAccelerator and compares the text left to draw, the
 * underlined span and the key.
 */
#include "render/panel/accelerator.h"

#include <gtest/gtest.h>

namespace quadrop {
namespace {

// Index and length count bytes of the parsed text, so the two-byte UTF-8 capital has length 2.
// Index -1 means no underline, key 0 no key.
struct AcceleratorCase {
  const char* caption;
  const char* text;
  int underlined_index;
  int underlined_length;
  char key;
};

TEST(AcceleratorTest, MarkerIsTakenOutAndNamesTheKey) {
  // In "Sa&ve" the letter after the marker moves to index 2 and its key is upper case; a doubled
  // marker stays as one literal character.
  const AcceleratorCase cases[] = {
      {"&START", "START", 0, 1, 'S'},
      {"&PAUZA", "PAUZA", 0, 1, 'P'},
      {"&Yes", "Yes", 0, 1, 'Y'},
      {"Sa&ve", "Save", 2, 1, 'V'},
      {"R&&D", "R&D", -1, 0, 0},
      {"&A&B", "AB", 0, 1, 'A'},
      {"end&", "end&", -1, 0, 0},
      {"&\xC4\x98le", "\xC4\x98le", 0, 2, 0},  // a Polish capital: underlined, no key
      {"plain", "plain", -1, 0, 0},
  };
  for (const AcceleratorCase& c : cases) {
    SCOPED_TRACE(c.caption);
    const AcceleratedCaption parsed = ParseAccelerator(c.caption);
    EXPECT_EQ(parsed.Text, c.text);
    EXPECT_EQ(parsed.UnderlinedIndex, c.underlined_index);
    EXPECT_EQ(parsed.UnderlinedLength, c.underlined_length);
    EXPECT_EQ(parsed.Key, c.key);
  }
}

}  // namespace
}  // namespace quadrop
