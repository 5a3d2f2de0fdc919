// The screen sequences: the intro, the game-over fill and the exit.
#include <array>

#include "game/form1.h"

namespace quadrop {
namespace {

// A fade adds its step to the stored alpha and keeps the sum in single precision; nothing clamps.
void Fade(HudSprite& sprite, double step) {
  float& alpha = sprite.Material.Diffuse.a;
  alpha = static_cast<float>(static_cast<double>(alpha) + step);
}

// What a fade adds to a picture's alpha each frame: over 100, 50 and 25 frames.
constexpr double kSlowFadeStep = 0.01;
constexpr double kFadeStep = 0.02;
constexpr double kQuickFadeStep = 0.04;

enum class FrameAction {
  FadeInAuthor,
  CrossFadeToLibrary,
  FadeOutLibrary,
  FadeInTitle,
  FadeOutTitle,
  Reveal,
  ShowCredit,
  FadeOffOverlay,
  EndIntro,
  FreezePlay,
  FadeToBlack,
  EndApplication,
};

struct FrameRange {
  int32_t first;
  int32_t last;
  FrameAction action;
};

// Frames not listed do nothing. Intro: 1 to 607; exit: 697 to 752.
constexpr std::array<FrameRange, 12> kFrameTable{{
    {20, 120, FrameAction::FadeInAuthor},
    {200, 300, FrameAction::CrossFadeToLibrary},
    {359, 409, FrameAction::FadeOutLibrary},
    {420, 470, FrameAction::FadeInTitle},
    {520, 570, FrameAction::FadeOutTitle},
    {575, 575, FrameAction::Reveal},
    {579, 579, FrameAction::ShowCredit},
    {580, 605, FrameAction::FadeOffOverlay},
    {607, 607, FrameAction::EndIntro},
    {698, 698, FrameAction::FreezePlay},
    {700, 750, FrameAction::FadeToBlack},
    {752, 752, FrameAction::EndApplication},
}};

// A close answered before this frame ends the program at once; from it on the exit runs.
constexpr int32_t kLastFrameToEndAtOnce = 606;
constexpr int32_t kExitStartFrame = 696;

}  // namespace

void TForm1::StartIntro() {
  for (Control* control : SidePanel())
    control->Visible = false;
  GLSceneViewer1.Width = kClientWidth;
  GLSceneViewer1.Height = kClientHeight;
  for (HudSprite* splash : {&GLHUDSprite4, &GLHUDSprite5, &GLHUDSprite6}) {
    splash->Material.Diffuse.a = 0.0f;
    splash->Visible = true;
  }
  G.SequenceFrame = 0;
  Timer10.SetEnabled(true);
}

void TForm1::RevealSidePanel() {
  GLHUDSprite4.Visible = false;
  GLHUDSprite5.Visible = false;
  GLHUDSprite6.Visible = false;
  for (Control* control : SidePanel())
    control->Visible = true;
  // The credit and the web address come in later, with the last fade of the intro.
  Label9.Visible = false;
  Label10.Visible = false;
  GLSceneViewer1.Width = 600;
  GLSceneViewer1.Height = 600;
}

void TForm1::Timer10Timer() {
  G.SequenceFrame += 1;
  const int32_t n = G.SequenceFrame;
  for (const FrameRange& range : kFrameTable) {
    if (n < range.first || n > range.last) continue;
    switch (range.action) {
      case FrameAction::FadeInAuthor:
        Fade(GLHUDSprite4, kSlowFadeStep);
        break;
      case FrameAction::CrossFadeToLibrary:
        Fade(GLHUDSprite4, -kSlowFadeStep);
        Fade(GLHUDSprite5, kSlowFadeStep);
        break;
      case FrameAction::FadeOutLibrary:
        Fade(GLHUDSprite5, -kFadeStep);
        break;
      case FrameAction::FadeInTitle:
        Fade(GLHUDSprite6, kFadeStep);
        break;
      case FrameAction::FadeOutTitle:
        Fade(GLHUDSprite6, -kFadeStep);
        break;
      case FrameAction::Reveal:
        RevealSidePanel();
        break;
      case FrameAction::ShowCredit:
        Label10.Visible = true;
        Label9.Visible = true;
        break;
      case FrameAction::FadeOffOverlay:
        Fade(GLHUDSprite3, -kQuickFadeStep);
        break;
      case FrameAction::EndIntro:
        GLHUDSprite3.Visible = false;
        Timer10.SetEnabled(false);
        break;
      case FrameAction::FreezePlay:
        G.GameRunning = false;
        G.Paused = true;
        GLHUDSprite3.Visible = true;
        break;
      case FrameAction::FadeToBlack:
        Fade(GLHUDSprite3, kFadeStep);
        break;
      case FrameAction::EndApplication:
        Terminate();
        break;
    }
    return;
  }
}

void TForm1::StartGameOver() {
  G.FillRow = kWellRows;
  G.GameRunning = false;
  G.Paused = true;
  Timer9.SetEnabled(true);
  for (int i = 1; i <= kMaskSize; ++i) {
    for (int j = 1; j <= kMaskSize; ++j) {
      PreviewCubes[i][j]->Material = BlockTemplate();
      PreviewCubes[i][j]->Visible = true;
    }
  }
}

void TForm1::Timer9Timer() {
  if (G.FillRow > 0) {
    for (int c = 1; c <= kWellColumns; ++c) {
      BoardCubes[c][G.FillRow]->Material = EmptyCellTemplate();
      BoardCubes[c][G.FillRow]->Visible = true;
    }
  }
  G.FillRow -= 1;
  if (G.FillRow == 0) {
    Timer9.SetEnabled(false);
    GLHUDSprite2.Visible = true;
  }
}

void TForm1::FormClose() {
  if (question_open_ || terminated_) return;
  // The window shows the question (kCloseQuestion); the timers go on meanwhile.
  question_open_ = true;
}

void TForm1::FormCloseAnswered(QuestionAnswer answer) {
  if (!question_open_) return;
  question_open_ = false;
  if (answer == QuestionAnswer::Yes) platform_.url.OpenUrl(AuthorWebAddress);
  // The close itself is always refused: the window stays until the program ends.
  if (G.SequenceFrame < kLastFrameToEndAtOnce) Terminate();
  if (G.SequenceFrame < kExitStartFrame) G.SequenceFrame = kExitStartFrame;
  if (!Timer10.Enabled()) Timer10.SetEnabled(true);
}

}  // namespace quadrop
