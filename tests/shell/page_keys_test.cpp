// The page's keys and pointer events as the game takes them: which are the game's, and which stay
// the browser's.
#include "shell/web/page_keys.h"

#include <gtest/gtest.h>

#include "core/platform.h"

namespace quadrop {
namespace {

TEST(PageKeysTest, KeysByTheirCode) {
  struct Case {
    const char* code;
    WindowKey key;
    // 0 for a key that is no Letter. Digits count as letters: Digit9 gives Letter with '9', the
    // character and not the number 9.
    char letter;
  };
  const Case cases[] = {
      {"ArrowLeft", WindowKey::Left, 0},  {"ArrowRight", WindowKey::Right, 0},
      {"ArrowUp", WindowKey::Up, 0},      {"ArrowDown", WindowKey::Down, 0},
      {"Tab", WindowKey::Tab, 0},         {"Space", WindowKey::Space, 0},
      {"Enter", WindowKey::Enter, 0},     {"NumpadEnter", WindowKey::Enter, 0},
      {"Escape", WindowKey::Escape, 0},   {"KeyS", WindowKey::Letter, 'S'},
      {"KeyP", WindowKey::Letter, 'P'},   {"KeyA", WindowKey::Letter, 'A'},
      {"KeyZ", WindowKey::Letter, 'Z'},   {"Digit0", WindowKey::Letter, '0'},
      {"Digit9", WindowKey::Letter, '9'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::optional<WindowKeyPress> key = KeyOfCode(c.code);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->Key, c.key);
    EXPECT_EQ(key->Letter, c.letter);
  }
}

TEST(PageKeysTest, KeysTheGameDoesNotUseStayTheBrowsers) {
  // Near misses show that the match is exact: "Key" and "Digit" lack their character, "KeySS" and
  // "Digit10" have one too many, "Keys" and "arrowleft" differ only in case.
  for (const char* code : {"F5", "F11", "ShiftLeft", "ControlLeft", "AltLeft", "Key", "KeySS",
                           "Keys", "Digit", "Digit10", "Numpad1", "Backquote", "", "arrowleft"}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(KeyOfCode(code).has_value());
  }
}

// What a key is to the page around the game, so that the page names no key code itself.
TEST(PageKeysTest, KeyRolesForThePage) {
  // A role is not the same as being a game key: F11 has one here, though KeyOfCode gives nothing
  // for it.
  const struct {
    const char* code;
    std::string_view role;
  } cases[] = {
      {"ArrowLeft", "arrow"}, {"ArrowDown", "arrow"},   {"F11", "fullscreen"}, {"Escape", "escape"},
      {"Enter", "enter"},     {"NumpadEnter", "enter"}, {"Space", "space"},    {"Tab", "tab"},
      {"KeyS", "game"},       {"Digit1", "game"},       {"F5", "none"},        {"", "none"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KeyRoleOf(c.code), c.role) << c.code;
}

// The Gamepad API's standard layout read into the game's pad reading, and which arrows and
// panel buttons that holds.
TEST(PageKeysTest, AStandardPadReading) {
  // Bit i of the mask is button i of the standard layout: up and left, buttons 12 and 14, make
  // 0x1000 | 0x4000 = 0x5000.
  const auto bit = [](int i) { return 1u << i; };
  const struct {
    const char* what;
    uint32_t pressed;
    // The stick's axes run from -1 to 1, and y grows downwards: 0.5 is down. Exactly half-way
    // already counts, 0.49 does not.
    double x, y;
    std::string arrows;  // L, U, R, D
    bool start, back;
  } cases[] = {
      {"nothing", 0, 0, 0, "", false, false},
      {"the D-pad left and up", bit(14) | bit(12), 0, 0, "LU", false, false},
      {"the D-pad right and down", bit(15) | bit(13), 0, 0, "RD", false, false},
      {"the stick half-way left and down", 0, -0.5, 0.5, "LD", false, false},
      {"the stick just short of half-way", 0, 0.49, -0.49, "", false, false},
      {"Start and Back", bit(9) | bit(8), 0, 0, "", true, true},
      {"the face buttons hold nothing", bit(0) | bit(1) | bit(2) | bit(3), 0, 0, "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PadReading reading = StandardPadReading(c.pressed, c.x, c.y);
    std::string arrows;
    for (const int32_t key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) {
      // The four arrow codes follow one another from VK_LEFT, 37, so the difference picks the
      // letter: VK_RIGHT is 39, and 39 - 37 = 2 gives 'R'. The letters come in the order of this
      // loop, so a row has to name its arrows in that order too.
      if (PadHoldsArrow(reading, key)) arrows += "LURD"[key - VK_LEFT];
    }
    EXPECT_EQ(arrows, c.arrows);
    EXPECT_EQ(reading.Start, c.start);
    EXPECT_EQ(reading.Back, c.back);
  }
}

TEST(PageKeysTest, PointerEventsByTheirType) {
  EXPECT_EQ(PointerActionOf("mousemove"), PointerAction::Move);
  EXPECT_EQ(PointerActionOf("mousedown"), PointerAction::Down);
  EXPECT_EQ(PointerActionOf("mouseup"), PointerAction::Up);
  EXPECT_EQ(PointerActionOf("mouseleave"), PointerAction::Leave);
  // A browser sends click after the mousedown and mouseup of the same press, so taking it as well
  // would report one press twice.
  EXPECT_FALSE(PointerActionOf("click").has_value());
  EXPECT_FALSE(PointerActionOf("contextmenu").has_value());
}

TEST(WindowKeysTest, LettersAndDigitsOfEitherCaseAreAcceleratorKeys) {
  EXPECT_EQ(KeyOfCharacter('s').Letter, 'S');
  EXPECT_EQ(KeyOfCharacter('S').Letter, 'S');
  EXPECT_EQ(KeyOfCharacter('7').Letter, '7');
  // The characters just outside the three ranges: '@' and '[' around A to Z, '`' and '{' around a
  // to z, '/' and ':' around 0 to 9. A comparison off by one would let one of them in.
  for (const int other :
       {int{'@'}, int{'['}, int{'`'}, int{'{'}, int{'/'}, int{':'}, int{' '}, 0, 200}) {
    EXPECT_EQ(KeyOfCharacter(other).Key, WindowKey::Other) << other;
  }
}

}  // namespace
}  // namespace quadrop
