#include "game/piece_shapes.h"
#include "game_fixture.h"

namespace quadrop {
namespace {

class GravityTest : public testing::GameFixture {
 protected:
  // The draws that choose `type` in its first rotation: the type less one, then for every type
  // but the O the rotation.
  void QueuePiece(int32_t type) {
    program().Random.Queue({type - 1});
    if (RotationCount(type) > 1) program().Random.Queue({0});
  }
};

TEST_F(GravityTest, StepDoesNothingWithoutAGameOrWhilePaused) {
  form().Timer1Timer();  // before any game
  EXPECT_EQ(game().PiecePhase, 0);
  EXPECT_EQ(game().PieceType, 0);
  StartGame({1});
  Wait(1000);
  ASSERT_TRUE(program().Click(Clickable::Pause));
  const GameState before = game();
  form().Timer1Timer();
  EXPECT_EQ(game().PieceRow, before.PieceRow);
  EXPECT_EQ(game().Board, before.Board);
}

TEST_F(GravityTest, SpawnPaintsThePreviewAndTheFallingPiece) {
  StartGame({2, 0, 1});  // T rotation 1 first, then an O next
  Wait(1000);
  EXPECT_EQ(game().PieceType, 3);
  EXPECT_EQ(game().PieceCol, 5);
  EXPECT_EQ(game().PieceRow, 1);
  EXPECT_EQ(game().NextType, 2);
  // The O's mask row 1 is the preview's bottom row.
  EXPECT_EQ(Value("PreviewCubes[2,1].Emission"), "0,0.52,0.52,1");
  EXPECT_EQ(Value("PreviewCubes[2,4].Visible"), "false");
  // The T's top cell (2,1) lies on board column 7, row 1: block cube [6,1], yellow.
  EXPECT_EQ(Value("BoardCubes[6,1].Diffuse"), "1,1,0.8,1");
  EXPECT_EQ(Value("BoardCubes[6,1].Blending"), "opaque");
}

TEST_F(GravityTest, LockPointsAreThePieceRow) {
  const struct {
    std::initializer_list<int32_t> draws;
    int32_t points;
  } cases[] = {{{1}, 17}, {{0, 0}, 15}, {{0, 1}, 17}, {{2, 2}, 16}};  // O, upright I, flat I, T
  for (const auto& c : cases) {
    Restart();
    StartGame(c.draws);
    ASSERT_TRUE(WaitFor([&] { return game().Score > 0; }, 30000));
    EXPECT_EQ(game().Score, c.points);
  }
}

// Each type dropped into an empty well in its first rotation, with another type next: the cells
// it leaves hold its own code, and nothing else changes.
TEST_F(GravityTest, ALockedPieceLeavesItsOwnCodeWhereItLanded) {
  const struct {
    int32_t type;
    std::initializer_list<std::string> bottom;
  } cases[] = {
      {1, {".....1....", ".....1....", ".....1....", ".....1...."}},
      {2, {".....22...", ".....22..."}},
      {3, {".....3....", "....333..."}},
      {4, {"....4.....", "....444..."}},
      {5, {"......5...", "....555..."}},
      {6, {".....66...", "....66...."}},
      {7, {"....77....", ".....77..."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Restart();
    const int32_t next = c.type % kPieceTypes + 1;
    QueuePiece(c.type);
    QueuePiece(next);
    StartGame();
    ASSERT_TRUE(WaitFor([&] { return game().Score > 0; }, 30000));
    ASSERT_EQ(game().PieceType, next);  // the next piece came in at once, not yet in the well
    EXPECT_EQ(Well(), WellWithBottom(c.bottom));
  }
}

// An upright I completes two rows: they go, and the two cells of the I above them come down.
TEST_F(GravityTest, ALockThatCompletesRowsLeavesWhatWasAboveThem) {
  StartGame({0, 0, 2, 0});  // an upright I, then a T
  SetRow(17, "12345.7123");
  SetRow(18, "76543.2176");
  ASSERT_TRUE(WaitFor([&] { return game().Lines == 2; }, 40000));
  EXPECT_EQ(Well(), WellWithBottom({".....1....", ".....1...."}));
  EXPECT_EQ(game().Score, 15 + 301);
}

TEST_F(GravityTest, SoftDropLeavesTheGravityScheduleAlone) {
  StartGame({1});
  Wait(1000);  // spawned at 7070; gravity next at 8070
  Wait(400);
  const auto due = form().Timer1.Due();
  Tap(VK_DOWN);
  EXPECT_EQ(game().PieceRow, 2);
  EXPECT_EQ(form().Timer1.Due(), due);
  WaitUntil(8070);
  EXPECT_EQ(game().PieceRow, 3);
}

TEST_F(GravityTest, GameOverAfterALockWithoutARow) {
  StartGame({1, 1});        // O, then an O again
  SetRow(3, "......1...");  // the first O stops at once, right under the spawn place
  Wait(1000);
  Wait(1000);  // cannot fall: locks, and the next O cannot spawn
  EXPECT_FALSE(game().GameRunning);
  EXPECT_TRUE(game().Paused);
  EXPECT_TRUE(form().Timer9.Enabled());
  EXPECT_TRUE(form().Timer1.Enabled());  // the line check switched it on again
  EXPECT_EQ(game().Score, 1);
  // The lock step's final repaint shows the piece that did not fit, over the locked blocks.
  EXPECT_EQ(Value("BoardCubes[6,1].Diffuse"), "1,1,0.8,1");
  EXPECT_EQ(Value("BoardCubes[7,2].Diffuse"), "1,1,0.8,1");
  // The preview shows a full block of plain grey cubes.
  EXPECT_EQ(Value("PreviewCubes[1,1].Emission"), "0,0,0,1");
  EXPECT_EQ(Value("PreviewCubes[4,4].Visible"), "true");
  EXPECT_EQ(Value("PreviewCubes[4,4].Blending"), "opaque");
}

TEST_F(GravityTest, GameOverAtTheEndOfALineClearChain) {
  StartGame({1, 0, 1});     // O, then a flat I next
  SetRow(1, ".......1..");  // moves to row 2 with the collapse, in the I's way
  SetRow(18, "11111..111");
  ASSERT_TRUE(WaitFor([&] { return !game().GameRunning; }, 40000));
  EXPECT_EQ(game().Lines, 1);
  EXPECT_EQ(game().Score, 17 + 101);  // lock points, then the chain with the spawn's row 1
  EXPECT_EQ(Value("Label8.Caption"), "118");
  EXPECT_TRUE(form().Timer1.Enabled());
  // The piece that did not fit is not drawn: only the block it hit shows in row 2.
  EXPECT_EQ(Value("BoardCubes[5,2].Visible"), "false");
  EXPECT_EQ(Value("BoardCubes[8,2].Emission"), "1,0,0,1");
}

TEST_F(GravityTest, FirstPieceOfTheNextGameReplacesTheOldPieceVariables) {
  ASSERT_NO_FATAL_FAILURE(ForceGameOver());  // the O is left at the spawn place
  StartGame({0, 1});
  EXPECT_EQ(game().PieceType, 2);  // still the old piece until the first step
  Wait(1000);
  EXPECT_EQ(game().PieceType, 1);
  EXPECT_EQ(game().PieceRotation, 2);
}

}  // namespace
}  // namespace quadrop
