// The cost of one frame of the client area, offscreen at 800 x 600: both views of a game in play
// (a stack, a falling piece, the spinning preview), against a frame that only clears and reads
// back. The difference is what drawing the scenes adds.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <chrono>
#include <string_view>

#include "app/program.h"
#include "render/gl/client_area.h"
#include "render/gl/offscreen_client_area.h"
#include "sim/sim_platform.h"

namespace quadrop {
namespace {

// A game 1.5 s after START with the bottom four rows of the well stacked.
class PlayState {
 public:
  PlayState() : platform_(machine_.AsPlatform()), program_(platform_) {
    Advance(6070);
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

  const TForm1& Form() const { return program_.Form1; }

 private:
  void Advance(int ms) {
    AdvanceVirtualTime(program_, machine_.Clock,
                       machine_.Clock.Now() + std::chrono::milliseconds(ms));
  }

  SimMachine machine_;
  Platform platform_;
  Program program_;
};

OffscreenClientArea& Area() {
  static OffscreenClientArea area(800, 600);
  return area;
}

void BM_EmptyFrame(benchmark::State& state) {
  OffscreenClientArea& area = Area();
  RgbaImage frame;
  for (auto _ : state) {
    area.Context().MakeCurrent();
    glViewport(0, 0, 800, 600);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    area.Context().ReadPixels(frame);
    benchmark::DoNotOptimize(frame.Pixels.data());
  }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_PlayFrame(benchmark::State& state) {
  OffscreenClientArea& area = Area();
  const PlayState play;
  for (auto _ : state)
    benchmark::DoNotOptimize(area.Draw(play.Form()).Pixels.data());
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond);

// The same frame without the read-back: what a window pays before presenting it.
void BM_PlayFrameDrawOnly(benchmark::State& state) {
  OffscreenClientArea& area = Area();
  const PlayState play;
  for (auto _ : state) {
    area.Context().MakeCurrent();
    DrawClientArea(play.Form(), area.Renderer(), nullptr, nullptr);
    glFinish();
  }
}
BENCHMARK(BM_PlayFrameDrawOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quadrop
