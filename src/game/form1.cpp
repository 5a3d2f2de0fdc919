/*
 * Builds the main window and handles its start and end. The constructor creates the timers, scene
 * objects and controls and attaches the tick handlers; FormCreate has to follow, as it seeds the
 * random numbers, builds the block grids and starts the intro. The game's numbers live in the
 * shared G, and ShowCounters copies three of them into the panel's labels. Terminate stops the
 * timers for good and closes a question that is still open.
 */
#include "game/form1.h"

#include <string>

#include "game/panel_fonts.h"
#include "game/pictures.h"

namespace quadrop {
namespace {

void Place(Control& control, std::string name, int left, int top, int width, int height) {
  control.Name = std::move(name);
  control.Left = left;
  control.Top = top;
  control.Width = width;
  control.Height = height;
}

}  // namespace

// Members are initialised in the order of their declaration, and the scene tree relies on it:
// GLDummyCube2 exists before GLDummyCube1 is created under it, and that one before its four cubes.
// The timers register in the same order, so when two fall due at the same moment the lower number
// ticks first.
TForm1::TForm1(GameState& game, TimerFacility& timers, RandomSource& random,
               const Platform& platform)
    : G(game),
      Timer1(timers, "Timer1", 150, false),
      Timer2(timers, "Timer2", 10, true),
      Timer3(timers, "Timer3", 100, true),
      Timer4(timers, "Timer4", 30, false),
      Timer5(timers, "Timer5", 75, false),
      Timer6(timers, "Timer6", 100, false),
      Timer7(timers, "Timer7", 10, false),
      Timer8(timers, "Timer8", 10, true),
      Timer9(timers, "Timer9", 50, false),
      Timer10(timers, "Timer10", 10, false),
      GLScene1("GLScene1"),
      GLCube5(GLScene1.Create<Cube>("GLCube5", GLScene1.Root())),
      GLLightSource1(GLScene1.Create<LightSource>("GLLightSource1", GLScene1.Root())),
      GLDummyCube2(GLScene1.Create<Pivot>("GLDummyCube2", GLScene1.Root())),
      GLDummyCube1(GLScene1.Create<Pivot>("GLDummyCube1", GLDummyCube2)),
      GLCube1(GLScene1.Create<Cube>("GLCube1", GLDummyCube1)),
      GLCube2(GLScene1.Create<Cube>("GLCube2", GLDummyCube1)),
      GLCube3(GLScene1.Create<Cube>("GLCube3", GLDummyCube1)),
      GLCube4(GLScene1.Create<Cube>("GLCube4", GLDummyCube1)),
      GLHUDSprite1(GLScene1.Create<HudSprite>("GLHUDSprite1", GLScene1.Root())),
      GLHUDSprite2(GLScene1.Create<HudSprite>("GLHUDSprite2", GLScene1.Root())),
      GLHUDSprite3(GLScene1.Create<HudSprite>("GLHUDSprite3", GLScene1.Root())),
      GLHUDSprite6(GLScene1.Create<HudSprite>("GLHUDSprite6", GLScene1.Root())),
      GLHUDSprite4(GLScene1.Create<HudSprite>("GLHUDSprite4", GLScene1.Root())),
      GLHUDSprite5(GLScene1.Create<HudSprite>("GLHUDSprite5", GLScene1.Root())),
      GLCamera1(GLScene1.Create<Camera>("GLCamera1", GLScene1.Root())),
      GLScene2("GLScene2"),
      GLLightSource2(GLScene2.Create<LightSource>("GLLightSource2", GLScene2.Root())),
      GLDummyCube3(GLScene2.Create<Pivot>("GLDummyCube3", GLScene2.Root())),
      GLCamera2(GLScene2.Create<Camera>("GLCamera2", GLScene2.Root())),
      timers_(timers),
      random_(random),
      platform_(platform),
      caption_("Form1") {
  CreateControls();
  SetUpScenes();
  WireTimers();
}

void TForm1::CreateControls() {
  Place(Image5, "Image5", 615, 12, 170, 41);
  Image5.Picture = kPanelTitle;
  Place(Label11, "Label11", 736, 58, 44, 16);
  Label11.Caption = "BETA 1";
  Label11.Font = kBetaFont;
  Place(Bevel1, "Bevel1", 614, 80, 173, 195);
  Place(Image4, "Image4", 615, 80, 170, 25);
  Image4.Picture = kHeadingNext;
  // The frame starts one pixel left of and above its heading and ends beyond it: 787 against 785
  // on the right, 338 against 337 at the bottom. The lines and points boxes repeat this layout,
  // each 64 pixels further down.
  Place(Bevel2, "Bevel2", 614, 287, 173, 51);
  Place(Image1, "Image1", 615, 288, 170, 49);
  Image1.Picture = kHeadingLevel;
  Place(Label4, "Label4", 624, 313, 11, 22);
  Place(Bevel3, "Bevel3", 614, 351, 173, 51);
  Place(Image2, "Image2", 615, 352, 170, 49);
  Image2.Picture = kHeadingLines;
  Place(Label6, "Label6", 624, 377, 11, 22);
  Place(Bevel4, "Bevel4", 614, 415, 173, 51);
  Place(Image3, "Image3", 615, 416, 170, 49);
  Image3.Picture = kHeadingPoints;
  Place(Label8, "Label8", 624, 441, 11, 22);
  // The counters show a dash until ShowCounters first writes numbers into them.
  for (Label* counter : {&Label4, &Label6, &Label8}) {
    counter->Caption = "-";
    counter->Font = kCounterFont;
    counter->Background = clNavy;
  }
  Place(Label10, "Label10", 660, 480, 80, 22);
  Label10.Caption = "by Norvik";
  Label10.Font = kCreditFont;
  Place(Label9, "Label9", 630, 508, 143, 19);
  Label9.Caption = std::string(AuthorWebAddress);
  Label9.Font = kWebAddressFont;
  Label9.Color = clBlue;
  Label9.HandCursor = true;
  Place(Button1, "Button1", 616, 544, 105, 49);
  Button1.Caption = "&START";
  Place(Button6, "Button6", 728, 544, 57, 49);
  Button6.Caption = "&PAUZA";
  Place(GLSceneViewer1, "GLSceneViewer1", 0, 0, 600, 600);
  GLSceneViewer1.Camera = &GLCamera1;
  GLSceneViewer1.Background = clBlack;
  Place(GLSceneViewer2, "GLSceneViewer2", 616, 104, 169, 169);
  GLSceneViewer2.Camera = &GLCamera2;
  GLSceneViewer2.Background = clNavy;
}

std::vector<Control*> TForm1::SidePanel() {
  // The typed lists hold the controls as the painter reads them; showing and hiding changes them.
  std::vector<Control*> panel;
  // Generic because each list holds pointers to another control type; passing a list by value
  // copies just the pointers. The const_cast is allowed because the controls themselves are
  // non-const members of this form.
  const auto add = [&panel](auto controls) {
    for (const Control* control : controls)
      panel.push_back(const_cast<Control*>(control));
  };
  add(bevels_);
  add(images_);
  add(labels_);
  add(buttons_);
  for (const SceneView& view : views_) {
    if (view.Viewer != &GLSceneViewer1) panel.push_back(const_cast<SceneViewer*>(view.Viewer));
  }
  return panel;
}

// Null for the link, which is a label, so callers have to check the result.
const Button* TForm1::ButtonOf(Clickable target) const {
  if (target == Clickable::Start) return &Button1;
  if (target == Clickable::Pause) return &Button6;
  return nullptr;
}

// Setting a handler restarts its timer. Timer2, Timer3 and Timer8 start enabled, so their first
// ticks fall due 10, 100 and 10 ms after this; the others get no due time until they are enabled.
// The handlers hold this form's address, which stays valid because the form cannot be copied.
void TForm1::WireTimers() {
  Timer1.SetOnTimer([this] { Timer1Timer(); });
  Timer2.SetOnTimer([this] { Timer2Timer(); });
  Timer3.SetOnTimer([this] { Timer3Timer(); });
  Timer4.SetOnTimer([this] { Timer4Timer(); });
  Timer5.SetOnTimer([this] { Timer5Timer(); });
  Timer6.SetOnTimer([this] { Timer6Timer(); });
  Timer7.SetOnTimer([this] { Timer7Timer(); });
  Timer8.SetOnTimer([this] { Timer8Timer(); });
  Timer9.SetOnTimer([this] { Timer9Timer(); });
  Timer10.SetOnTimer([this] { Timer10Timer(); });
}

void TForm1::FormCreate() {
  client_width_ = kClientWidth;
  client_height_ = kClientHeight;
  Label9.Caption = std::string(AuthorWebAddress);
  Label10.Caption = "by Norvik";
  Label11.Caption = "BETA 1";
  caption_ = "Quadrop beta 1";
  // Seeded before the grids and the intro, so that numbers drawn from here on follow from this
  // seed.
  random_.Seed(platform_.seed.ReadSeed());
  // The grids hold null pointers at first, and PaintCell dereferences them, so no cell may be
  // painted before this.
  BuildBlockGrids();
  StartIntro();
}

// The labels do not follow G by themselves; call this after a change to the level, lines or score.
void TForm1::ShowCounters() {
  Label4.Caption = std::to_string(G.Level);
  Label6.Caption = std::to_string(G.Lines);
  Label8.Caption = std::to_string(G.Score);
}

void TForm1::Label9Click() {
  platform_.url.OpenUrl(AuthorWebAddress);
}

void TForm1::Terminate() {
  if (terminated_) return;
  // Set before the steps below, so that a nested call to Terminate returns at once.
  terminated_ = true;
  // After this, enabling a timer or changing its interval no longer gives it a due time.
  timers_.Shutdown();
  // The open question closes without an answer when the application ends.
  if (question_open_) FormCloseAnswered(QuestionAnswer::Dismissed);
}

bool TForm1::WindowActive() const {
  // While the close question is open it holds the focus.
  return platform_.window.IsActive() && !question_open_;
}

}  // namespace quadrop
