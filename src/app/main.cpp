// The game: one window on the desktop, driven by the real clock.
#include <SDL.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "app/program.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/real_time_loop.h"
#include "platform/sdl/run_statistics.h"
#include "platform/sdl/sdl_machine.h"
#include "platform/sdl/startup_error.h"
#include "platform/sdl/steady_clock.h"
#include "platform/sdl/window_icon.h"
#include "render/gl/scene_renderer.h"
#include "render/panel/panel_painter.h"
#include "render/panel/question_box.h"

namespace {

// QUADROP_STATS=1 reports tick lateness, frames, start-up time, processor time and peak memory
// on standard error when the game ends.
bool StatisticsWanted() {
  const char* wanted = std::getenv("QUADROP_STATS");
  return wanted != nullptr && *wanted != '\0' && std::string(wanted) != "0";
}

int RunGame(const quadrop::SteadyClock& clock) {
  using namespace quadrop;
  const std::string title(kApplicationTitle);
  SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
  // A close of the window is the game's close request; only a signal quits outright.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");

  GameWindow window(title, 800, 600);
  window.SetIcon(WindowIcon());
  SdlMachine machine(window.Handle());
  // The slow preparations come first: the timers start their periods when the program is
  // created, and the loop should take them up at once.
  LoadQuestionFonts();
  SceneRenderer renderer;
  const Platform platform{clock, machine, machine, machine, machine};
  Program program(platform);
  LoadPanelFonts(program.Form1);
  window.SetTitle(program.Form1.Caption());

  RunStatistics statistics;
  const bool report = StatisticsWanted();
  RealTimeLoop(window, program, renderer, clock, report ? &statistics : nullptr).Run();
  if (report) statistics.Report(std::cerr, clock.Now());
  return 0;
}

}  // namespace

int main(int, char**) {
  const quadrop::SteadyClock clock;  // first of all: the start-up time counts from here
  try {
    return RunGame(clock);
  } catch (const std::exception& error) {
    std::cerr << "quadrop: " << error.what() << '\n';
    return 1;
  }
}
