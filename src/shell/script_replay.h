#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/clock.h"
#include "script/script_run.h"
#include "script/script_text.h"
#include "shell/session.h"

namespace quadrop {

// The most a replay keeps of what its script prints, in bytes: 16 MiB.
inline constexpr int64_t kMostReplayOutput = 16 * 1024 * 1024;

// A script played in real time by a shell that may not block (the page): each turn runs what the
// script has due by now, and a session shows the script's program meanwhile. The script holds
// the keys, clicks and answers; the shell's own input reaches nothing but the close request,
// which ends the showing. Screenshots need a folder to write into, which the page has not: a
// script that asks for one ends with that error.
//
// A script is someone else's: one longer than kLongestScript is refused whole, a turn does a
// bounded share of its work (the rest is due at once), and what it prints is kept up to
// kMostReplayOutput, past which the replay ends with an error saying so.
class ScriptReplay {
 public:
  // Starts the script's time now on `clock`; seeded with `seed` unless the script says `seed`.
  ScriptReplay(const Clock& clock, std::string script, uint32_t seed);
  ~ScriptReplay();
  ScriptReplay(const ScriptReplay&) = delete;
  ScriptReplay& operator=(const ScriptReplay&) = delete;

  // As Session's: the drawing is kept for a program the script has not started yet.
  void StartDrawing(const SessionDrawing& drawing);
  void StopDrawing();
  void Exposed();
  void SomethingHappened();
  void CloseRequested();

  // Runs what is due, presents what changed, and says when to wake next, on `clock`.
  TimePoint Turn();
  // The script has run to its end, or to an error, or a close request came.
  bool Ended() const;

  // What the script printed so far, as the simulator prints it; the error that ended it, if any.
  std::string Output() const { return printed_.Text(); }
  std::string Errors() const { return err_.Text(); }
  int Status() const { return too_long_ ? 2 : run_.Status(); }
  // Null until the script's first command other than `seed`.
  const Program* ShownProgram() const { return session_ ? &session_->ShownProgram() : nullptr; }

 private:
  // The clock counted from the replay's start, which is the program's time 0.
  class SinceStart final : public Clock {
   public:
    explicit SinceStart(const Clock& clock) : clock_(clock), start_(clock.Now()) {}
    TimePoint Now() const override { return clock_.Now() - start_; }
    TimePoint Start() const { return start_; }

   private:
    const Clock& clock_;
    TimePoint start_;
  };

  SinceStart clock_;
  bool too_long_;
  // The script, read where it lies: a copy would be megabytes.
  StringSource script_;
  // What the script prints, kept in one block that grows once to the most a replay keeps: a
  // string that doubled its buffer would copy megabytes within a turn of the page.
  class Printed final : public TextSink {
   public:
    const std::string& Text() const { return text_; }
    int64_t Size() const { return static_cast<int64_t>(text_.size()); }
    void Write(std::string_view text) override;

   private:
    void Reserve(size_t more);
    std::string text_;
  };

  Printed printed_;
  StringSink err_;
  ScriptOptions options_;
  ScriptRun run_;
  std::optional<TimePoint> next_;  // when the script next has something to do
  std::optional<SessionDrawing> drawing_;
  std::unique_ptr<Session> session_;  // once the program is started
  bool closed_ = false;
};

}  // namespace quadrop
