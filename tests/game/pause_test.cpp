/*
 * Exercises the ration of three pauses and two ways to pause, the button and the loss of the
 * focus. A pause holds gravity and the wobble countdown, and a resume costs the player one row at
 * once. PauseCount also grows when a request is refused, and FocusPaused records that the return
 * of the focus brings a resume, even if play never stopped.
 */
#include "game_fixture.h"

namespace quadrop {
namespace {

class PauseTest : public testing::GameFixture {
 protected:
  // Draw 1 is the O; the first gravity tick, 1000 ms after Start, brings it into play.
  void StartWithFallingPiece() {
    StartGame({1});
    Wait(1000);
  }
};

TEST_F(PauseTest, SevenClicksGrantThreePausesAndRefuseTheSeventh) {
  StartWithFallingPiece();
  const int32_t row = game().PieceRow;
  const bool paused_after[] = {true, false, true, false, true, false, false};
  for (int click = 0; click < 7; ++click) {
    ASSERT_TRUE(program().Click(Clickable::Pause));
    EXPECT_EQ(game().Paused, paused_after[click]) << "click " << click + 1;
    EXPECT_EQ(form().GLHUDSprite1.Visible, paused_after[click]) << "click " << click + 1;
  }
  // Three granted pauses plus the refused seventh click. The refusal is not a resume, so it adds
  // no row below.
  EXPECT_EQ(game().PauseCount, 4);
  EXPECT_EQ(game().PieceRow, row + 3);  // each resume drops the piece one row at once
}

TEST_F(PauseTest, PauseFreezesGravityAndTheWobbleCountdown) {
  StartWithFallingPiece();
  ASSERT_TRUE(program().Click(Clickable::Pause));
  const int32_t row = game().PieceRow;
  const int32_t ticks = game().WobbleTicks;
  Wait(5000);
  EXPECT_EQ(game().PieceRow, row);
  EXPECT_EQ(game().WobbleTicks, ticks);
  EXPECT_FALSE(form().Timer6.Enabled());
  ASSERT_TRUE(program().Click(Clickable::Pause));
  // No time passes between the resume and this check, so the two extra ticks come from the resume
  // itself.
  EXPECT_EQ(game().WobbleTicks, ticks + 2);
  EXPECT_TRUE(form().Timer6.Enabled());
}

TEST_F(PauseTest, PauseDoesNothingWithoutAGame) {
  Wait(testing::kIntroEnd);
  ASSERT_TRUE(program().Click(Clickable::Pause));
  EXPECT_FALSE(game().Paused);
  EXPECT_EQ(game().PauseCount, 0);
}

TEST_F(PauseTest, LosingTheFocusPausesAndRegainingItResumes) {
  StartWithFallingPiece();
  machine().SetActive(false);
  Wait(10);
  EXPECT_TRUE(game().Paused);
  EXPECT_TRUE(game().FocusPaused);
  const int32_t row = game().PieceRow;
  Wait(3000);
  machine().SetActive(true);
  Wait(10);
  EXPECT_FALSE(game().Paused);
  EXPECT_FALSE(game().FocusPaused);
  EXPECT_EQ(game().PieceRow, row + 1);
}

TEST_F(PauseTest, FocusLostWithNoPauseLeftPlaysOnAndStillResumesOnReturn) {
  StartWithFallingPiece();
  for (int k = 0; k < 6; ++k)
    ASSERT_TRUE(program().Click(Clickable::Pause));
  ASSERT_EQ(game().PauseCount, 3);
  const int32_t row = game().PieceRow;
  machine().SetActive(false);
  // Shorter than a gravity interval, so the row gained below can only come from the resume, yet
  // long enough to show that the refused request is not repeated.
  Wait(500);
  EXPECT_FALSE(game().Paused);
  EXPECT_TRUE(game().FocusPaused);
  EXPECT_EQ(game().PauseCount, 4);  // asked once, refused, counted
  machine().SetActive(true);
  Wait(10);
  EXPECT_FALSE(game().FocusPaused);
  EXPECT_EQ(game().PieceRow, row + 1);  // the resume drops the piece although play never stopped
}

TEST_F(PauseTest, PausedByButtonStaysPausedThroughAFocusChange) {
  StartWithFallingPiece();
  ASSERT_TRUE(program().Click(Clickable::Pause));
  machine().SetActive(false);
  Wait(100);
  machine().SetActive(true);
  Wait(100);
  EXPECT_TRUE(game().Paused);
  // The focus was lost while the game was already paused, so that pause still belongs to the
  // button and the return of the focus does not end it.
  EXPECT_FALSE(game().FocusPaused);
}

TEST_F(PauseTest, TheCloseQuestionHoldsTheFocus) {
  StartWithFallingPiece();
  program().RequestClose();
  Wait(10);
  EXPECT_TRUE(game().Paused);
  EXPECT_FALSE(program().Click(Clickable::Pause));  // the window takes no clicks meanwhile
  ASSERT_TRUE(program().AnswerQuestion(QuestionAnswer::No));
  // One step of 10 ms only: the answer No also starts the exit, whose second tick pauses the game
  // again.
  Wait(10);
  EXPECT_FALSE(game().Paused);
}

TEST_F(PauseTest, CountdownCompletionRestoresTheRation) {
  StartWithFallingPiece();
  for (int k = 0; k < 7; ++k)
    ASSERT_TRUE(program().Click(Clickable::Pause));
  ASSERT_EQ(game().PauseCount, 4);
  Wait(2500);  // the countdown completes, a wobble starts
  EXPECT_EQ(game().PauseCount, 0);
}

}  // namespace
}  // namespace quadrop
