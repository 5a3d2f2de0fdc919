/*
 * Plays a script in a loop that first goes on with the wait in progress, then prints the names
 * left of a split print, and only then reads, parses and runs another line. A std::exception
 * thrown by one of these steps becomes the error line and status 2, and the loop ends. RunScript()
 * drives the same loop to the end in one call.
 */
#include "script/script_run.h"

#include <string>

namespace quadrop {

ScriptRun::ScriptRun(ScriptSource& script, TextSink& out, TextSink& err,
                     const ScriptOptions& options)
    : script_(script), out_(out), err_(err), session_(out, options) {}

template <typename Step>
bool ScriptRun::Guarded(Step step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    Stop(error.what());
    return false;
  }
}

// Only the first stop counts: a later one, or one after the script's end, neither prints nor
// changes the status.
void ScriptRun::Stop(const std::string& why) {
  if (ended_) return;
  out_.Flush();
  err_.Write("line " + std::to_string(number_) + ": " + why + '\n');
  status_ = 2;
  ended_ = true;
}

std::optional<TimePoint> ScriptRun::RunUntil(TimePoint now, const std::function<bool()>& go_on) {
  while (!ended_) {
    if (session_.Waiting()) {
      std::optional<TimePoint> next;
      if (!Guarded([&] { next = session_.ContinueWait(now); })) break;
      if (next) return next;
    }
    if (go_on && !go_on()) return now;
    if (print_) {
      // Printing a name at a time prints what printing them all at once does.
      ScriptCommand one;
      one.What = ScriptCommand::Kind::Print;
      one.Names = {std::move(print_->Names[printed_names_++])};
      if (printed_names_ == print_->Names.size()) print_.reset();
      if (!Guarded([&] { session_.Run(one); })) break;
      continue;
    }
    bool read = false;
    if (!Guarded([&] {
          // Counting before the read reports an overlong line under its own number; names printed
          // later from a split print keep that number too.
          ++number_;
          read = ReadScriptLine(script_, line_, number_ == 1, bytes_read_);
          if (!read) return;
          if (bytes_read_ > kLongestScript) {
            throw ScriptError("the script is longer than " + std::to_string(kLongestScript >> 20) +
                              " MiB, the most a run reads");
          }
          std::optional<ScriptCommand> command = ParseScriptLine(line_);
          if (!command) return;
          if (go_on && command->What == ScriptCommand::Kind::Print && command->Names.size() > 1) {
            print_ = std::move(command);
            printed_names_ = 0;
            return;
          }
          session_.Run(*command);
        })) {
      break;
    }
    if (!read) ended_ = true;
  }
  return std::nullopt;
}

int RunScript(ScriptSource& script, TextSink& out, TextSink& err, const ScriptOptions& options) {
  ScriptRun run(script, out, err, options);
  // No due moment exceeds TimePoint::max(), so ContinueWait() never hands one back here and this
  // one call reaches the script's end.
  run.RunUntil(TimePoint::max());
  return run.Status();
}

}  // namespace quadrop
