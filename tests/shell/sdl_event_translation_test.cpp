// What the game window makes of SDL's events: keys, buttons and window events become the
// session's clicks, answers and focus moves, read back from its recording. Plain events, no
// display and nothing drawn.
#include "shell/desktop/sdl_event_translation.h"
#include "session_turns.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <sstream>

#include "client_points.h"
#include "shell/session.h"
#include "sim/sim_platform.h"

namespace quadrop {
namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  event.key.repeat = repeat;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

SDL_Event ButtonEvent(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

// A step of a case: one event, or a press and release of a key.
struct Step {
  std::vector<SDL_Event> events;
};
Step Down(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  return {{KeyEvent(SDL_KEYDOWN, key, mod)}};
}
Step Repeat(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  return {{KeyEvent(SDL_KEYDOWN, key, mod, 1)}};
}
Step Up(SDL_Keycode key) {
  return {{KeyEvent(SDL_KEYUP, key)}};
}
Step Press(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  return {{KeyEvent(SDL_KEYDOWN, key, mod), KeyEvent(SDL_KEYUP, key, mod)}};
}
// On START, in a window that shows the client area one to one.
Step MouseDown(Uint8 button) {
  return {
      {ButtonEvent(SDL_MOUSEBUTTONDOWN, button, testing::kStartButton.x, testing::kStartButton.y)}};
}
Step MouseUp(Uint8 button) {
  return {
      {ButtonEvent(SDL_MOUSEBUTTONUP, button, testing::kStartButton.x, testing::kStartButton.y)}};
}
Step Window(Uint8 what) {
  return {{WindowEvent(what)}};
}

// What the session did, in order, as its recording has it: "START close yes ".
std::string ActionsOf(const std::string& recording) {
  std::istringstream lines(recording);
  std::string actions;
  for (std::string line; std::getline(lines, line);) {
    if (line == "click start") actions += "START ";
    if (line == "click pause") actions += "PAUZA ";
    if (line == "click link") actions += "link ";
    if (line == "close") actions += "close ";
    if (line == "answer yes") actions += "yes ";
    if (line == "answer no") actions += "no ";
    if (line == "answer dismiss") actions += "dismissed ";
  }
  return actions;
}

// A session after its intro, and the one way events reach it.
struct GameWindowEvents {
  GameWindowEvents() {
    testing::TurnUntil(session_, machine_.Clock,
                       machine_.Clock.Now() + std::chrono::milliseconds(6070));
  }

  // The one call of PassEvent: false when an event asked the loop to end.
  bool Send(const SDL_Event& event) {
    return PassEvent(event, session_, &pads_, fit_) != WindowAction::Quit;
  }
  bool Play(const std::vector<Step>& steps) {
    bool go_on = true;
    for (const Step& step : steps) {
      for (const SDL_Event& event : step.events)
        go_on = Send(event) && go_on;
    }
    return go_on;
  }
  std::string Actions() const { return ActionsOf(*session_.Recording()); }

  SimMachine machine_;
  Session session_{machine_.Clock, {machine_, machine_, machine_, &machine_}, {.Record = true}};
  Gamepads pads_;
  FrameFit fit_{800, 600, 800, 600};
};

TEST(SdlEventTranslationTest, KeysAndButtonsBecomeClicksAndAnswers) {
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::string actions;
  } cases[] = {
      {"Tab, then Space", {Press(SDLK_TAB), Press(SDLK_SPACE)}, "START "},
      {"Tab twice, then Space", {Press(SDLK_TAB), Press(SDLK_TAB), Press(SDLK_SPACE)}, "PAUZA "},
      {"Shift+Tab goes backwards", {Press(SDLK_TAB, KMOD_LSHIFT), Press(SDLK_SPACE)}, "PAUZA "},
      {"a held Tab's repeats move the focus on",
       {Down(SDLK_TAB), Repeat(SDLK_TAB), Up(SDLK_TAB), Press(SDLK_SPACE)},
       "PAUZA "},
      {"Space without a focused button", {Press(SDLK_SPACE)}, ""},
      {"Alt+S", {Press(SDLK_s, KMOD_LALT)}, "START "},
      {"right Alt+P", {Press(SDLK_p, KMOD_RALT)}, "PAUZA "},
      {"S without Alt", {Press(SDLK_s)}, ""},
      {"a held Alt+S clicks once", {Down(SDLK_s, KMOD_LALT), Repeat(SDLK_s, KMOD_LALT)}, "START "},
      {"the left button", {MouseDown(SDL_BUTTON_LEFT), MouseUp(SDL_BUTTON_LEFT)}, "START "},
      {"the right button", {MouseDown(SDL_BUTTON_RIGHT), MouseUp(SDL_BUTTON_RIGHT)}, ""},
      {"the middle button", {MouseDown(SDL_BUTTON_MIDDLE), MouseUp(SDL_BUTTON_MIDDLE)}, ""},
      {"the focus lost while the button is down",
       {MouseDown(SDL_BUTTON_LEFT), Window(SDL_WINDOWEVENT_FOCUS_LOST), MouseUp(SDL_BUTTON_LEFT)},
       ""},
      {"close, then Return", {Window(SDL_WINDOWEVENT_CLOSE), Press(SDLK_RETURN)}, "close yes "},
      {"close, then keypad Enter",
       {Window(SDL_WINDOWEVENT_CLOSE), Press(SDLK_KP_ENTER)},
       "close yes "},
      {"close, then Escape", {Window(SDL_WINDOWEVENT_CLOSE), Press(SDLK_ESCAPE)}, "close no "},
      {"close, then Tab and Space",
       {Window(SDL_WINDOWEVENT_CLOSE), Press(SDLK_TAB), Press(SDLK_SPACE)},
       "close no "},
      {"close, then N", {Window(SDL_WINDOWEVENT_CLOSE), Press(SDLK_n)}, "close no "},
      {"close twice",
       {Window(SDL_WINDOWEVENT_CLOSE), Window(SDL_WINDOWEVENT_CLOSE)},
       "close dismissed "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameWindowEvents window;
    ASSERT_TRUE(window.Play(c.steps));
    EXPECT_EQ(window.Actions(), c.actions);
  }
}

// Only a quit (which comes from a signal) ends the loop; a close asks the question instead.
TEST(SdlEventTranslationTest, OnlyAQuitEndsTheLoop) {
  GameWindowEvents window;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(window.Send(quit));
  EXPECT_EQ(window.Actions(), "");
  EXPECT_TRUE(window.Send(WindowEvent(SDL_WINDOWEVENT_CLOSE)));
  EXPECT_EQ(window.Actions(), "close ");
}

// F11 is the window's own: it fills the screen or goes back, once however long it is held, and
// never reaches the game.
TEST(SdlEventTranslationTest, F11TogglesTheScreenOnce) {
  GameWindowEvents window;
  EXPECT_EQ(PassEvent(KeyEvent(SDL_KEYDOWN, SDLK_F11), window.session_, nullptr, window.fit_),
            WindowAction::ToggleFullscreen);
  EXPECT_EQ(PassEvent(KeyEvent(SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1), window.session_, nullptr,
                      window.fit_),
            WindowAction::None);
  EXPECT_EQ(PassEvent(KeyEvent(SDL_KEYUP, SDLK_F11), window.session_, nullptr, window.fit_),
            WindowAction::None);
  EXPECT_EQ(window.Actions(), "");
}

}  // namespace
}  // namespace quadrop
