/*
 * Clicks Start in several states, such as mid-game, during a line clear, during the game-over
 * fill, while paused and in the intro, and checks what is left of the old state. Queued random
 * draws fix the pieces and Wait moves the clock, so results are exact. The timers are checked
 * along with the fields, since one left running from the old game would act on the new one.
 * Further tests cover the level's gravity interval and the draws behind the next piece.
 */
#include "game/level_speed.h"
#include "game_fixture.h"

namespace quadrop {
namespace {

class NewGameTest : public testing::GameFixture {};

TEST_F(NewGameTest, StartResetsTheWholeGame) {
  StartGame({3, 2});  // first piece: J, rotation 3
  Wait(5000);
  // These values differ from those of a fresh game, so a field that Start leaves alone shows up
  // below.
  game().Score = 999;
  form().GLDummyCube1.SetPitchAngle(-40);
  form().GLDummyCube2.SetRollAngle(150);
  form().GLDummyCube2.Position.z = -4;
  program().Random.Queue({6, 1});
  ASSERT_TRUE(program().Click(Clickable::Start));

  EXPECT_TRUE(game().GameRunning);
  EXPECT_FALSE(game().Paused);
  EXPECT_EQ(game().Level, 1);
  EXPECT_EQ(game().Score, 0);
  EXPECT_EQ(game().Lines, 0);
  EXPECT_EQ(game().LinesToLevel, 10);
  EXPECT_EQ(game().PiecePhase, 0);
  EXPECT_EQ(game().NextType, 7);
  EXPECT_EQ(game().NextRotation, 2);
  EXPECT_EQ(Value("Label4.Caption") + Value("Label6.Caption") + Value("Label8.Caption"), "100");
  for (int n = 1; n <= 2; ++n) {
    const std::string pivot = "GLDummyCube" + std::to_string(n);
    EXPECT_EQ(Value(pivot + ".Direction"), "0,0,1");
    EXPECT_EQ(Value(pivot + ".Up"), "0,1,0");
    EXPECT_EQ(Value(pivot + ".PitchAngle") + Value(pivot + ".RollAngle"), "00");
  }
  EXPECT_EQ(form().GLDummyCube2.Position.z, 0.0f);
  for (int r = 1; r <= kWellRows; ++r) {
    EXPECT_EQ(Row(r), "..........");
    for (int c = 1; c <= kWellColumns; ++c)
      EXPECT_FALSE(form().BoardCubes[c][r]->Visible);
  }
  // Board includes the walls and BoardCubes does not: the 10 well columns are board columns 2 to
  // 11, between walls at 1 and 12 and above the floor in row 19.
  for (int r = 1; r <= kBoardRows; ++r) {
    EXPECT_EQ(game().Board[1][r], kWall);
    EXPECT_EQ(game().Board[12][r], kWall);
  }
  for (int c = 1; c <= kBoardColumns; ++c)
    EXPECT_EQ(game().Board[c][19], kWall);
  EXPECT_EQ(form().Timer1.Interval(), 1000U);
}

TEST_F(NewGameTest, FirstPieceComesOneIntervalAfterStartEvenWhenGravityWasRunning) {
  StartGame({0, 0});
  Wait(700);  // Timer1 is 300 ms from its next tick
  ASSERT_TRUE(program().Click(Clickable::Start));
  // Start must begin a fresh 1000 ms interval. If the old one ran on, the piece would come after
  // 300 ms and the check at 999 ms would fail.
  const int64_t start = Now();
  Wait(999);
  EXPECT_EQ(game().PiecePhase, 0);
  Wait(1);
  EXPECT_EQ(game().PiecePhase, 1);
  EXPECT_EQ(Now() - start, 1000);
}

TEST_F(NewGameTest, StartEndsALineClearChainOfTheOldGame) {
  StartGame({1, 1});  // O
  Wait(1000);
  // The O comes down over board columns 7 and 8, which are characters 6 and 7 of this string, so
  // it fills exactly this gap.
  SetRow(18, "11111..111");
  machine().Press(VK_DOWN);
  // The O drops and completes row 18; stop in the middle of the fade.
  ASSERT_TRUE(WaitFor([&] { return form().Timer5.Enabled(); }));
  machine().Release(VK_DOWN);
  ASSERT_TRUE(program().Click(Clickable::Start));
  EXPECT_FALSE(form().Timer4.Enabled());
  EXPECT_FALSE(form().Timer5.Enabled());
  EXPECT_EQ(game().ChainLines, 0);
  EXPECT_EQ(game().ClearStep, 1);
  Wait(3000);
  EXPECT_EQ(game().Lines, 0);  // no row of the old game scored into the new one
  EXPECT_EQ(game().Score, 0);
}

TEST_F(NewGameTest, StartStopsTheGameOverFillSoTheBannerNeverShowsOverANewGame) {
  ASSERT_NO_FATAL_FAILURE(ForceGameOver());
  ASSERT_TRUE(form().Timer9.Enabled());
  // The whole fill takes 18 rows at 50 ms, 900 ms in all. 200 ms stops it after four rows, and the
  // 2000 ms below run well past the time its banner was due.
  Wait(200);
  ASSERT_TRUE(program().Click(Clickable::Start));
  EXPECT_FALSE(form().Timer9.Enabled());
  Wait(2000);
  EXPECT_FALSE(form().GLHUDSprite2.Visible);
}

TEST_F(NewGameTest, StartWhilePausedResumesAsANewGameWithThreePauses) {
  StartGame();
  Wait(1500);
  ASSERT_TRUE(program().Click(Clickable::Pause));
  ASSERT_TRUE(game().Paused && form().GLHUDSprite1.Visible);
  ASSERT_TRUE(program().Click(Clickable::Start));
  EXPECT_FALSE(game().Paused);
  EXPECT_FALSE(form().GLHUDSprite1.Visible);
  EXPECT_EQ(game().PauseCount, 0);
}

TEST(GravityIntervalTest, LevelTableAndBeyond) {
  // The levels stop getting faster at 10; INT32_MAX shows that even the highest level number keeps
  // the last interval.
  const std::pair<int32_t, uint32_t> cases[] = {{1, 1000}, {2, 850},  {3, 700},  {4, 575},
                                                {5, 475},  {6, 400},  {7, 325},  {8, 250},
                                                {9, 200},  {10, 150}, {11, 150}, {INT32_MAX, 150}};
  for (const auto& [level, interval] : cases)
    EXPECT_EQ(GravityInterval(level), interval) << level;
}

TEST_F(NewGameTest, ChooseNextPieceDrawsTypeThenRotation) {
  const struct {
    std::initializer_list<int32_t> draws;
    int32_t type, rotation;
  } cases[] = {{{0, 1}, 1, 2}, {{1}, 2, 1}, {{2, 3}, 3, 4}, {{5, 0}, 6, 1}, {{6, 1}, 7, 2}};
  // Type and rotation are each the draw plus one: {2, 3} gives type 3, rotation 4. The O case
  // queues only its type and expects rotation 1.
  for (const auto& c : cases) {
    program().Random.Queue(c.draws);
    form().ChooseNextPiece();
    EXPECT_EQ(game().NextType, c.type);
    EXPECT_EQ(game().NextRotation, c.rotation);
  }
}

}  // namespace
}  // namespace quadrop

namespace quadrop {
namespace {

class HiddenControlTest : public testing::GameFixture {};

// A control takes clicks only while it is shown: none during the intro before the panel shows,
// the web address only from frame 579 on.
TEST_F(HiddenControlTest, HiddenControlsTakeNoClicks) {
  const struct {
    int64_t at_ms;
    Clickable target;
    bool taken;
  } cases[] = {
      {1000, Clickable::Start, false}, {1000, Clickable::Pause, false},
      {1000, Clickable::Link, false},  {5760, Clickable::Link, false},
      {5760, Clickable::Start, true},  {5800, Clickable::Link, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at_ms);
    // A fresh program for each case puts the clock back to the start and drops the game or opened
    // address of the case before.
    Restart();
    WaitUntil(c.at_ms);
    EXPECT_EQ(program().Click(c.target), c.taken);
    if (c.target == Clickable::Start) {
      EXPECT_EQ(game().GameRunning, c.taken);
    }
    if (c.target == Clickable::Link) {
      EXPECT_EQ(Value("OpenedUrl").empty(), !c.taken);
    }
  }
}

}  // namespace
}  // namespace quadrop
