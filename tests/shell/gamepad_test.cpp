// The game pads: the D-pad and the left stick as arrow keys, Start and Back as the panel's
// buttons, and a virtual pad seen by the game's key poll.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include "game/program.h"
#include "shell/desktop/gamepad_arrows.h"
#include "shell/desktop/gamepads.h"
#include "sim/sim_platform.h"

namespace quadrop {
namespace {

using std::chrono::milliseconds;

struct ArrowCase {
  const char* what;
  PadSteering pad;
  bool left, right, up, down;
};

TEST(PadHoldsArrowTest, DpadAndStickHoldTheArrowKeys) {
  PadSteering dpad_down;
  dpad_down.DpadDown = true;
  PadSteering dpad_left_up;
  dpad_left_up.DpadLeft = dpad_left_up.DpadUp = true;
  PadSteering stick_right;
  stick_right.StickX = kStickThreshold;
  PadSteering stick_barely_right;
  stick_barely_right.StickX = kStickThreshold - 1;
  PadSteering stick_full_up_left;
  stick_full_up_left.StickX = stick_full_up_left.StickY = -32768;
  PadSteering stick_down;
  stick_down.StickY = 32767;
  const ArrowCase cases[] = {
      {"at rest", PadSteering{}, false, false, false, false},
      {"D-pad down", dpad_down, false, false, false, true},
      {"D-pad left and up", dpad_left_up, true, false, true, false},
      {"stick right at the threshold", stick_right, false, true, false, false},
      {"stick just short of the threshold", stick_barely_right, false, false, false, false},
      {"stick fully up and left", stick_full_up_left, true, false, true, false},
      {"stick down", stick_down, false, false, false, true},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PadHoldsArrow(c.pad, VK_LEFT), c.left);
    EXPECT_EQ(PadHoldsArrow(c.pad, VK_RIGHT), c.right);
    EXPECT_EQ(PadHoldsArrow(c.pad, VK_UP), c.up);
    EXPECT_EQ(PadHoldsArrow(c.pad, VK_DOWN), c.down);
    EXPECT_FALSE(PadHoldsArrow(c.pad, 65)) << "not an arrow key";
  }
}

// A pad of SDL's own making, plugged in and pulled out by the test, with the pads' events
// handed over the way the game window's loop does.
class VirtualPadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Quadrop test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    Pump();
  }

  void TearDown() override {
    if (joystick_ != nullptr) Unplug();
  }

  void Unplug() {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int k = 0; k < SDL_NumJoysticks(); ++k) {
      if (SDL_JoystickGetDeviceInstanceID(k) == id) SDL_JoystickDetachVirtual(k);
    }
    Pump();
  }

  // Hands every waiting event to the pads; returns the last panel button a pad clicked.
  std::optional<PanelButton> Pump() {
    SDL_PumpEvents();
    std::optional<PanelButton> clicked;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      if (const std::optional<PanelButton> button = pads_.HandleEvent(event)) clicked = button;
    }
    return clicked;
  }

  std::optional<PanelButton> SetButton(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    return Pump();
  }

  Gamepads pads_;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(VirtualPadTest, DpadDownIsSeenByTheKeyPoll) {
  SimMachine machine;
  const Platform platform{machine.Clock, pads_, machine, machine, machine};
  Program program(platform);
  AdvanceVirtualTime(program, machine.Clock, milliseconds(6070));
  ASSERT_TRUE(program.Click(Clickable::Start));
  const int32_t start_row = program.Game.PieceRow;

  SetButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  EXPECT_TRUE(pads_.IsKeyDown(VK_DOWN));
  AdvanceVirtualTime(program, machine.Clock, machine.Clock.Now() + milliseconds(10));
  EXPECT_EQ(program.Game.LastKey, VK_DOWN);
  EXPECT_EQ(program.Game.PieceRow, start_row + 1) << "the poll dropped the piece a row";

  SetButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  AdvanceVirtualTime(program, machine.Clock, machine.Clock.Now() + milliseconds(10));
  EXPECT_EQ(program.Game.LastKey, 0);
}

TEST_F(VirtualPadTest, LeftStickHoldsAnArrowKey) {
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  Pump();
  EXPECT_TRUE(pads_.IsKeyDown(VK_LEFT));
  EXPECT_FALSE(pads_.IsKeyDown(VK_RIGHT));
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 0);
  Pump();
  EXPECT_FALSE(pads_.IsKeyDown(VK_LEFT));
}

TEST_F(VirtualPadTest, StartAndBackClickThePanelButtons) {
  EXPECT_EQ(SetButton(SDL_CONTROLLER_BUTTON_START, true), PanelButton::Start);
  EXPECT_EQ(SetButton(SDL_CONTROLLER_BUTTON_START, false), std::nullopt);
  EXPECT_EQ(SetButton(SDL_CONTROLLER_BUTTON_BACK, true), PanelButton::Pause);
  EXPECT_EQ(SetButton(SDL_CONTROLLER_BUTTON_A, true), std::nullopt);
}

TEST_F(VirtualPadTest, APadPulledOutHoldsNothingAndOneReplugged) {
  SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  ASSERT_TRUE(pads_.IsKeyDown(VK_UP));
  Unplug();
  EXPECT_FALSE(pads_.IsKeyDown(VK_UP));

  SetUp();
  EXPECT_FALSE(pads_.IsKeyDown(VK_UP));
  SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  EXPECT_TRUE(pads_.IsKeyDown(VK_UP)) << "the pad plugged in again is read";
}

}  // namespace
}  // namespace quadrop
