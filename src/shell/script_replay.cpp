#include "shell/script_replay.h"

#include <algorithm>
#include <string>
#include <utility>

#include "shell/loop_wake.h"

namespace quadrop {
namespace {

// One turn runs at most this many lines (or names of a print), or prints at most about this much,
// so that the page it plays in stays responsive whatever the script holds: the rest is due at
// once, in the next turn.
constexpr int kMostLinesInATurn = 1000;
constexpr std::streamoff kMostPrintedInATurn = 16 * 1024;

ScriptOptions SteppedOptions(uint32_t seed) {
  ScriptOptions options;
  options.seed = seed;
  options.caller_continues_waits = true;
  return options;
}

}  // namespace

ScriptReplay::ScriptReplay(const Clock& clock, std::string script, uint32_t seed)
    : clock_(clock),
      too_long_(script.size() > kLongestScript),
      script_(too_long_ ? std::string() : std::move(script)),
      options_(SteppedOptions(seed)),
      run_(script_, out_, err_, options_),
      next_(TimePoint{}) {
  if (too_long_) {
    err_ << "the script is longer than " << (kLongestScript >> 20)
         << " MiB, the most a run reads\n";
    next_.reset();
  }
}

ScriptReplay::~ScriptReplay() = default;

void ScriptReplay::StartDrawing(const SessionDrawing& drawing) {
  drawing_.emplace(drawing);
  if (session_) session_->StartDrawing(drawing);
}

void ScriptReplay::StopDrawing() {
  drawing_.reset();
  if (session_) session_->StopDrawing();
}

void ScriptReplay::Exposed() {
  if (session_) session_->Exposed();
}

void ScriptReplay::SomethingHappened() {
  if (session_) session_->SomethingHappened();
}

void ScriptReplay::CloseRequested() {
  closed_ = true;
}

TimePoint ScriptReplay::Turn() {
  const TimePoint now = clock_.Now();
  if (!closed_ && next_ && now >= *next_) {
    const std::streamoff printed_before = out_.tellp();
    int lines = 0;
    next_ = run_.RunUntil(now, [&] {
      return ++lines <= kMostLinesInATurn && out_.tellp() - printed_before < kMostPrintedInATurn &&
             out_.tellp() <= kMostReplayOutput;
    });
    if (out_.tellp() > kMostReplayOutput) {
      run_.Stop("the replay printed more than " + std::to_string(kMostReplayOutput >> 20) +
                " MiB, the most it keeps; quadrop-sim prints all of it");
      next_.reset();
    }
    if (!session_ && run_.CurrentProgram() != nullptr) {
      session_ = std::make_unique<Session>(clock_, *run_.CurrentProgram());
      if (drawing_) session_->StartDrawing(*drawing_);
    }
    if (session_) session_->ShownProgramMoved();
  }
  if (Ended()) return clock_.Start() + now + kIdleWake;
  TimePoint wake = *next_;
  if (session_) wake = std::min(wake, session_->Turn());
  return clock_.Start() + std::max(wake, now);
}

bool ScriptReplay::Ended() const {
  // Once the script has ended its program's time stands still: the ticks it still has due are
  // moments already past, which no frame may wait for.
  return closed_ || !next_;
}

}  // namespace quadrop
