// The floor the game window is measured against: the least an SDL program can do to present
// frames in a window like the game's (its client size, OpenGL 3.3 core, double-buffered, no
// vsync).
// It presents FRAMES frames evenly over SECONDS seconds, each a clear of the whole window and a
// buffer swap, handles its events, and reports on standard error, in the game's format, its
// processor time, the time from main to its first presented frame and its peak memory.
//
//   quadrop-bench-presenter FRAMES SECONDS
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "game/form1.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

int Fail(const std::string& what) {
  std::cerr << "quadrop-bench-presenter: " << what << ": " << SDL_GetError() << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point start = Clock::now();
  if (argc != 3) {
    std::cerr << "usage: quadrop-bench-presenter FRAMES SECONDS\n";
    return 2;
  }
  const long frames = std::strtol(argv[1], nullptr, 10);
  const double seconds = std::strtod(argv[2], nullptr);
  if (frames <= 0 || seconds <= 0) {
    std::cerr << "quadrop-bench-presenter: FRAMES and SECONDS must be positive\n";
    return 2;
  }

  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("SDL_Init");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow(
      "Quadrop presenter", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, quadrop::kClientWidth,
      quadrop::kClientHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (window == nullptr) return Fail("SDL_CreateWindow");
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) return Fail("SDL_GL_CreateContext");
  SDL_GL_SetSwapInterval(0);
  SDL_ShowWindow(window);

  rusage before{};
  double first_frame_ms = 0;
  int64_t first_frame_unix_us = 0;
  const auto spacing = std::chrono::duration<double>(seconds / static_cast<double>(frames));
  Clock::time_point presenting_since{};
  bool quit = false;
  for (long k = 0; k < frames && !quit; ++k) {
    if (k > 0) {
      std::this_thread::sleep_until(presenting_since +
                                    std::chrono::duration_cast<Clock::duration>(spacing * k));
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) quit = true;
    }
    const float shade = static_cast<float>(k % 2);
    glClearColor(shade, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    if (k == 0) {
      // What follows is the steady state the game is compared with.
      presenting_since = Clock::now();
      first_frame_ms = std::chrono::duration<double, std::milli>(presenting_since - start).count();
      first_frame_unix_us = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
      getrusage(RUSAGE_SELF, &before);
    }
  }
  const double wall = std::chrono::duration<double>(Clock::now() - presenting_since).count();
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  const double cpu = Seconds(after.ru_utime) + Seconds(after.ru_stime) - Seconds(before.ru_utime) -
                     Seconds(before.ru_stime);
  std::cerr << "quadrop-stats: presenter wall_s=" << wall << " cpu_s=" << cpu
            << " cpu_pct=" << (wall > 0 ? 100.0 * cpu / wall : 0.0) << " frames=" << frames - 1
            << " first_frame_ms=" << first_frame_ms
            << " first_frame_unix_us=" << first_frame_unix_us
            << " peak_rss_mib=" << static_cast<double>(after.ru_maxrss) / 1024.0 << '\n';

  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
