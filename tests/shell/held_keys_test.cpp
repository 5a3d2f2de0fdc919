// The arrows as the key poll reads them, composed from the keyboard, the touch screen's pad, the
// game pads and a keyboard the platform reads itself.
#include "shell/held_keys.h"

#include <gtest/gtest.h>

#include <array>

namespace quadrop {
namespace {

using std::chrono::milliseconds;

constexpr std::array<int32_t, 4> kArrows{VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};

class HeldKeysTest : public ::testing::Test {
 protected:
  // The arrows read down now, as a string of L, U, R, D.
  std::string Down() const {
    std::string down;
    for (const int32_t arrow : kArrows) {
      if (keys_.IsKeyDown(arrow)) down += "LURD"[arrow - VK_LEFT];
    }
    return down;
  }
  void At(int ms) { time_.Set(milliseconds(ms)); }

  VirtualClock time_;
  HeldKeys keys_{time_};
};

TEST_F(HeldKeysTest, AnArrowIsDownWhileAnythingHoldsIt) {
  PadReading stick_left;
  stick_left.StickX = -1;
  keys_.Hold(ArrowHolder::Keyboard, VK_LEFT, true);
  keys_.PadRead(7, stick_left);
  keys_.Hold(ArrowHolder::TouchPad, VK_LEFT, true);
  EXPECT_EQ(Down(), "L");
  At(100);
  keys_.Hold(ArrowHolder::Keyboard, VK_LEFT, false);
  EXPECT_EQ(Down(), "L") << "the pad and the touch still hold it";
  keys_.PadRead(7, PadReading{});
  EXPECT_EQ(Down(), "L") << "the touch still holds it";
  keys_.Hold(ArrowHolder::TouchPad, VK_LEFT, false);
  EXPECT_EQ(Down(), "");
}

TEST_F(HeldKeysTest, OnlyTheArrowsAreHeld) {
  for (const int32_t key : {VK_LEFT - 1, VK_DOWN + 1, 0, -1, int32_t{'A'}}) {
    SCOPED_TRACE(key);
    keys_.Hold(ArrowHolder::Keyboard, key, true);
    keys_.Hold(ArrowHolder::TouchPad, key, true);
    EXPECT_FALSE(keys_.IsKeyDown(key));
  }
  EXPECT_EQ(Down(), "");
}

// A window without the focus hears no key let go: what the keyboard held is let go with the
// focus, and stays up once the focus is back until pressed again. The pads and the screen's pad
// are no keyboard.
TEST_F(HeldKeysTest, LosingTheKeyboardLetsGoOfItsArrowsOnly) {
  PadReading dpad_down;
  dpad_down.DpadDown = true;
  for (const int32_t arrow : {VK_LEFT, VK_RIGHT})
    keys_.Hold(ArrowHolder::Keyboard, arrow, true);
  keys_.Hold(ArrowHolder::TouchPad, VK_UP, true);
  keys_.PadRead(0, dpad_down);
  keys_.KeyboardLost();
  EXPECT_EQ(Down(), "UD");
  keys_.Hold(ArrowHolder::Keyboard, VK_RIGHT, true);
  EXPECT_EQ(Down(), "URD");
}

// The key poll runs every 10 ms: a tap on the screen is held 20 ms of the program's time so that
// it sees it however short the tap; a longer touch ends as the finger lifts.
TEST_F(HeldKeysTest, ATapIsHeldLongEnoughForTheKeyPollToSeeIt) {
  struct Case {
    int lifted_at, read_at;
    bool down;
  };
  const Case cases[] = {
      {1000, 1000, true},  {1001, 1019, true}, {1001, 1020, false},
      {1030, 1030, false}, {1019, 1019, true}, {1005, 1025, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lifted at " << c.lifted_at << ", read at " << c.read_at);
    HeldKeys keys(time_);
    At(1000);
    keys.Hold(ArrowHolder::TouchPad, VK_DOWN, true);
    At(c.lifted_at);
    keys.Hold(ArrowHolder::TouchPad, VK_DOWN, false);
    At(c.read_at);
    EXPECT_EQ(keys.IsKeyDown(VK_DOWN), c.down);
  }
  // A new touch of the same arrow starts its own 20 ms.
  At(2000);
  keys_.Hold(ArrowHolder::TouchPad, VK_UP, true);
  keys_.Hold(ArrowHolder::TouchPad, VK_UP, false);
  At(2015);
  keys_.Hold(ArrowHolder::TouchPad, VK_UP, true);
  keys_.Hold(ArrowHolder::TouchPad, VK_UP, false);
  At(2030);
  EXPECT_TRUE(keys_.IsKeyDown(VK_UP));
  At(2035);
  EXPECT_FALSE(keys_.IsKeyDown(VK_UP));
}

TEST_F(HeldKeysTest, APadsStartAndBackClickOnceAsTheyArePressed) {
  PadReading start;
  start.Start = true;
  PadReading back;
  back.Back = true;
  PadReading start_and_left = start;
  start_and_left.DpadLeft = true;
  EXPECT_EQ(keys_.PadRead(1, start), PanelButton::Start);
  EXPECT_EQ(keys_.PadRead(1, start_and_left), std::nullopt) << "Start is still held";
  EXPECT_EQ(keys_.PadRead(2, start), PanelButton::Start) << "another pad's Start";
  EXPECT_EQ(keys_.PadRead(1, back), PanelButton::Pause);
  EXPECT_EQ(keys_.PadRead(1, PadReading{}), std::nullopt);
  EXPECT_EQ(keys_.PadRead(1, start), PanelButton::Start);
}

TEST_F(HeldKeysTest, AStickMovingWithinAHalfIsNoNews) {
  PadReading stick;
  stick.StickX = 0.2;
  EXPECT_FALSE(keys_.PadChanges(3, stick));
  stick.StickX = 0.5;
  EXPECT_TRUE(keys_.PadChanges(3, stick));
  keys_.PadRead(3, stick);
  stick.StickX = 0.9;
  EXPECT_FALSE(keys_.PadChanges(3, stick));
  stick.StickY = -0.7;
  EXPECT_TRUE(keys_.PadChanges(3, stick));
}

TEST_F(HeldKeysTest, AKeyboardThePlatformReadsCountsToo) {
  struct OnlyUp final : KeyState {
    bool IsKeyDown(int32_t key) const override { return key == VK_UP; }
  } keyboard;
  keys_.ReadAlso(keyboard);
  EXPECT_EQ(Down(), "U");
  keys_.KeyboardLost();
  EXPECT_EQ(Down(), "U") << "that keyboard sees the keys whichever window is active";
}

// The D-pad and the left stick as arrow keys, the stick from half-way.
TEST(PadHoldsArrowTest, DpadAndStickHoldTheArrowKeys) {
  struct Case {
    const char* what;
    PadReading pad;
    const char* down;
  };
  const Case cases[] = {
      {"at rest", {}, ""},
      {"D-pad down", {.DpadDown = true}, "D"},
      {"D-pad left and up", {.DpadLeft = true, .DpadUp = true}, "LU"},
      {"stick right at the threshold", {.StickX = kStickThreshold}, "R"},
      {"stick just short of it", {.StickX = kStickThreshold - 1e-4}, ""},
      {"stick fully up and left", {.StickX = -1, .StickY = -1}, "LU"},
      {"stick down", {.StickY = 1}, "D"},
      {"Start and Back hold no arrow", {.Start = true, .Back = true}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string down;
    for (const int32_t arrow : kArrows) {
      if (PadHoldsArrow(c.pad, arrow)) down += "LURD"[arrow - VK_LEFT];
    }
    EXPECT_EQ(down, c.down);
    EXPECT_FALSE(PadHoldsArrow(c.pad, 65)) << "not an arrow key";
  }
}

}  // namespace
}  // namespace quadrop
