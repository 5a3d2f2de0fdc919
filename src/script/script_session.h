#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/program.h"
#include "script/output_folder.h"
#include "script/script_command.h"
#include "script/script_machine.h"
#include "script/script_text.h"

namespace quadrop {

// Draws the client area of a program and encodes it as the bytes of a PNG file; throws
// std::runtime_error on failure. The session writes the bytes into its output folder.
using ScreenshotWriter = std::function<std::vector<unsigned char>(const Program&)>;

// How a script's time passes where it runs in real time (the game window's replay): each tick,
// and the end of each wait, waits for its moment.
class ScriptPace {
 public:
  // Returns once the program's time `at` (since the program was created) has come; may draw the
  // program meanwhile. Throws to stop the script.
  virtual void Until(Program& program, TimePoint at) = 0;
  // Called after every command other than a wait, which may take long (a screenshot): a chance
  // to look at the world. Throws to stop the script.
  virtual void BetweenCommands() {}

 protected:
  ~ScriptPace() = default;
};

struct ScriptOptions {
  uint32_t seed = 1;            // unless the script says `seed`
  ScreenshotWriter screenshot;  // empty: the build cannot draw
  ScriptPace* pace = nullptr;   // empty: time jumps, as in the simulator
  // Run() only begins a wait, which the caller goes on with through ContinueWait(): a shell that
  // may not block (the page) plays the script so, a step at a time.
  bool caller_continues_waits = false;
  // Where screenshots go: names in the script are plain relative paths inside this folder.
  std::string output_folder = ".";
  // The first this many screenshots are counted and their names checked, but neither drawn nor
  // written: a replay that runs its script again to a moment it had already passed has taken
  // them, and a replay's outline takes none.
  int screenshots_skipped = 0;
};

// A script running against a program started as the program entry starts it, on the machine the
// script describes. The program starts with the first command other than `seed`, so that the
// seed takes effect before the main window's creation handler reads it.
class ScriptSession {
 public:
  ScriptSession(TextSink& out, const ScriptOptions& options);

  // Runs one command; throws ScriptError for one that cannot be run.
  void Run(const ScriptCommand& command);

  // Goes on with the wait in progress up to the program's time `upto`: delivers the ticks due by
  // then, and ends the wait once its end has come. Returns the moment it next has something to
  // do; none when no wait is in progress.
  std::optional<TimePoint> ContinueWait(TimePoint upto);
  bool Waiting() const { return wait_end_.has_value(); }

  // Null until the first command other than `seed` has started the program.
  Program* CurrentProgram() { return program_ ? &*program_ : nullptr; }

 private:
  void RunOn(Program& program, const ScriptCommand& command);
  void Wait(TimePoint target);
  void DeliverTickDue(TimePoint due);
  void SetRow(const ScriptCommand& command);

  TextSink& out_;
  const ScriptOptions& options_;
  ScriptMachine machine_;
  Platform platform_;
  std::optional<Program> program_;
  OutputFolder output_;
  int screenshots_ = 0;
  // Ticks the recorded session delivered late, by timer number: how late.
  std::map<int32_t, TimePoint> late_;
  bool commands_run_ = false;
  // The end of the wait in progress, in the program's time.
  std::optional<TimePoint> wait_end_;
};

}  // namespace quadrop
