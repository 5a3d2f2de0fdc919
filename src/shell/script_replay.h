#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/clock.h"
#include "script/script_run.h"
#include "script/script_text.h"
#include "shell/real_time_run.h"
#include "shell/session.h"

namespace quadrop {

// The most the page's replay keeps of what its script prints, in bytes: 16 MiB.
inline constexpr int64_t kMostReplayOutput = 16 * 1024 * 1024;

// A script played in real time, turned by a shell's loop as a game is: each turn runs what the
// script has due by now, and a session shows the script's program meanwhile. The script holds
// the keys, clicks and answers; the shell's own input reaches nothing but the close request,
// which ends the showing.
//
// A script is someone else's: a turn does a bounded share of its work (a thousand lines or names,
// about 16 KiB printed, one screenshot; the rest is due at once), so that the shell hears its
// window, and its close button, in between.
class ScriptReplay final : public RealTimeRun {
 public:
  // The page's: plays `script`, seeded with `seed` unless the script says `seed`, and keeps what
  // it prints (Output(), Errors()). A script longer than kLongestScript is refused whole, and
  // past kMostReplayOutput printed the replay ends with an error saying so. The page has no
  // folder to write into: a screenshot ends the script with that error.
  ScriptReplay(const Clock& clock, std::string script, uint32_t seed);
  // The window's: plays `script` as it is read, writing what it prints to `out` and its error to
  // `err` as they come, with the seed, the screenshot writer and the output folder of `options`.
  // `script`, `out` and `err` must outlive the replay.
  ScriptReplay(const Clock& clock, ScriptSource& script, TextSink& out, TextSink& err,
               ScriptOptions options);
  ~ScriptReplay();
  ScriptReplay(const ScriptReplay&) = delete;
  ScriptReplay& operator=(const ScriptReplay&) = delete;

  // As Session's: the drawing is kept for a program the script has not started yet.
  void StartDrawing(const SessionDrawing& drawing);
  void StopDrawing();
  void Exposed() override;
  void SomethingHappened() override;
  void CloseRequested() override;
  // The script holds these itself.
  void Key(const WindowKeyPress&, bool, bool, bool, bool) override {}
  void Pointer(PointerAction, int, int) override {}
  void FocusLost() override {}
  bool PadRead(int, const PadReading&) override { return false; }

  // Runs what is due, presents what changed, and says when to wake next, on `clock`. The script's
  // time starts at the replay's creation.
  TimePoint Turn() override;
  // The script has run to its end, or to an error, or a close request came.
  bool Ended() const override;
  RunStatistics* Statistics() const override { return nullptr; }

  // What the page's script printed so far, as the simulator prints it; the error that ended it,
  // if any. Empty where they are written as they come.
  std::string Output() const { return kept_ ? kept_->Out.Text() : std::string(); }
  std::string Errors() const { return kept_ ? kept_->Err.Text() : std::string(); }
  // The simulator's exit status: 0, or 2 after an error (also when a close request ended it).
  int Status() const { return kept_ && kept_->TooLong ? 2 : run_.Status(); }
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

  // What the page's script prints, kept in one block that grows once to the most a replay keeps:
  // a string that doubled its buffer would copy megabytes within a turn of the page.
  class Printed final : public TextSink {
   public:
    const std::string& Text() const { return text_; }
    void Write(std::string_view text) override;

   private:
    void Reserve(size_t more);
    std::string text_;
  };

  // What the page's replay holds: the script, read where it lies (a copy would be megabytes), and
  // what it prints.
  struct Kept {
    explicit Kept(std::string script);
    bool TooLong;
    StringSource Script;
    Printed Out;
    StringSink Err;
  };

  // Passes what is printed on, counting it.
  class Counted final : public TextSink {
   public:
    explicit Counted(TextSink& to) : to_(to) {}
    int64_t Size() const { return size_; }
    void Write(std::string_view text) override;
    void Flush() override { to_.Flush(); }

   private:
    TextSink& to_;
    int64_t size_ = 0;
  };

  // `kept` when the replay keeps its script and output, else `script`, `out` and `err`.
  ScriptReplay(const Clock& clock, std::unique_ptr<Kept> kept, ScriptSource* script, TextSink* out,
               TextSink* err, ScriptOptions options);

  SinceStart clock_;
  std::unique_ptr<Kept> kept_;  // the page's
  Counted out_;
  TextSink& err_;
  ScriptOptions options_;
  ScriptRun run_;
  int screenshots_ = 0;            // taken so far
  std::optional<TimePoint> next_;  // when the script next has something to do
  std::optional<SessionDrawing> drawing_;
  std::unique_ptr<Session> session_;  // once the program is started
  bool closed_ = false;
};

}  // namespace quadrop
