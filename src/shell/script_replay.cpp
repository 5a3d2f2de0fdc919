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

ScriptReplay::ScriptReplay(const Clock& clock, std::string script, uint32_t seed)
    : ScriptReplay(clock, std::move(script), std::make_unique<Kept>(), nullptr, nullptr,
                   PageOptions(seed)) {}

ScriptReplay::ScriptReplay(const Clock& clock, std::string script, TextSink& out, TextSink& err,
                           ScriptOptions options)
    : ScriptReplay(clock, std::move(script), nullptr, &out, &err, std::move(options)) {}

ScriptReplay::ScriptReplay(const Clock& clock, std::string script, std::unique_ptr<Kept> kept,
                           TextSink* out, TextSink* err, ScriptOptions options)
    : real_(clock),
      time_(real_),
      script_(std::move(script)),
      kept_(std::move(kept)),
      out_(kept_ ? kept_->Out : *out),
      err_(kept_ ? kept_->Err : *err),
      options_(Stepped(std::move(options))) {
  // A screenshot ends a turn's share (see Turn).
  if (options_.screenshot) {
    options_.screenshot = [this, draw = std::move(options_.screenshot)](const Program& program) {
      ++screenshots_;
      screenshots_furthest_ =
          std::max(screenshots_furthest_, options_.screenshots_skipped + screenshots_);
      return draw(program);
    };
  }
  RunAgain();
  // The page's script is refused whole when it is too long (the window's reader stops at the
  // line that goes past the bound, as the simulator's does).
  if (kept_ && script_.size() > kLongestScript) {
    too_long_ = true;
    script_.clear();
    err_.Write("the script is longer than " + std::to_string(kLongestScript >> 20) +
               " MiB, the most a run reads\n");
    next_.reset();
  }
}

ScriptReplay::~ScriptReplay() {
  // The session shows the run's program: it goes first.
  session_.reset();
}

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

void ScriptReplay::Furthest::Write(std::string_view text) {
  const int64_t size = static_cast<int64_t>(text.size());
  const int64_t before = size_;
  size_ += size;
  if (size_ <= passed_on_) return;
  const int64_t known = std::max<int64_t>(passed_on_ - before, 0);
  to_.Write(text.substr(static_cast<size_t>(known)));
  passed_on_ = size_;
}

void ScriptReplay::RunAgain() {
  session_.reset();
  run_.reset();
  out_.RunAgain();
  err_.RunAgain();
  options_.screenshots_skipped = screenshots_furthest_;
  screenshots_ = 0;
  reading_ = std::make_unique<TextViewSource>(script_);
  run_ = std::make_unique<ScriptRun>(*reading_, out_, err_, options_);
  next_ = TimePoint{};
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

void ScriptReplay::Play() {
  // Played again from its end, a recording starts over.
  if (ScriptEnded() && !too_long_) Seek(TimePoint{});
  time_.SetPlaying(true);
}

void ScriptReplay::Pause() {
  time_.SetPlaying(false);
}

TimePoint ScriptReplay::ProgramNow() const {
  const Program* program = run_->CurrentProgram();
  return program != nullptr ? program->Timers.Now() : TimePoint{};
}

TimePoint ScriptReplay::At() const {
  return ScriptEnded() ? ProgramNow() : time_.Now();
}

void ScriptReplay::Seek(TimePoint at) {
  if (too_long_) return;
  at = std::max(at, TimePoint{});
  // Nothing has happened after the program's last move: up to it the run stands as it would
  // at `at`; before it, only running the script again from its start shows `at` exactly.
  if (at < ProgramNow()) RunAgain();
  time_.Set(at);
  // What the run left for its next turn is due now (a slice's rest among them).
  if (next_) next_ = std::min(*next_, at);
}

void ScriptReplay::Step(int ticks) {
  Pause();
  const auto catch_up = [this] {
    while (next_ && *next_ <= time_.Now() && !closed_)
      RunDue(time_.Now());
  };
  catch_up();
  for (; ticks > 0 && next_; --ticks) {
    Seek(*next_);
    catch_up();
  }
  for (; ticks < 0 && ProgramNow() > TimePoint{}; ++ticks) {
    // Just before the last moment the program moved, then where the program stands there.
    Seek(ProgramNow() - TimePoint(1));
    catch_up();
    time_.Set(ProgramNow());
  }
}

void ScriptReplay::RunDue(TimePoint now) {
  const int64_t printed_before = out_.Size();
  const int screenshots_before = screenshots_;
  const bool bounded = kept_ != nullptr;
  int lines = 0;
  next_ = run_->RunUntil(now, [&] {
    return ++lines <= kMostLinesInATurn && out_.Size() - printed_before < kMostPrintedInATurn &&
           screenshots_ == screenshots_before && !(bounded && out_.Size() > kMostReplayOutput);
  });
  if (bounded && out_.Size() > kMostReplayOutput) {
    run_->Stop("the replay printed more than " + std::to_string(kMostReplayOutput >> 20) +
               " MiB, the most it keeps; quadrop-sim prints all of it");
    next_.reset();
  }
  if (out_.Size() != printed_before) out_.Flush();
  if (!session_ && run_->CurrentProgram() != nullptr) {
    session_ = std::make_unique<Session>(real_, *run_->CurrentProgram(), time_);
    if (drawing_) session_->StartDrawing(*drawing_);
  }
  if (session_) session_->ShownProgramMoved();
  // At its end the replay stands at its last picture.
  if (!next_) {
    time_.Set(ProgramNow());
    time_.SetPlaying(false);
  }
}

TimePoint ScriptReplay::Turn() {
  const TimePoint now = time_.Now();
  if (!closed_ && next_ && now >= *next_) RunDue(now);
  const TimePoint real_now = real_.Now();
  if (Ended()) return real_.Start() + real_now + kIdleWake;
  TimePoint wake = real_now + kIdleWake;
  if (next_) wake = std::min(wake, time_.RealMomentOf(*next_).value_or(wake));
  if (session_) wake = std::min(wake, session_->Turn());
  return real_.Start() + std::max(wake, real_now);
}

bool ScriptReplay::Ended() const {
  // Once the script has ended its program's time stands still: the ticks it still has due are
  // moments already past, which no frame may wait for.
  return closed_ || (!next_ && !keep_open_);
}

}  // namespace quadrop
