// What the game window makes of SDL's events: keys, buttons and window events become the window
// input's clicks, answers and focus moves. Plain events, no display; the presenter draws into an
// offscreen context it never uses here.
#include "shell/desktop/sdl_event_translation.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "panel_points.h"
#include "render/gl/client_composer.h"
#include "render/gl/offscreen_client_area.h"
#include "render/panel/question_box.h"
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

// Writes down what the input did, in order.
class ActionLog final : public InputActionListener {
 public:
  void Clicked(Clickable target) override {
    text += target == Clickable::Start ? "START " : target == Clickable::Pause ? "PAUZA " : "link ";
  }
  void CloseRequested() override { text += "close "; }
  void Answered(QuestionAnswer answer) override {
    text += answer == QuestionAnswer::Yes  ? "yes "
            : answer == QuestionAnswer::No ? "no "
                                           : "dismissed ";
  }
  std::string text;
};

class NoWindow final : public WindowSurface {
 public:
  bool Minimized() const override { return false; }
  bool HasInputFocus() const override { return true; }
  void SetHandCursor(bool) override {}
  void BindBackBuffer() override {}
  void Present(const std::vector<PixelRect>&, bool) override {}
};

OffscreenClientArea& Offscreen() {
  static OffscreenClientArea area(800, 600);
  return area;
}

// A program after its intro, its window's input and everything PassEvent hands events to.
struct GameWindowEvents {
  GameWindowEvents() {
    AdvanceVirtualTime(program_, machine_.Clock, std::chrono::milliseconds(6070));
    input_.SetActionListener(&log_);
  }

  // The one call of PassEvent: false when an event asked the loop to end.
  bool Send(const SDL_Event& event) { return PassEvent(event, input_, presenter_, pads_, fit_); }
  bool Play(const std::vector<Step>& steps) {
    bool go_on = true;
    for (const Step& step : steps) {
      for (const SDL_Event& event : step.events)
        go_on = Send(event) && go_on;
    }
    return go_on;
  }
  const std::string& Actions() const { return log_.text; }

  SimMachine machine_;
  Platform platform_ = machine_.AsPlatform();
  Program program_{platform_};
  QuestionBoxLayout layout_ = LayOutQuestionBox(kCloseQuestion);
  WindowInput input_{program_, layout_};
  ActionLog log_;
  NoWindow window_;
  ClientComposer composer_{Offscreen().Renderer(), 800, 600};
  FramePresenter presenter_{window_,
                            program_,
                            input_,
                            Offscreen().Renderer(),
                            composer_,
                            machine_.Clock,
                            std::chrono::milliseconds(16),
                            nullptr};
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

}  // namespace
}  // namespace quadrop
