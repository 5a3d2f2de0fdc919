#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/client_window.h"
#include "core/controls.h"
#include "core/platform.h"
#include "core/random_source.h"
#include "core/scene/scene.h"
#include "core/timer.h"
#include "game/game_state.h"

namespace quadrop {

// The author's web page, shown in the side panel and offered when the window closes. Written as
// a page is named, without a scheme, so that it fits the panel beside the counters' boxes.
inline constexpr std::string_view AuthorWebAddress = "norvik.example.org";

enum class QuestionAnswer { Yes, No, Dismissed };

// The main window's client area, in pixels.
inline constexpr int kClientWidth = 800;
inline constexpr int kClientHeight = 600;
// The window is created one pixel short; FormCreate gives it its full height before it shows.
inline constexpr int kCreatedClientHeight = kClientHeight - 1;

// The question asked when the window is closed.
inline constexpr YesNoQuestion kCloseQuestion{"Information",
                                              "Czy chcesz teraz odwiedzić moją stronę internetową?",
                                              kClientWidth, kClientHeight};

// The things a player can click.
enum class Clickable { Start, Pause, Link };

// The main window: every control of the side panel, the ten timers, both scenes with their
// objects, and the handlers and routines of the game. Routines reach the program-wide game
// variables through `G`. Each part is declared once below, with its role; every list of parts
// (for painting, digests, printing, showing and hiding) comes from the typed lists after them.
class TForm1 : public ClientWindow {
 public:
  TForm1(GameState& game, TimerFacility& timers, RandomSource& random, const Platform& platform);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // --- Event handlers (they ignore their sender, so any may be called directly) ---
  void FormCreate();
  void Button1Click();
  void Timer1Timer();
  void Timer2Timer();
  void Timer3Timer();
  void Timer4Timer();
  void Timer5Timer();
  void Timer6Timer();
  void Timer7Timer();
  void Timer8Timer();
  void Timer9Timer();
  void Label9Click();
  void Button6Click();
  // A close request: asks the question; the rest runs in FormCloseAnswered when the answer comes.
  void FormClose();
  void FormCloseAnswered(QuestionAnswer answer);
  void Timer10Timer();

  // --- Routines ---
  void ChooseNextPiece();
  void ApplyLevelSpeed();
  void CheckLines();
  void HandleKey(int32_t code);
  void PauseGame();
  void ResumeGame();
  void PaintCell(int32_t column, int32_t row, int32_t code, bool preview);
  void RedrawBoard(bool with_piece);
  void AdjustBoardDepth();
  void StartGameOver();
  void ShowCounters();

  // --- Application ---
  bool QuestionOpen() const { return question_open_; }
  bool Terminated() const { return terminated_; }
  const std::string& Caption() const { return caption_; }
  int ClientWidth() const override { return client_width_; }
  int ClientHeight() const override { return client_height_; }

  GameState& G;

  // --- Side panel, in the order the controls are created ---
  Image Image5;                // the title picture
  Label Label11;               // "BETA 1" under the title
  Bevel Bevel1;                // frame of the next-piece box
  Image Image4;                // heading of the next-piece box
  Bevel Bevel2;                // frame of the level box
  Image Image1;                // heading "POZIOM"
  Label Label4;                // the level
  Bevel Bevel3;                // frame of the lines box
  Image Image2;                // heading "LINIE"
  Label Label6;                // the cleared lines
  Bevel Bevel4;                // frame of the points box
  Image Image3;                // heading "PUNKTY"
  Label Label8;                // the points
  Label Label10;               // the author credit
  Label Label9;                // the author's web address; a click opens it
  Button Button1;              // "&START": a new game at any time
  Button Button6;              // "&PAUZA": pause and resume
  SceneViewer GLSceneViewer1;  // the playfield view: 800 x 600 in the intro, then 600 x 600
  SceneViewer GLSceneViewer2;  // the next-piece view in the panel

  // --- Timers ---
  Timer Timer1;   // gravity tick: spawn, fall one row, lock; 1000 to 150 ms by level
  Timer Timer2;   // focus check and key poll, 10 ms
  Timer Timer3;   // key-repeat gate: on while the last key action is under 100 ms old
  Timer Timer4;   // line flash step, 30 ms
  Timer Timer5;   // line fade and collapse step, 75 ms
  Timer Timer6;   // wobble countdown, 100 ms
  Timer Timer7;   // wobble step, 10 ms
  Timer Timer8;   // preview spin, 10 ms, always on
  Timer Timer9;   // game-over fill step, 50 ms
  Timer Timer10;  // intro and exit sequence frame, 10 ms

  // --- The playfield scene, objects in scene order ---
  Scene GLScene1;
  Cube& GLCube5;  // hidden; the camera's target, also the template of every empty cell
  LightSource& GLLightSource1;
  Pivot& GLDummyCube2;      // outer board pivot: rolls the well and pushes it back as it pitches
  Pivot& GLDummyCube1;      // inner board pivot: pitches the well; carries the frame and the cubes
  Cube& GLCube1;            // the top bar of the frame
  Cube& GLCube2;            // the floor bar of the frame
  Cube& GLCube3;            // the left wall
  Cube& GLCube4;            // the right wall, also the template of every block
  HudSprite& GLHUDSprite1;  // the pause banner
  HudSprite& GLHUDSprite2;  // the game-over banner
  HudSprite& GLHUDSprite3;  // black over the whole view, for the fades
  HudSprite& GLHUDSprite6;  // the title splash of the intro
  HudSprite& GLHUDSprite4;  // the author splash of the intro
  HudSprite& GLHUDSprite5;  // the library credit of the intro
  Camera& GLCamera1;

  // --- The preview scene ---
  Scene GLScene2;
  LightSource& GLLightSource2;
  Pivot& GLDummyCube3;  // spins the next piece
  Camera& GLCamera2;

  // Block grids, indexed from 1: BoardCubes[column 1..10][row 1..18], PreviewCubes[i][j].
  std::array<std::array<Cube*, kWellRows + 1>, kWellColumns + 1> BoardCubes{};
  std::array<std::array<Cube*, 5>, 5> PreviewCubes{};

  // --- Typed lists of the parts above ---
  // The material a block cube copies before it is coloured, and the one an empty cell copies.
  const Material& BlockTemplate() const { return GLCube4.Material; }
  const Material& EmptyCellTemplate() const { return GLCube5.Material; }

  // The timers and the overlay sprites in order of number.
  std::array<Timer*, 10> Timers() {
    return {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5,
            &Timer6, &Timer7, &Timer8, &Timer9, &Timer10};
  }
  std::array<const Timer*, 10> Timers() const {
    return {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5,
            &Timer6, &Timer7, &Timer8, &Timer9, &Timer10};
  }
  std::array<const HudSprite*, 6> Sprites() const {
    return {&GLHUDSprite1, &GLHUDSprite2, &GLHUDSprite3,
            &GLHUDSprite4, &GLHUDSprite5, &GLHUDSprite6};
  }

  // The board's pivots (the outer one that rolls, the inner one that pitches) and the preview's,
  // in order of number.
  std::array<const Pivot*, 3> Pivots() const {
    return {&GLDummyCube1, &GLDummyCube2, &GLDummyCube3};
  }

  // --- The parts by the role the shells, the scripts and the recorder know them by ---
  // The panel's buttons in the order Tab moves the focus through them.
  std::span<const Button* const> FocusOrder() const { return buttons_; }
  // The button a click on `target` lands on (none for the link), and the web address's label.
  const Button* ButtonOf(Clickable target) const;
  const Label& WebLink() const { return Label9; }
  Label& WebLink() { return Label9; }
  // The timer that runs the intro and the closing sequence, and whether that sequence runs.
  const Timer& SequenceTimer() const { return Timer10; }
  // The counters as the panel shows them, and the game-over banner.
  const Label& LevelCounter() const { return Label4; }
  const Label& LinesCounter() const { return Label6; }
  const Label& PointsCounter() const { return Label8; }
  Label& PointsCounter() { return Label8; }
  const HudSprite& GameOverBanner() const { return GLHUDSprite2; }
  // The pivot that rolls the well (the wobble's turn in the screen plane).
  Pivot& WellRoll() { return GLDummyCube2; }
  // The pivot that spins the next piece, and one step of its spin as its timer takes it.
  Pivot& PreviewSpin() { return GLDummyCube3; }
  const Pivot& PreviewSpin() const { return GLDummyCube3; }
  void SpinPreviewOnce() { Timer8Timer(); }
  bool SequenceRunning() const { return Timer10.Enabled(); }

  // The controls of each kind in painting order, and the views in drawing order.
  std::span<const Bevel* const> Bevels() const override { return bevels_; }
  std::span<const Image* const> Images() const override { return images_; }
  std::span<const Label* const> Labels() const override { return labels_; }
  std::span<const Button* const> Buttons() const override { return buttons_; }
  std::span<const SceneView> Views() const override { return views_; }

 private:
  void CreateControls();
  void SetUpScenes();
  void WireTimers();
  void BuildBlockGrids();
  void StartIntro();
  void RevealSidePanel();
  void Terminate();
  bool WindowActive() const;
  int32_t PolledKey() const;
  void FocusCheck();
  // Every control of the side panel (all but the playfield view), shown and hidden together.
  std::vector<Control*> SidePanel();

  const std::array<const Bevel*, 4> bevels_{&Bevel1, &Bevel2, &Bevel3, &Bevel4};
  const std::array<const Image*, 5> images_{&Image5, &Image4, &Image1, &Image2, &Image3};
  const std::array<const Label*, 6> labels_{&Label11, &Label4, &Label6, &Label8, &Label10, &Label9};
  const std::array<const Button*, 2> buttons_{&Button1, &Button6};
  const std::array<SceneView, 2> views_{
      {{&GLSceneViewer1, &GLScene1}, {&GLSceneViewer2, &GLScene2}}};

  TimerFacility& timers_;
  RandomSource& random_;
  const Platform& platform_;
  std::string caption_;
  int client_width_ = kClientWidth;
  int client_height_ = kCreatedClientHeight;
  bool question_open_ = false;
  bool terminated_ = false;
};

}  // namespace quadrop
