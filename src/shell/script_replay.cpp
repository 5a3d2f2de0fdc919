#include "shell/script_replay.h"

#include <algorithm>
#include <string>
#include <utility>

#include "shell/loop_wake.h"

namespace quadrop {
namespace {

// One turn runs at most this many lines (or names of a print), prints at most about this much,
// and takes at most one screenshot, so that the shell it plays in stays responsive whatever the
// script holds: the rest is due at once, in the next turn.
constexpr int kMostLinesInATurn = 1000;
constexpr int64_t kMostPrintedInATurn = 16 * 1024;

ScriptOptions PageOptions(uint32_t seed) {
  ScriptOptions options;
  options.seed = seed;
  return options;
}

// The replay plays the script a step at a time.
ScriptOptions Stepped(ScriptOptions options) {
  options.pace = nullptr;
  options.caller_continues_waits = true;
  return options;
}

}  // namespace

ScriptReplay::Kept::Kept(std::string script)
    : TooLong(script.size() > kLongestScript),
      Script(TooLong ? std::string() : std::move(script)) {}

ScriptReplay::ScriptReplay(const Clock& clock, std::string script, uint32_t seed)
    : ScriptReplay(clock, std::make_unique<Kept>(std::move(script)), nullptr, nullptr, nullptr,
                   PageOptions(seed)) {
  if (kept_->TooLong) {
    err_.Write("the script is longer than " + std::to_string(kLongestScript >> 20) +
               " MiB, the most a run reads\n");
    next_.reset();
  }
}

ScriptReplay::ScriptReplay(const Clock& clock, ScriptSource& script, TextSink& out, TextSink& err,
                           ScriptOptions options)
    : ScriptReplay(clock, nullptr, &script, &out, &err, std::move(options)) {}

ScriptReplay::ScriptReplay(const Clock& clock, std::unique_ptr<Kept> kept, ScriptSource* script,
                           TextSink* out, TextSink* err, ScriptOptions options)
    : clock_(clock),
      kept_(std::move(kept)),
      out_(kept_ ? kept_->Out : *out),
      err_(kept_ ? kept_->Err : *err),
      options_(Stepped(std::move(options))),
      run_(kept_ ? kept_->Script : *script, out_, err_, options_),
      next_(TimePoint{}) {
  // A screenshot ends a turn's share (see Turn).
  if (options_.screenshot) {
    options_.screenshot = [this, draw = std::move(options_.screenshot)](const Program& program) {
      ++screenshots_;
      return draw(program);
    };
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

void ScriptReplay::Counted::Write(std::string_view text) {
  size_ += static_cast<int64_t>(text.size());
  to_.Write(text);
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
    const int64_t printed_before = out_.Size();
    const int screenshots_before = screenshots_;
    const bool bounded = kept_ != nullptr;
    int lines = 0;
    next_ = run_.RunUntil(now, [&] {
      return ++lines <= kMostLinesInATurn && out_.Size() - printed_before < kMostPrintedInATurn &&
             screenshots_ == screenshots_before && !(bounded && out_.Size() > kMostReplayOutput);
    });
    if (bounded && out_.Size() > kMostReplayOutput) {
      run_.Stop("the replay printed more than " + std::to_string(kMostReplayOutput >> 20) +
                " MiB, the most it keeps; quadrop-sim prints all of it");
      next_.reset();
    }
    if (out_.Size() != printed_before) out_.Flush();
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
