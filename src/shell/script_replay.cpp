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
constexpr int64_t kMostPrintedInATurn = 16 * 1024;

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
      run_(script_, printed_, err_, options_),
      next_(TimePoint{}) {
  if (too_long_) {
    err_.Write("the script is longer than " + std::to_string(kLongestScript >> 20) +
               " MiB, the most a run reads\n");
    next_.reset();
  }
}

ScriptReplay::~ScriptReplay() = default;

void ScriptReplay::Printed::Reserve(size_t more) {
  // Small outputs take little; past the first megabyte the block takes all a replay keeps, and a
  // turn's worth beyond, at once.
  constexpr size_t kSmall = 1024 * 1024;
  constexpr size_t kWhole = kMostReplayOutput + 4 * kMostPrintedInATurn;
  const size_t needed = text_.size() + more;
  if (needed > text_.capacity() && needed > kSmall && text_.capacity() < kWhole) {
    text_.reserve(std::max(needed, kWhole));
  }
}

void ScriptReplay::Printed::Write(std::string_view text) {
  Reserve(text.size());
  text_.append(text);
}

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
    const int64_t printed_before = printed_.Size();
    int lines = 0;
    next_ = run_.RunUntil(now, [&] {
      return ++lines <= kMostLinesInATurn &&
             printed_.Size() - printed_before < kMostPrintedInATurn &&
             printed_.Size() <= kMostReplayOutput;
    });
    if (printed_.Size() > kMostReplayOutput) {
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
