#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "core/steady_clock.h"
#include "render/gl/client_composer.h"
#include "render/gl/scene_renderer.h"
#include "script/script_run.h"
#include "shell/desktop/game_window.h"
#include "shell/session.h"

union SDL_Event;

namespace quadrop {

// Runs a script in the game window in real time: each wait lasts as long as it says, each tick
// comes at its moment, and the window shows the program meanwhile. The keyboard, the pads and
// the mouse are not read: the script holds the keys, clicks and answers. The window's close
// button or a signal ends the replay early.
class WindowReplay final : private ScriptPace {
 public:
  // `renderer` and `composer` live in the window's OpenGL context, which is current.
  WindowReplay(GameWindow& window, SceneRenderer& renderer, ClientComposer& composer,
               const SteadyClock& clock);
  ~WindowReplay();

  // Runs the script, seeded with `seed` unless it says `seed`; `print` prints to `out`, errors go
  // to `err` as the simulator reports them, screenshots into `output_folder`. Returns the
  // simulator's exit status (0, or 2 after an error in the script), or 0 when the replay was
  // ended early.
  int Run(std::istream& script, std::ostream& out, std::ostream& err, uint32_t seed,
          const std::string& output_folder = ".");

 private:
  void Until(Program& program, TimePoint at) override;
  // Between commands (a burst of screenshots takes long): ends the replay when the window was
  // closed or a signal came, leaving every other event for the next wait.
  void BetweenCommands() override;
  // Takes in what the window reports; false when the replay is to end.
  bool HandleEvent(const SDL_Event& event);

  // The real clock counted from the replay's start, which is the program's time 0.
  class SinceStart final : public Clock {
   public:
    explicit SinceStart(const SteadyClock& clock) : clock_(clock) {}
    TimePoint Now() const override { return clock_.Now() - start_; }
    void Restart() { start_ = clock_.Now(); }
    std::chrono::steady_clock::time_point ToSystem(TimePoint t) const {
      return clock_.ToSystem(start_ + t);
    }

   private:
    const SteadyClock& clock_;
    TimePoint start_{};
  };

  GameWindow& window_;
  SceneRenderer& renderer_;
  ClientComposer& composer_;
  SinceStart clock_;
  // Shows the script's program once it is started.
  std::unique_ptr<Session> session_;
};

// Screenshots drawn in the window's OpenGL context, as the simulator draws them.
ScreenshotWriter WindowScreenshotWriter();

}  // namespace quadrop
