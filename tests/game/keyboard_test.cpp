#include <vector>

#include "game/piece_shapes.h"
#include "game_fixture.h"

namespace quadrop {
namespace {

class KeyboardTest : public testing::GameFixture {
 protected:
  // Starts a game with a T in the middle of an empty well and no gravity in the way.
  void StartWithT() {
    StartGame({2, 0});
    Wait(1000);
    form().Timer1.SetInterval(100000);
    Wait(200);  // let the repeat gate run out
  }

  // Holds `key` for `ms` and returns the times at which PieceCol or PieceRow changed.
  std::vector<int64_t> HoldAndWatch(int32_t key, int64_t ms) {
    std::vector<int64_t> moves;
    machine().Press(key);
    for (int64_t t = 0; t < ms; t += 10) {
      const auto col = game().PieceCol;
      const auto row = game().PieceRow;
      Wait(10);
      if (col != game().PieceCol || row != game().PieceRow) moves.push_back(Now());
    }
    machine().Release(key);
    return moves;
  }
};

TEST_F(KeyboardTest, HeldKeyActsAtOnceThenEvery100To110Ms) {
  StartWithT();
  const int64_t pressed = Now();
  const auto moves = HoldAndWatch(VK_RIGHT, 300);
  ASSERT_EQ(moves.size(), 3U);
  EXPECT_LE(moves[0] - pressed, 10);
  for (size_t k = 1; k < moves.size(); ++k) {
    EXPECT_GE(moves[k] - moves[k - 1], 100);
    EXPECT_LE(moves[k] - moves[k - 1], 110);
  }
}

TEST_F(KeyboardTest, ChangeOfKeyActsWithin10MsAndPriorityIsDownUpRightLeft) {
  StartWithT();
  machine().Press(VK_LEFT);
  machine().Press(VK_RIGHT);
  Wait(10);
  EXPECT_EQ(game().PieceCol, 6);  // Right beats Left
  EXPECT_EQ(game().LastKey, VK_RIGHT);
  machine().Press(VK_DOWN);
  Wait(10);
  EXPECT_EQ(game().PieceRow, 2);  // Down beats both, at the next poll
  EXPECT_EQ(game().PieceCol, 6);
  machine().Release(VK_DOWN);
  machine().Release(VK_RIGHT);
  Wait(10);
  EXPECT_EQ(game().PieceCol, 5);  // back to Left, at once
}

TEST_F(KeyboardTest, TapsActOnEveryPress) {
  StartWithT();
  for (int k = 0; k < 3; ++k)
    Tap(VK_LEFT);
  EXPECT_EQ(game().PieceCol, 2);
}

TEST_F(KeyboardTest, LeftWallStopsTheShiftWithoutARepaint) {
  StartWithT();
  machine().Press(VK_LEFT);
  Wait(2000);
  EXPECT_EQ(game().PieceCol, 1);  // the T's mask column 1 lies on board column 2
  form().BoardCubes[1][2]->Material.Emission.r = 0.25f;  // a repaint would undo this
  Wait(300);
  EXPECT_EQ(form().BoardCubes[1][2]->Material.Emission.r, 0.25f);
}

TEST_F(KeyboardTest, TurnCyclesAndIsRefusedWhereItWouldOverlap) {
  StartWithT();
  Tap(VK_UP);
  EXPECT_EQ(game().PieceRotation, 2);
  for (int k = 0; k < 3; ++k)
    Tap(VK_UP);
  EXPECT_EQ(game().PieceRotation, 1);
  // Rotation 2 needs mask cell (2,3): board column 7, row 3.
  SetRow(3, ".....1....");
  Tap(VK_UP);
  EXPECT_EQ(game().PieceRotation, 1);
  EXPECT_EQ(game().PieceMask[2][3], 0);
  EXPECT_EQ(game().PieceMask[1][2], 1);
}

struct TurnCase {
  int32_t type;
  int32_t rotation;
  int32_t turned;  // the rotation after Up
  bool repainted;
};

class TurnTest : public KeyboardTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, UpTurnsEveryTypeButTheO) {
  const TurnCase& c = GetParam();
  StartWithT();
  game().PieceType = c.type;
  game().PieceRotation = c.rotation;
  game().PieceRow = 5;
  BuildPieceMask(game(), static_cast<uint8_t>(c.type), static_cast<uint8_t>(c.rotation));
  form().BoardCubes[1][18]->Visible = true;  // an empty cell: a repaint hides it
  form().HandleKey(VK_UP);
  EXPECT_EQ(game().PieceRotation, c.turned);
  EXPECT_EQ(!form().BoardCubes[1][18]->Visible, c.repainted);
}

// Type 0 is the piece before the first piece of the first game: no rotation to cycle, an empty
// mask that fits, and a repaint.
INSTANTIATE_TEST_SUITE_P(EveryType, TurnTest,
                         ::testing::Values(TurnCase{0, 0, 0, true}, TurnCase{1, 1, 2, true},
                                           TurnCase{1, 2, 1, true}, TurnCase{2, 1, 1, false},
                                           TurnCase{3, 4, 1, true}, TurnCase{4, 1, 2, true},
                                           TurnCase{5, 3, 4, true}, TurnCase{6, 2, 1, true},
                                           TurnCase{7, 1, 2, true}));

TEST_F(KeyboardTest, TheODoesNotTurn) {
  StartGame({1});
  Wait(1000);
  const auto mask = game().PieceMask;
  Tap(VK_UP);
  EXPECT_EQ(game().PieceMask, mask);
  EXPECT_EQ(game().PieceRotation, 1);
}

TEST_F(KeyboardTest, UprightIInColumn11CannotTurnFlat) {
  StartGame({0, 0});
  Wait(1000);
  machine().Press(VK_RIGHT);
  Wait(1000);
  machine().Release(VK_RIGHT);
  ASSERT_EQ(game().PieceCol, 9);
  Wait(20);
  Tap(VK_UP);
  EXPECT_EQ(game().PieceRotation, 1);
}

TEST_F(KeyboardTest, KeysDoNothingWhilePausedOrDuringAChain) {
  StartWithT();
  ASSERT_TRUE(program().Click(Clickable::Pause));
  Tap(VK_LEFT);
  EXPECT_EQ(game().PieceCol, 5);
  EXPECT_EQ(game().LastKey, 0);
  ASSERT_TRUE(program().Click(Clickable::Pause));
  form().Timer1.SetEnabled(false);  // as during a line-clear chain
  Tap(VK_LEFT);
  EXPECT_EQ(game().PieceCol, 5);
}

TEST_F(KeyboardTest, ArrowKeySkipsTheIntroOnlyBeforeFrame574) {
  Wait(1000);
  machine().Press(VK_UP);
  Wait(10);
  EXPECT_EQ(game().SequenceFrame, 575);  // the poll jumped to 574; the intro tick revealed
  EXPECT_TRUE(form().Button1.Visible);
  EXPECT_FALSE(form().GLHUDSprite4.Visible);
  Wait(100);
  EXPECT_GT(game().SequenceFrame, 575);  // held keys do nothing more to it
  machine().Release(VK_UP);
  Wait(400);
  EXPECT_EQ(game().SequenceFrame, 607);
  EXPECT_FALSE(form().Timer10.Enabled());
}

// Pressed late in the intro, a key changes nothing: the intro goes on from where it stands.
TEST_F(KeyboardTest, ArrowKeyFromFrame574OnLeavesTheIntroAlone) {
  for (const int32_t frame : {574, 575, 590, 606}) {
    SCOPED_TRACE(frame);
    Restart();
    WaitUntil(10 * frame);
    ASSERT_EQ(game().SequenceFrame, frame);
    machine().Press(VK_LEFT);
    Wait(10);
    EXPECT_EQ(game().SequenceFrame, frame + 1);
    machine().Release(VK_LEFT);
  }
  // One frame earlier, the same key jumps there.
  Restart();
  WaitUntil(10 * 560);
  machine().Press(VK_LEFT);
  Wait(10);
  EXPECT_EQ(game().SequenceFrame, 575);
}

TEST_F(KeyboardTest, MovesBeforeTheFirstStepActOnTheOldPiece) {
  StartGame({1});
  Wait(1000);  // an O falls
  program().Random.Queue({2, 0});
  ASSERT_TRUE(program().Click(Clickable::Start));  // the next game's first piece is a T
  Tap(VK_LEFT);
  EXPECT_EQ(game().PieceType, 2);
  EXPECT_EQ(game().PieceCol, 4);
  Tap(VK_DOWN);  // Down spawns the first piece at once
  EXPECT_EQ(game().PieceType, 3);
  EXPECT_EQ(game().PieceCol, 5);
}

}  // namespace
}  // namespace quadrop
