/*
 * Runs the timed sequences: the intro, the fill after a game over, and the exit after a close
 * request. Intro and exit share Timer10 and the counter SequenceFrame, at one frame per 10 ms, the
 * intro up to 607 and the exit from 696 to 752. The close question does not stop that counter, so
 * the frame at which it is answered decides whether the program ends at once or plays the exit
 * first.
 */
#include "game_fixture.h"

namespace quadrop {
namespace {

class SequencesTest : public testing::GameFixture {
 protected:
  void WaitFrames(int frames) { Wait(10 * frames); }
};

TEST_F(SequencesTest, IntroFadesReachTheirSinglePrecisionValues) {
  const struct {
    int frame;
    const char* name;
    float alpha;
    float tolerance;  // half a unit of the last digit given
  } cases[] = {
      {119, "GLHUDSprite4.Alpha", 0.99999934f, 5e-9f},
      {120, "GLHUDSprite4.Alpha", 1.0099994f, 5e-8f},
      {300, "GLHUDSprite4.Alpha", 6.3e-8f, 5e-10f},
      {300, "GLHUDSprite5.Alpha", 1.0099994f, 5e-8f},
      {409, "GLHUDSprite5.Alpha", -0.0100002f, 5e-8f},
      {470, "GLHUDSprite6.Alpha", 1.0199996f, 5e-8f},
      {570, "GLHUDSprite6.Alpha", 7.0e-9f, 5e-11f},
      {604, "GLHUDSprite3.Alpha", -2.2e-7f, 5e-9f},
      {605, "GLHUDSprite3.Alpha", -0.0400002f, 5e-8f},
  };
  // The alphas carry single-precision rounding, such as 6.3e-8 rather than 0 at frame 300, and the
  // tolerances are tight enough to check that rounding too. Cases stand in frame order because the
  // program is not restarted between them.
  for (const auto& c : cases) {
    WaitUntil(10 * c.frame);
    ASSERT_EQ(game().SequenceFrame, c.frame);
    EXPECT_NEAR(std::stof(Value(c.name)), c.alpha, c.tolerance) << c.name << " at " << c.frame;
  }
}

TEST_F(SequencesTest, IntroEndsInThePlayLayout) {
  WaitFrames(607);
  EXPECT_FALSE(form().Timer10.Enabled());
  EXPECT_FALSE(form().GLHUDSprite3.Visible);
  EXPECT_EQ(form().GLSceneViewer1.Width, 600);
  EXPECT_TRUE(form().GLSceneViewer2.Visible);
  const TForm1& f = form();
  for (const Control* c : std::initializer_list<const Control*>{
           &f.Image5, &f.Label4, &f.Label9, &f.Label10, &f.Button1, &f.Button6, &f.Bevel4}) {
    EXPECT_TRUE(c->Visible) << c->Name;
  }
  EXPECT_EQ(form().Label4.Caption, "-");
  // Another second must not move the counter past 607, since the intro has stopped its timer.
  WaitFrames(100);
  EXPECT_EQ(game().SequenceFrame, 607);
}

TEST_F(SequencesTest, GameOverFillsTheWellFromTheBottomThenShowsTheBanner) {
  ASSERT_NO_FATAL_FAILURE(ForceGameOver());
  Wait(50);
  EXPECT_EQ(Value("BoardCubes[1,18].Visible"), "true");
  EXPECT_EQ(Value("BoardCubes[1,18].Blending"), "transparency");
  EXPECT_EQ(Value("BoardCubes[1,17].Visible"), "false");
  // Row 18 was filled at 50 ms, and 16 more steps reach row 2 at 850 ms. The next step fills row 1
  // and shows the banner, at 900 ms.
  Wait(50 * 16);
  EXPECT_FALSE(form().GLHUDSprite2.Visible);
  Wait(50);
  EXPECT_EQ(game().FillRow, 0);
  EXPECT_TRUE(form().GLHUDSprite2.Visible);
  EXPECT_FALSE(form().Timer9.Enabled());
  EXPECT_EQ(Value("BoardCubes[10,1].Visible"), "true");
}

// ends_at_answer is true for an answer given before frame 606; a later one starts the exit. What
// the answer says decides only whether the web page opens, which Yes alone does.
struct CloseCase {
  const char* what;
  int close_frame;
  int answer_frame;
  QuestionAnswer answer;
  bool ends_at_answer;
};

TEST_F(SequencesTest, CloseRequests) {
  const CloseCase cases[] = {
      {"during the intro, answered before 606", 100, 605, QuestionAnswer::No, true},
      {"yes during the intro opens the page first", 100, 200, QuestionAnswer::Yes, true},
      {"answered at 606 exactly", 500, 606, QuestionAnswer::No, false},
      {"answered after the intro ended", 500, 700, QuestionAnswer::Dismissed, false},
      {"after the intro", 700, 800, QuestionAnswer::No, false},
  };
  for (const CloseCase& c : cases) {
    Restart();
    // Frames become times since the restart: an answer at frame 605 comes at 6050 ms, the last
    // step before the limit of 606.
    WaitUntil(10 * c.close_frame);
    program().RequestClose();
    ASSERT_TRUE(form().QuestionOpen()) << c.what;
    WaitUntil(10 * c.answer_frame);
    ASSERT_TRUE(program().AnswerQuestion(c.answer));
    EXPECT_EQ(machine().OpenedUrl().empty(), c.answer != QuestionAnswer::Yes) << c.what;
    EXPECT_EQ(program().Ended(), c.ends_at_answer) << c.what;
    if (c.ends_at_answer) continue;
    EXPECT_TRUE(form().Timer10.Enabled()) << c.what;
    // The exit: frames 697 to 752, 56 ticks after the answer.
    const int64_t answered = Now();
    ASSERT_TRUE(WaitFor([&] { return program().Ended(); }, 2000)) << c.what;
    EXPECT_EQ(Now() - answered, 560) << c.what;
    EXPECT_EQ(game().SequenceFrame, 752) << c.what;
  }
}

TEST_F(SequencesTest, ExitFreezesPlayAtFrame698AndFadesToBlack) {
  StartGame({1});
  Wait(1500);
  program().RequestClose();
  ASSERT_TRUE(program().AnswerQuestion(QuestionAnswer::No));
  Wait(10);
  EXPECT_TRUE(game().GameRunning);  // two more ticks of play
  // The exit counts from 696, so the first step gave 697 and this one gives 698, where play
  // freezes.
  Wait(10);
  EXPECT_FALSE(game().GameRunning);
  EXPECT_TRUE(game().Paused);
  EXPECT_TRUE(form().GLHUDSprite3.Visible);
  Wait(40);
  EXPECT_EQ(Value("GLHUDSprite3.Alpha"), "0.019999776");  // frame 702: first above 0
  // 702 to 750 is 48 frames at 0.02 each, which takes the alpha from about 0.02 to 0.98. Two more
  // frames end the program at 752.
  Wait(480);
  EXPECT_EQ(Value("GLHUDSprite3.Alpha"), "0.9799994");  // frame 750
  EXPECT_FALSE(program().Ended());
  Wait(20);
  EXPECT_TRUE(program().Ended());
}

TEST_F(SequencesTest, SecondCloseDuringTheExitAndTheEndWhileTheQuestionIsOpen) {
  WaitFrames(700);
  program().RequestClose();
  ASSERT_TRUE(program().AnswerQuestion(QuestionAnswer::No));
  WaitFrames(20);
  const int32_t frame = game().SequenceFrame;
  program().RequestClose();
  EXPECT_TRUE(form().QuestionOpen());
  WaitFrames(10);
  EXPECT_EQ(game().SequenceFrame, frame + 10);  // the fade goes on behind the box
  // The second question opened at frame 716 and the counter now stands at 726, so 752 is reached
  // well within these 100 frames.
  WaitFrames(100);
  EXPECT_TRUE(program().Ended());
  EXPECT_FALSE(form().QuestionOpen());  // closed without an answer
  EXPECT_TRUE(machine().OpenedUrl().empty());
}

TEST_F(SequencesTest, NothingHappensOnceTheProgramHasEnded) {
  // No time has passed since the program began, so this falls in the intro and the answer ends the
  // program at once.
  program().RequestClose();
  ASSERT_TRUE(program().AnswerQuestion(QuestionAnswer::No));
  ASSERT_TRUE(program().Ended());
  const int32_t frame = game().SequenceFrame;
  Wait(1000);
  EXPECT_EQ(game().SequenceFrame, frame);
  EXPECT_FALSE(program().Click(Clickable::Start));
  program().RequestClose();
  EXPECT_FALSE(form().QuestionOpen());
}

TEST_F(SequencesTest, LinkOpensTheAuthorsPage) {
  WaitFrames(578);
  EXPECT_FALSE(program().Click(Clickable::Link));  // not shown yet
  WaitFrames(1);
  EXPECT_TRUE(program().Click(Clickable::Link));
  EXPECT_EQ(machine().OpenedUrl(), AuthorWebAddress);
}

}  // namespace
}  // namespace quadrop
