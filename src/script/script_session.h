#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>

#include "game/program.h"
#include "script/script_command.h"
#include "script/script_machine.h"

namespace quadrop {

// Draws the client area of a program into a PNG file; throws std::runtime_error on failure.
using ScreenshotWriter = std::function<void(const Program&, const std::string& file)>;

// How a script's time passes where it runs in real time (the game window's replay): each tick,
// and the end of each wait, waits for its moment.
class ScriptPace {
 public:
  // Returns once the program's time `at` (since the program was created) has come; may draw the
  // program meanwhile. Throws to stop the script.
  virtual void Until(Program& program, TimePoint at) = 0;

 protected:
  ~ScriptPace() = default;
};

struct ScriptOptions {
  uint32_t seed = 1;            // unless the script says `seed`
  ScreenshotWriter screenshot;  // empty: the build cannot draw
  ScriptPace* pace = nullptr;   // empty: time jumps, as in the simulator
};

// A script running against a program started as the program entry starts it, on the machine the
// script describes. The program starts with the first command other than `seed`, so that the
// seed takes effect before the main window's creation handler reads it.
class ScriptSession {
 public:
  ScriptSession(std::ostream& out, const ScriptOptions& options);

  // Runs one command; throws ScriptError for one that cannot be run.
  void Run(const ScriptCommand& command);

 private:
  void Wait(TimePoint target);
  void SetRow(const ScriptCommand& command);

  std::ostream& out_;
  const ScriptOptions& options_;
  ScriptMachine machine_;
  Platform platform_;
  std::optional<Program> program_;
  // Ticks the recorded session delivered late, by timer number: how late.
  std::map<int32_t, TimePoint> late_;
  bool commands_run_ = false;
};

// Runs a script from `script`, printing to `out`. An error prints `line N: MESSAGE` to `err` and
// ends the run. Returns the exit status: 0, or 2 after an error.
int RunScript(std::istream& script, std::ostream& out, std::ostream& err,
              const ScriptOptions& options);

}  // namespace quadrop
