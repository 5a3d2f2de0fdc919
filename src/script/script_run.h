#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "script/script_session.h"
#include "script/script_text.h"

namespace quadrop {

// A script read line by line and run, with the errors reported as the simulator reports them:
// `line N: MESSAGE` on `err`, which ends the run. So does a line too long, a script longer than
// kLongestScript, a wait past kLongestRunMs of game time, more than kMostScreenshots screenshots
// or kMostQueuedRandomValues random values waiting.
//
// Where the caller continues the waits (ScriptOptions::caller_continues_waits), the script is
// played a step at a time: RunUntil() returns at the first moment of the program's time that is
// still to come, and is called again once it has come.
class ScriptRun {
 public:
  // `script`, `out`, `err` and `options` must outlive the run.
  ScriptRun(ScriptSource& script, TextSink& out, TextSink& err, const ScriptOptions& options);

  // Runs what is due by the program's time `now`: the ticks of the wait in progress, its end, and
  // the commands after it up to the next wait not yet over. Returns when something is next due;
  // none once the script has ended.
  //
  // A shell that may not block for long runs the commands in slices: before each line is read,
  // and before each name of a `print` (which may name hundreds), `go_on` is asked whether this
  // call may do more; when it says no, the call returns `now`, the rest being due at once.
  std::optional<TimePoint> RunUntil(TimePoint now, const std::function<bool()>& go_on = {});

  // Ends the run as an error in the line last read does: `line N: why`, status 2.
  void Stop(const std::string& why);

  bool Ended() const { return ended_; }
  // The exit status: 0, or 2 after an error.
  int Status() const { return status_; }
  // The program the script drives; null until its first command other than `seed`.
  Program* CurrentProgram() { return session_.CurrentProgram(); }

 private:
  // Runs `step` for the line being run; an error ends the run.
  template <typename Step>
  bool Guarded(Step step);

  ScriptSource& script_;
  TextSink& out_;
  TextSink& err_;
  ScriptSession session_;
  std::string line_;
  // A `print` run a name at a time, and how many of its names are printed.
  std::optional<ScriptCommand> print_;
  size_t printed_names_ = 0;
  int number_ = 0;
  size_t bytes_read_ = 0;
  bool ended_ = false;
  int status_ = 0;
};

// Runs a whole script from `script`, printing to `out` and errors to `err` (see ScriptRun).
// Returns the exit status: 0, or 2 after an error.
int RunScript(ScriptSource& script, TextSink& out, TextSink& err, const ScriptOptions& options);
// The same on iostreams (in script/script_streams.cpp).
int RunScript(std::istream& script, std::ostream& out, std::ostream& err,
              const ScriptOptions& options);

}  // namespace quadrop
