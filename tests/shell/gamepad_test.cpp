// The game pads as SDL reports them: the D-pad and the left stick as arrow keys, Start and Back as
// the panel's buttons, and a virtual pad seen by the game's key poll.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include "game/program.h"
#include "shell/desktop/gamepads.h"
#include "shell/held_keys.h"
#include "sim/sim_platform.h"

namespace quadrop {
namespace {

using std::chrono::milliseconds;

// A pad of SDL's own making, plugged in and pulled out by the test, with the pads' readings
// handed to the keys the key poll reads, the way the game window's session does.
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
      if (const std::optional<Gamepads::Read> read = pads_.HandleEvent(event)) {
        if (const std::optional<PanelButton> button = keys_.PadRead(read->Pad, read->Reading))
          clicked = button;
      }
    }
    return clicked;
  }

  std::optional<PanelButton> SetButton(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    return Pump();
  }

  SimMachine machine_;
  Gamepads pads_;
  HeldKeys keys_{machine_.Clock};
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(VirtualPadTest, DpadDownIsSeenByTheKeyPoll) {
  SimMachine& machine = machine_;
  const Platform platform{machine.Clock, keys_, machine, machine, machine};
  Program program(platform);
  AdvanceVirtualTime(program, machine.Clock, milliseconds(6070));
  ASSERT_TRUE(program.Click(Clickable::Start));
  const int32_t start_row = program.Game.PieceRow;

  SetButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  EXPECT_TRUE(keys_.IsKeyDown(VK_DOWN));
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
  EXPECT_TRUE(keys_.IsKeyDown(VK_LEFT));
  EXPECT_FALSE(keys_.IsKeyDown(VK_RIGHT));
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 0);
  Pump();
  EXPECT_FALSE(keys_.IsKeyDown(VK_LEFT));
}

TEST_F(VirtualPadTest, StartAndBackClickThePanelButtons) {
  EXPECT_EQ(SetButton(SDL_CONTROLLER_BUTTON_START, true), PanelButton::Start);
  EXPECT_EQ(SetButton(SDL_CONTROLLER_BUTTON_START, false), std::nullopt);
  EXPECT_EQ(SetButton(SDL_CONTROLLER_BUTTON_BACK, true), PanelButton::Pause);
  EXPECT_EQ(SetButton(SDL_CONTROLLER_BUTTON_A, true), std::nullopt);
}

TEST_F(VirtualPadTest, APadPulledOutHoldsNothingAndOneReplugged) {
  SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  ASSERT_TRUE(keys_.IsKeyDown(VK_UP));
  Unplug();
  EXPECT_FALSE(keys_.IsKeyDown(VK_UP));

  SetUp();
  EXPECT_FALSE(keys_.IsKeyDown(VK_UP));
  SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  EXPECT_TRUE(keys_.IsKeyDown(VK_UP)) << "the pad plugged in again is read";
}

}  // namespace
}  // namespace quadrop
