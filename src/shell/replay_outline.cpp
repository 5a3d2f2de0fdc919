#include "shell/replay_outline.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "script/script_run.h"

namespace quadrop {
namespace {

// What the timeline's marks follow of the game.
struct Looked {
  int32_t Lines = 0;
  int32_t Level = 0;
  bool PlayerPaused = false;
  bool Running = false;
};

Looked LookAt(const Program& program) {
  const GameState& game = program.Game;
  // The game's end pauses it too, which is no pause of the player's.
  return {game.Lines, game.Level, game.Paused && game.GameRunning, game.GameRunning};
}

// Sees the program before each tick and at each wait's end: what changed since the last look was
// done by the tick or the commands of the moment looked at last.
class Watch final : public ScriptPace {
 public:
  explicit Watch(ReplayOutline& outline) : outline_(outline) {}

  void Until(Program& program, TimePoint at) override {
    Look(program);
    last_ = at;
  }

  void Look(const Program& program) {
    const Looked now = LookAt(program);
    if (now.Lines > seen_.Lines && now.Running) Mark(ReplayMarkKind::RowsCleared);
    if (now.Level > seen_.Level && seen_.Level > 0) Mark(ReplayMarkKind::LevelRose);
    if (now.PlayerPaused && !seen_.PlayerPaused) Mark(ReplayMarkKind::Paused);
    if (!now.Running && seen_.Running) Mark(ReplayMarkKind::GameOver);
    seen_ = now;
  }

 private:
  void Mark(ReplayMarkKind kind) {
    if (outline_.Marks.size() < kMostReplayMarks) outline_.Marks.push_back({last_, kind});
  }

  ReplayOutline& outline_;
  Looked seen_;
  TimePoint last_{};
};

// A moment in milliseconds, its fraction to the nanosecond where it has one: "8420", "10.5".
std::string Milliseconds(TimePoint at) {
  constexpr int64_t kPerMs = 1'000'000;
  const int64_t ns = std::max<int64_t>(at.count(), 0);
  std::string text = std::to_string(ns / kPerMs);
  if (const int64_t fraction = ns % kPerMs; fraction != 0) {
    std::string digits = std::to_string(kPerMs + fraction).substr(1);
    digits.erase(digits.find_last_not_of('0') + 1);
    text += "." + digits;
  }
  return text;
}

const char* KindName(ReplayMarkKind kind) {
  switch (kind) {
    case ReplayMarkKind::RowsCleared:
      return "rows";
    case ReplayMarkKind::LevelRose:
      return "level";
    case ReplayMarkKind::Paused:
      return "pause";
    case ReplayMarkKind::GameOver:
      return "end";
  }
  return "";
}

// Takes what is printed and keeps none of it.
class Discard final : public TextSink {
 public:
  void Write(std::string_view) override {}
};

}  // namespace

ReplayOutline OutlineReplay(std::string_view script, ScriptOptions options) {
  ReplayOutline outline;
  Watch watch(outline);
  options.pace = &watch;
  options.caller_continues_waits = false;
  options.screenshots_skipped = kMostScreenshots;
  TextViewSource reading(script);
  Discard out, err;
  ScriptRun run(reading, out, err, options);
  run.RunUntil(TimePoint::max());
  if (const Program* program = run.CurrentProgram()) {
    watch.Until(*run.CurrentProgram(), program->Timers.Now());
    outline.Length = program->Timers.Now();
  }
  outline.Stopped = run.Status() != 0;
  return outline;
}

std::string ReplayOutlineJson(const ReplayOutline& outline) {
  std::string json = "{\"length\":" + Milliseconds(outline.Length) +
                     ",\"stopped\":" + (outline.Stopped ? "true" : "false") + ",\"marks\":[";
  for (size_t i = 0; i < outline.Marks.size(); ++i) {
    const ReplayMark& mark = outline.Marks[i];
    if (i > 0) json += ",";
    json += "[" + Milliseconds(mark.At) + ",\"" + KindName(mark.Kind) + "\"]";
  }
  return json + "]}";
}

}  // namespace quadrop
