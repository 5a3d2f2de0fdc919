#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/game_state.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/random_source.h"
#include "platform/scene/scene.h"
#include "platform/timer.h"

namespace quadrop {

// The author's web page, shown in the side panel and offered when the window closes. Written as
// a page is named, without a scheme, so that it fits the panel beside the counters' boxes.
inline constexpr std::string_view AuthorWebAddress = "norvik.example.org";

// The question asked when the window is closed.
inline constexpr std::string_view kCloseQuestionTitle = "Information";
inline constexpr std::string_view kCloseQuestionText =
    "Czy chcesz teraz odwiedzić moją stronę internetową?";

enum class QuestionAnswer { Yes, No, Dismissed };

// The main window: every control of the side panel, the ten timers, both scenes with their
// objects, and the handlers and routines of the game. Routines reach the program-wide game
// variables through `G`.
class TForm1 {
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
  int ClientWidth() const { return client_width_; }
  int ClientHeight() const { return client_height_; }

  GameState& G;

  // --- Side panel ---
  Image Image5;
  Label Label11;
  Bevel Bevel1;
  Image Image4;
  Bevel Bevel2;
  Image Image1;
  Label Label4;
  Bevel Bevel3;
  Image Image2;
  Label Label6;
  Bevel Bevel4;
  Image Image3;
  Label Label8;
  Label Label10;
  Label Label9;
  Button Button1;
  Button Button6;
  SceneViewer GLSceneViewer1;
  SceneViewer GLSceneViewer2;

  // --- Timers ---
  Timer Timer1;
  Timer Timer2;
  Timer Timer3;
  Timer Timer4;
  Timer Timer5;
  Timer Timer6;
  Timer Timer7;
  Timer Timer8;
  Timer Timer9;
  Timer Timer10;

  // --- The playfield scene ---
  Scene GLScene1;
  Cube& GLCube5;
  LightSource& GLLightSource1;
  Pivot& GLDummyCube2;
  Pivot& GLDummyCube1;
  Cube& GLCube1;
  Cube& GLCube2;
  Cube& GLCube3;
  Cube& GLCube4;
  HudSprite& GLHUDSprite1;
  HudSprite& GLHUDSprite2;
  HudSprite& GLHUDSprite3;
  HudSprite& GLHUDSprite6;
  HudSprite& GLHUDSprite4;
  HudSprite& GLHUDSprite5;
  Camera& GLCamera1;

  // --- The preview scene ---
  Scene GLScene2;
  LightSource& GLLightSource2;
  Pivot& GLDummyCube3;
  Camera& GLCamera2;

  // Block grids, indexed from 1: BoardCubes[column 1..10][row 1..18], PreviewCubes[i][j].
  std::array<std::array<Cube*, kWellRows + 1>, kWellColumns + 1> BoardCubes{};
  std::array<std::array<Cube*, 5>, 5> PreviewCubes{};

  // The timers in order of number, for code that treats them alike.
  std::array<Timer*, 10> Timers() {
    return {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5,
            &Timer6, &Timer7, &Timer8, &Timer9, &Timer10};
  }
  std::array<const Timer*, 10> Timers() const {
    return {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5,
            &Timer6, &Timer7, &Timer8, &Timer9, &Timer10};
  }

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

  TimerFacility& timers_;
  RandomSource& random_;
  const Platform& platform_;
  std::string caption_;
  int client_width_ = 800;
  int client_height_ = 599;
  bool question_open_ = false;
  bool terminated_ = false;
};

}  // namespace quadrop
