#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "script/script_run.h"
#include "script/script_text.h"
#include "shell/real_time_run.h"
#include "shell/replay_clock.h"
#include "shell/session.h"

namespace quadrop {

// The most the page's replay keeps of what its script prints, in bytes: 16 MiB.
inline constexpr int64_t kMostReplayOutput = 16 * 1024 * 1024;

// A script played in real time, turned by a shell's loop as a game is: each turn runs what the
// script has due by now, and a session shows the script's program meanwhile. The script holds
// the keys, clicks and answers; the shell's own input reaches nothing but the close request,
// which ends the showing.
//
// It is watched as a recording is: paused, played faster or slower, sought to any moment and
// stepped. A moment is reached exactly, by running the script to it: forwards from where it is,
// backwards from its start again. What it prints and the screenshots it takes are each handed on
// once, the first time the script comes to them, so that however it was watched the output is
// what the simulator prints.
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
  // The window's: plays `script`, writing what it prints to `out` and its error to `err` as they
  // come, with the seed, the screenshot writer and the output folder of `options`. `out` and `err`
  // must outlive the replay.
  ScriptReplay(const Clock& clock, std::string script, TextSink& out, TextSink& err,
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
  // The script holds these itself; a shell maps its own keys onto the watching below.
  void Key(const WindowKeyPress&, bool, bool, bool, bool) override {}
  void Pointer(PointerAction, int, int) override {}
  void FocusLost() override {}
  bool PadRead(int, const PadReading&) override { return false; }

  // Runs what is due, presents what changed, and says when to wake next, on `clock`. The script's
  // time starts at the replay's creation.
  TimePoint Turn() override;
  // The replay is over: a close request came, or the script ran to its end or to an error and
  // the replay is not kept open at its end (KeepOpenAtTheEnd).
  bool Ended() const override;
  RunStatistics* Statistics() const override { return nullptr; }

  // --- Watching ---
  void Play();
  void Pause();
  bool Playing() const { return time_.Playing(); }
  // One of kReplaySpeedsInQuarters.
  void SetSpeed(int quarters) { time_.SetSpeed(quarters); }
  int SpeedInQuarters() const { return time_.SpeedInQuarters(); }
  // Goes to the script's time `at` (not before 0), showing exactly what the script shows there;
  // playing or paused as it was. The next turns run the script to it.
  void Seek(TimePoint at);
  // Pauses and goes `ticks` moments of the game forwards (a tick or a command of the script) or
  // backwards.
  void Step(int ticks);
  // Where the replay is, in the script's time; it stands at the end once the script has ended.
  TimePoint At() const;
  // The script has run to its end or to an error (it may still be sought back).
  bool ScriptEnded() const { return !next_; }
  // The program shows the replay's moment: the script has nothing left due by now (after a seek,
  // once the turns have run it there).
  bool CaughtUp() const { return !next_ || *next_ > time_.Now(); }
  // From now on the end of the script leaves the replay paused at its last picture until it is
  // sought back or closed, rather than ending it.
  void KeepOpenAtTheEnd() { keep_open_ = true; }

  // What the page's script printed so far, as the simulator prints it; the error that ended it,
  // if any. Empty where they are written as they come.
  std::string Output() const { return kept_ ? kept_->Out.Text() : std::string(); }
  std::string Errors() const { return kept_ ? kept_->Err.Text() : std::string(); }
  // The simulator's exit status: 0, or 2 after an error (also when a close request ended it).
  int Status() const { return too_long_ ? 2 : run_->Status(); }
  // Null until the script's first command other than `seed`.
  const Program* ShownProgram() const { return session_ ? &session_->ShownProgram() : nullptr; }

 private:
  // The clock counted from the replay's start, which is the program's time 0 at 1×.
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

  // What the page's replay keeps of what its script prints.
  struct Kept {
    Printed Out;
    StringSink Err;
  };

  // Passes on only what goes past all that was passed on before: a run of the script again from
  // its start prints what the first one printed, which was handed on then.
  class Furthest final : public TextSink {
   public:
    explicit Furthest(TextSink& to) : to_(to) {}
    // What this run of the script printed.
    int64_t Size() const { return size_; }
    void RunAgain() { size_ = 0; }
    void Write(std::string_view text) override;
    void Flush() override { to_.Flush(); }

   private:
    TextSink& to_;
    int64_t size_ = 0;
    int64_t passed_on_ = 0;
  };

  // `kept` when the replay keeps its output, else `out` and `err`.
  ScriptReplay(const Clock& clock, std::string script, std::unique_ptr<Kept> kept, TextSink* out,
               TextSink* err, ScriptOptions options);
  // Runs the script from its start again, its time at 0.
  void RunAgain();
  // Runs what the script has due by its time `now`, a turn's share of it.
  void RunDue(TimePoint now);
  // The moment the program shown last moved to (a tick, a wait's end); 0 before it starts.
  TimePoint ProgramNow() const;

  SinceStart real_;
  ReplayClock time_;
  std::string script_;
  bool too_long_ = false;       // the page's script, refused whole
  std::unique_ptr<Kept> kept_;  // the page's
  Furthest out_;
  Furthest err_;
  ScriptOptions options_;
  int screenshots_ = 0;           // taken in this run of the script
  int screenshots_furthest_ = 0;  // taken in any run
  // The script, read where it lies (the page's may be megabytes), from its start again after a
  // seek back.
  std::unique_ptr<TextViewSource> reading_;
  std::unique_ptr<ScriptRun> run_;
  std::optional<TimePoint> next_;  // when the script next has something to do
  std::optional<SessionDrawing> drawing_;
  std::unique_ptr<Session> session_;  // once the program is started
  bool closed_ = false;
  bool keep_open_ = false;
};

}  // namespace quadrop
