#pragma once

#include <array>
#include <string_view>

#include "core/platform.h"
#include "core/random_source.h"
#include "core/timer.h"
#include "game/form1.h"
#include "game/game_state.h"

namespace quadrop {

inline constexpr std::string_view kApplicationTitle = "Quadrop beta 1";

// What a recording prints of the game at its end, by the names `print` knows, for its replay to
// be checked against.
inline constexpr std::array<std::string_view, 12> kRecordedValues{
    "Time",     "GameRunning", "Paused",        "Score",    "Lines",    "Level",
    "NextType", "PieceType",   "PieceRotation", "PieceCol", "PieceRow", "Board"};

// One run of the program: the program-wide game variables and the main window with everything it
// owns. Creating it is the program entry: the window is created and its creation handler runs.
// The game window and the simulator drive it the same way: deliver due ticks, pass on clicks and
// close requests, and stop once it has ended.
class Program {
 public:
  explicit Program(const Platform& platform);

  // Delivers the one tick that is due first at or before `now`; false when none is due.
  bool DeliverNextTick(TimePoint now);
  std::optional<TimePoint> NextTickDue() const { return Timers.NextDue(); }

  // A click on a control. Returns false when it did nothing (hidden control, question open, ended).
  bool Click(Clickable target);
  // The window's close button.
  void RequestClose();
  // Answers the open close question; false when none is open.
  bool AnswerQuestion(QuestionAnswer answer);

  bool Ended() const { return Form1.Terminated(); }

  GameState Game;
  TimerFacility Timers;
  RandomSource Random;
  TForm1 Form1;
};

// Runs a program on a virtual clock up to `target`, delivering every tick on the way one at a
// time at its own instant.
void AdvanceVirtualTime(Program& program, VirtualClock& clock, TimePoint target);

}  // namespace quadrop
