#include <limits>
#include <vector>

#include "game_fixture.h"

namespace quadrop {
namespace {

// Chains are started by a lock: the test writes the locked board and calls the line check as
// the gravity step does right after a lock, then lets the timers run the chain.
class LineClearTest : public testing::GameFixture {
 protected:
  void StartAndSpawn() {
    StartGame({1, 1, 1, 1, 1, 1});  // nothing but O pieces, which always fit at the top here
    Wait(1000);
  }
  void Lock(int32_t piece_row) {
    form().Timer1.SetEnabled(false);
    game().PiecePhase = 0;
    game().PieceRow = piece_row;
    form().RedrawBoard(false);
    game().ChainLines = 0;
    form().CheckLines();
  }
  void RunChain() {
    ASSERT_TRUE(WaitFor([&] { return form().Timer1.Enabled(); }, 20000));
  }
};

TEST_F(LineClearTest, ChainScoring) {
  const struct {
    const char* what;
    std::vector<int> full_rows;
    int32_t level, lines_to_level;
    int32_t score_gain, lines_gain, level_after, lines_to_level_after;
    uint32_t gravity_after;
  } cases[] = {
      {"one row at level 1", {18}, 1, 10, 101, 1, 1, 9, 1000},
      {"four rows at level 3, rising once", {15, 16, 17, 18}, 3, 2, 3 * 1501, 4, 4, 8, 575},
      {"two rows at level 2", {17, 18}, 2, 10, 2 * 301, 2, 2, 8, 1000},
      {"three rows rising to level 11", {16, 17, 18}, 10, 1, 10 * 801, 3, 11, 8, 150},
  };
  for (const auto& c : cases) {
    Restart();
    StartAndSpawn();
    game().Level = c.level;
    game().LinesToLevel = c.lines_to_level;
    for (int r : c.full_rows)
      SetRow(r, "1234567123");
    const int32_t score = game().Score;
    Lock(17);
    RunChain();
    EXPECT_EQ(game().Score - score, c.score_gain) << c.what;
    EXPECT_EQ(game().Lines, c.lines_gain) << c.what;
    EXPECT_EQ(game().Level, c.level_after) << c.what;
    EXPECT_EQ(game().LinesToLevel, c.lines_to_level_after) << c.what;
    // The interval changes only when the level rises.
    EXPECT_EQ(form().Timer1.Interval(), c.gravity_after) << c.what;
    for (int r = 13; r <= kWellRows; ++r)
      EXPECT_EQ(Row(r), "..........") << c.what;
  }
}

TEST_F(LineClearTest, RowsAreRemovedTopmostFirstAndOnlyRowsAboveMove) {
  StartAndSpawn();
  SetRow(14, "1.........");
  SetRow(15, "2222222222");
  SetRow(16, "3.3.3.3.3.");
  SetRow(17, "4444444444");
  Lock(17);
  EXPECT_EQ(game().ClearRow, 15);
  ASSERT_TRUE(WaitFor([&] { return game().ClearRow == 17; }));
  // After the first collapse row 14 has moved to 15; row 16 and 17 stay.
  EXPECT_EQ(Row(15), "1.........");
  EXPECT_EQ(Row(16), "3.3.3.3.3.");
  EXPECT_EQ(Row(17), "4444444444");
  RunChain();
  EXPECT_EQ(Row(16), "1.........");
  EXPECT_EQ(Row(17), "3.3.3.3.3.");
  EXPECT_EQ(game().Lines, 2);
}

TEST_F(LineClearTest, FullTopRowIsEmptiedAndNothingMoves) {
  StartAndSpawn();
  SetRow(1, "5555555555");
  SetRow(18, "6.........");
  Lock(10);
  ASSERT_EQ(game().ClearRow, 1);
  ASSERT_TRUE(WaitFor([&] { return !form().Timer5.Enabled() && !form().Timer4.Enabled(); }));
  EXPECT_EQ(Row(18), "6.........");
  EXPECT_EQ(game().Lines, 1);
}

TEST_F(LineClearTest, FlashThenFadeTiming) {
  StartAndSpawn();
  SetRow(18, "7777777777");
  Lock(17);
  const int64_t start = Now();
  // Flash: the n-th tick of 30 ms turns cube n into the empty-cell look at alpha 1000.
  Wait(30);
  EXPECT_EQ(Value("BoardCubes[1,18].Diffuse"), "0.8,0.8,0.8,1000");
  EXPECT_EQ(Value("BoardCubes[2,18].Emission"), "0,0.6,0,1");
  Wait(270);
  EXPECT_EQ(Value("BoardCubes[10,18].Blending"), "transparency");
  EXPECT_TRUE(form().Timer4.Enabled());  // the idle eleventh tick is still to come
  Wait(30);
  EXPECT_TRUE(form().Timer5.Enabled());
  EXPECT_EQ(game().ChainLines, 1);
  // Fade: ten ticks of 75 ms down to -0.1, then the collapse.
  const std::vector<std::string> alphas = {"0.8", "0.7", "0.6", "0.5", "0.4",
                                           "0.3", "0.2", "0.1", "0",   "-0.1"};
  for (size_t k = 0; k < alphas.size(); ++k) {
    Wait(75);
    if (k + 1 < alphas.size()) {
      EXPECT_EQ(Value("BoardCubes[5,18].Diffuse"), "0.8,0.8,0.8," + alphas[k]);
    }
  }
  EXPECT_EQ(Now() - start, 1080);
  EXPECT_EQ(Row(18), "..........");
  EXPECT_TRUE(form().Timer1.Enabled());
}

TEST_F(LineClearTest, PauseDuringTheFlashLetsTheChainFinishWithoutASpawn) {
  StartAndSpawn();
  SetRow(18, "1111111111");
  Lock(16);
  Wait(60);
  ASSERT_TRUE(program().Click(Clickable::Pause));
  Wait(1100);
  EXPECT_EQ(game().Score, 116);     // scored with the locked piece's row
  EXPECT_EQ(game().PiecePhase, 0);  // the next piece waits for the resume
  EXPECT_TRUE(form().Timer1.Enabled());
  ASSERT_TRUE(program().Click(Clickable::Pause));
  EXPECT_EQ(game().PiecePhase, 1);
  EXPECT_EQ(game().PieceRow, 1);
}

TEST_F(LineClearTest, ScoreSaturatesInsteadOfOverflowing) {
  StartAndSpawn();
  game().Score = std::numeric_limits<int32_t>::max() - 50;
  game().Level = 1'000'000;
  for (int r = 15; r <= 18; ++r)
    SetRow(r, "1111111111");
  Lock(17);
  RunChain();
  EXPECT_EQ(game().Score, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Value("Label8.Caption"), "2147483647");
}

}  // namespace
}  // namespace quadrop
