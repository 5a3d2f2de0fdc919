// What a frame of the client area costs, offscreen at the client's size, against a frame that only
// clears and reads back (the floor of any frame). Every frame is read back whole, as a window's
// buffer swap would take it. Each is timed in real time and in processor time of all threads.
//   BM_FullFrame   both views and the side panel drawn from scratch, as a screenshot is;
//   BM_RestFrame   the window at rest: one tick of the spinning preview, drawn as the game window
//                  draws (only what changed);
//   BM_PlayFrame   a game in play: the piece shifted and the preview turned, likewise;
//   BM_WobbleFrame a wobble step: the whole well turned and the preview too, likewise.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <chrono>
#include <string_view>

#include "game/form1.h"
#include "game/program.h"
#include "render/gl/client_area.h"
#include "render/gl/client_composer.h"
#include "render/gl/offscreen_client_area.h"
#include "render/panel/panel_painter.h"
#include "sim/sim_platform.h"

namespace quadrop {
namespace {

class Game {
 public:
  Game() : platform_(machine_.AsPlatform()), program_(platform_) {}

  // After the intro, with the side panel shown.
  void EndIntro() { Advance(6070); }

  // A game 1.5 s after START with the bottom four rows of the well stacked.
  void StartWithAStack() {
    EndIntro();
    program_.Click(Clickable::Start);
    constexpr std::array<std::string_view, 4> kStack{"1111.22233", "44.5556677", ".3..5...7.",
                                                     "....2....."};
    for (int k = 0; k < 4; ++k) {
      for (int c = 0; c < kWellColumns; ++c) {
        const char cell = kStack[k][c];
        program_.Game.Board[c + 2][kWellRows - k] = cell == '.' ? 0 : cell - '0';
      }
    }
    Advance(1500);
  }

  void Advance(int ms) {
    AdvanceVirtualTime(program_, machine_.Clock,
                       machine_.Clock.Now() + std::chrono::milliseconds(ms));
  }

  TForm1& Form() { return program_.Form1; }

 private:
  SimMachine machine_;
  Platform platform_;
  Program program_;
};

OffscreenClientArea& Area() {
  static OffscreenClientArea area(kClientWidth, kClientHeight);
  return area;
}

SceneRenderer& CurrentRenderer() {
  Area().Context().MakeCurrent();
  return Area().Renderer();
}

// The game window's way of drawing: a composer in the offscreen context, the side panel given
// once, then frame after frame of what changed. Each frame is read back whole.
class Window {
 public:
  explicit Window(Game& game)
      : game_(game), composer_(CurrentRenderer(), kClientWidth, kClientHeight) {
    panel_ = PaintClientControls(game.Form(), PanelUiState{});
    composer_.SetClientImage(ClientLayer::Under, &panel_);
    Frame();
  }

  void Frame() {
    Area().Context().MakeCurrent();
    composer_.Draw(composer_.PlanFrame(game_.Form()));
    composer_.Framebuffer().ReadPixels(frame_);
    benchmark::DoNotOptimize(frame_.Pixels.data());
  }

 private:
  Game& game_;
  ClientComposer composer_;
  RgbaImage panel_;
  RgbaImage frame_;
};

void BM_EmptyFrame(benchmark::State& state) {
  OffscreenClientArea& area = Area();
  RgbaImage frame;
  for (auto _ : state) {
    area.Context().MakeCurrent();
    glViewport(0, 0, kClientWidth, kClientHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    area.Context().ReadPixels(frame);
    benchmark::DoNotOptimize(frame.Pixels.data());
  }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_FullFrame(benchmark::State& state) {
  OffscreenClientArea& area = Area();
  Game game;
  game.StartWithAStack();
  const RgbaImage panel = PaintClientControls(game.Form(), PanelUiState{});
  for (auto _ : state)
    benchmark::DoNotOptimize(area.Draw(game.Form(), &panel).Pixels.data());
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_RestFrame(benchmark::State& state) {
  Game game;
  game.EndIntro();
  Window window(game);
  for (auto _ : state) {
    game.Advance(10);
    window.Frame();
  }
}
BENCHMARK(BM_RestFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_PlayFrame(benchmark::State& state) {
  Game game;
  game.StartWithAStack();
  Window window(game);
  int32_t key = VK_LEFT;
  for (auto _ : state) {
    game.Form().HandleKey(key);
    key = key == VK_LEFT ? VK_RIGHT : VK_LEFT;
    game.Form().SpinPreviewOnce();
    window.Frame();
  }
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_WobbleFrame(benchmark::State& state) {
  Game game;
  game.StartWithAStack();
  Window window(game);
  float roll = 0.0f;
  for (auto _ : state) {
    roll = roll >= 40.0f ? -40.0f : roll + 10.0f;
    game.Form().WellRoll().SetRollAngle(roll);
    game.Form().SpinPreviewOnce();
    window.Frame();
  }
}
BENCHMARK(BM_WobbleFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace quadrop
