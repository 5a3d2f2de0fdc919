// The page's keys and pointer events as the game takes them: which are the game's, and which stay
// the browser's.
#include "shell/web/page_keys.h"

#include <gtest/gtest.h>

namespace quadrop {
namespace {

TEST(PageKeysTest, KeysByTheirCode) {
  struct Case {
    const char* code;
    WindowKey key;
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
  for (const char* code : {"F5", "F11", "ShiftLeft", "ControlLeft", "AltLeft", "Key", "KeySS",
                           "Keys", "Digit", "Digit10", "Numpad1", "Backquote", "", "arrowleft"}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(KeyOfCode(code).has_value());
  }
}

TEST(PageKeysTest, PointerEventsByTheirType) {
  EXPECT_EQ(PointerActionOf("mousemove"), PointerAction::Move);
  EXPECT_EQ(PointerActionOf("mousedown"), PointerAction::Down);
  EXPECT_EQ(PointerActionOf("mouseup"), PointerAction::Up);
  EXPECT_EQ(PointerActionOf("mouseleave"), PointerAction::Leave);
  EXPECT_FALSE(PointerActionOf("click").has_value());
  EXPECT_FALSE(PointerActionOf("contextmenu").has_value());
}

TEST(WindowKeysTest, LettersAndDigitsOfEitherCaseAreAcceleratorKeys) {
  EXPECT_EQ(KeyOfCharacter('s').Letter, 'S');
  EXPECT_EQ(KeyOfCharacter('S').Letter, 'S');
  EXPECT_EQ(KeyOfCharacter('7').Letter, '7');
  for (const int other :
       {int{'@'}, int{'['}, int{'`'}, int{'{'}, int{'/'}, int{':'}, int{' '}, 0, 200}) {
    EXPECT_EQ(KeyOfCharacter(other).Key, WindowKey::Other) << other;
  }
}

}  // namespace
}  // namespace quadrop
