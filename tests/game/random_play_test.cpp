// Many games of random keys, clicks, focus changes and closes on the virtual clock, with the
// game's invariants checked after every tick and every event.
#include <cmath>
#include <cstdlib>
#include <string>

#include <glm/geometric.hpp>

#include "game_fixture.h"
#include "sim/random_player.h"

namespace quadrop {
namespace {

// Multiples of 10 in this range are exact in a float, so the remainder can be compared with 0.
// Both -180 and 180 pass; a NaN fails.
bool IsStepAngle(float a) {
  return a >= -180.0f && a <= 180.0f && std::fmod(a, 10.0f) == 0.0f;
}

// Repeated turns leave rounding errors in the vectors, hence the tolerance on both lengths and on
// the dot product.
bool UnitAndPerpendicular(const SceneObject& o) {
  return std::abs(glm::length(o.Direction()) - 1.0f) < 1e-4f &&
         std::abs(glm::length(o.Up()) - 1.0f) < 1e-4f &&
         std::abs(glm::dot(o.Direction(), o.Up())) < 1e-4f;
}

// Returns an empty string when every invariant holds, else what broke.
std::string BrokenInvariant(const Program& program) {
  const GameState& g = program.Game;
  const TForm1& f = program.Form1;
  const bool played = g.Level >= 1;  // the board is walled from the first START on
  for (int r = 1; r <= kBoardRows && played; ++r) {
    if (g.Board[1][r] != kWall || g.Board[kBoardColumns][r] != kWall) return "wall changed";
  }
  for (int c = 1; c <= kBoardColumns && played; ++c) {
    if (g.Board[c][kBoardRows] != kWall) return "floor changed";
  }
  for (int c = 2; c <= 1 + kWellColumns; ++c) {
    for (int r = 1; r <= kWellRows; ++r) {
      if (g.Board[c][r] < 0 || g.Board[c][r] > 7) return "bad cell code";
    }
  }
  if (g.GameRunning && g.PiecePhase == 1) {
    if (g.PieceCol < 0 || g.PieceCol > 9) return "PieceCol out of range";
    if (g.PieceRow < 1 || g.PieceRow > 17) return "PieceRow out of range";
  }
  for (const SceneObject* pivot : {static_cast<const SceneObject*>(&f.GLDummyCube1),
                                   static_cast<const SceneObject*>(&f.GLDummyCube2)}) {
    if (!IsStepAngle(pivot->PitchAngle()) || !IsStepAngle(pivot->RollAngle()) ||
        !IsStepAngle(pivot->TurnAngle())) {
      return "angle not a multiple of 10 in -180..180";
    }
    if (!UnitAndPerpendicular(*pivot)) return "pivot vectors degenerate";
  }
  if (!UnitAndPerpendicular(f.GLDummyCube3)) return "preview vectors degenerate";
  if (!program.Ended()) {
    if (!f.Timer2.Enabled() || !f.Timer8.Enabled()) return "poll or spin stopped";
  }
  // The intro stops its timer on reaching 607 and the exit counts on from 696, so the timer must
  // not be running at a frame in between.
  if (f.Timer10.Enabled() && !(g.SequenceFrame <= 606 || (g.SequenceFrame >= 696))) {
    return "sequence frame outside intro and exit";
  }
  if (g.SequenceFrame < 0 || g.SequenceFrame > 752) return "SequenceFrame out of range";
  if (f.Timer9.Enabled() && (g.GameRunning || g.FillRow < 1 || g.FillRow > 18)) {
    return "fill running in a game or out of rows";
  }
  // A target is ten times the draw minus 180, so draws 0 to 35 give -180 to 170. 180 would be the
  // same angle as -180.
  if (f.Timer7.Enabled() &&
      (g.WobbleTarget < -180 || g.WobbleTarget > 170 || g.WobbleTarget % 10 != 0)) {
    return "bad wobble target";
  }
  if ((f.Timer4.Enabled() || f.Timer5.Enabled()) && (g.ClearRow < 1 || g.ClearRow > 18)) {
    return "clearing a row outside the well";
  }
  if (g.GameRunning && f.Timer1.Enabled() && (f.Timer4.Enabled() || f.Timer5.Enabled())) {
    return "gravity running during a line-clear chain";
  }
  if (g.Score < 0 || g.Lines < 0 || g.PauseCount < 0 || g.WobbleTicks < 0) {
    return "negative counter";
  }
  if (g.Level >= 1 && (g.LinesToLevel < 1 || g.LinesToLevel > 10)) return "LinesToLevel";
  if (g.ChainLines < 0 || g.ChainLines > 8) return "ChainLines out of range";
  const uint32_t gravity = f.Timer1.Interval();
  if (gravity < 150 || gravity > 1000) return "gravity interval outside the table";
  return {};
}

class RandomPlayTest : public testing::GameFixture {
 protected:
  // Advances to `ms` one tick at a time, checking after each.
  void RunCheckedUntil(int64_t ms) {
    const auto target = std::chrono::milliseconds(ms);
    for (;;) {
      // Ticks due exactly at the target are still delivered. The clock moves to each due time
      // before its tick runs, so the tick is handled at its own time and not at the target.
      const auto due = program().NextTickDue();
      if (program().Ended() || !due || *due > target) break;
      machine().Clock.Set(*due);
      program().DeliverNextTick(*due);
      ++events_;
      Check("tick");
    }
    machine().Clock.Set(target);
  }

  void Check(const char* after) {
    const std::string broken = BrokenInvariant(program());
    ASSERT_TRUE(broken.empty()) << broken << " after a " << after << " at " << Now()
                                << " ms of run " << run_;
  }

  int64_t events_ = 0;
  int run_ = 0;
  int64_t lines_ = 0, games_over_ = 0;
};

// The environment variable makes the run longer or shorter. Text that is not a number reads as 0:
// nothing is played, and the two coverage checks at the end of the test fail.
int64_t EventTarget() {
  if (const char* env = std::getenv("QUADROP_RANDOM_PLAY_EVENTS")) return std::atoll(env);
  return 2'000'000;
}

TEST_F(RandomPlayTest, InvariantsHoldThroughRandomPlay) {
  // The fixed seed repeats the same play, so the run number and time in a failure message can be
  // reached again.
  RandomPlayer player(20261217);
  const int64_t target = EventTarget();
  while (events_ < target) {
    Restart(player.NextSeed());
    ++run_;
    // Programs end through a close; give each one many games before that.
    const int64_t close_after = 60'000 + player.NextGapMs() * 200;
    // close_after for a gap of 50 ms is 60'000 + 50 * 200 = 70'000 ms. Once the clock is past it,
    // the last argument of Act turns true.
    while (!program().Ended() && events_ < target) {
      // A fatal assertion leaves only the function it stands in; this macro passes the failure on
      // and ends the test.
      ASSERT_NO_FATAL_FAILURE(RunCheckedUntil(Now() + player.NextGapMs()));
      if (program().Ended()) break;
      player.Act(program(), machine(), Now() > close_after);
      ++events_;
      ASSERT_NO_FATAL_FAILURE(Check("event"));
      lines_ = std::max<int64_t>(lines_, game().Lines);
      // Grows at each event that finds no game running and FillRow at 0 after a first Start, so
      // one finished game can count many times. The test only needs it above zero.
      if (game().Level > 0 && !game().GameRunning && game().FillRow == 0) ++games_over_;
    }
  }
  EXPECT_GE(events_, target);
  // What the run covered, in the test's XML output.
  RecordProperty("programs", run_);
  RecordProperty("events", std::to_string(events_));
  RecordProperty("most_lines_in_a_game", std::to_string(lines_));
  // Without these two checks, a player that got nowhere would pass with every invariant intact.
  EXPECT_GT(lines_, 0) << "no line was ever cleared: the run did not reach the chain";
  EXPECT_GT(games_over_, 0) << "no game ever ended";
}

}  // namespace
}  // namespace quadrop
