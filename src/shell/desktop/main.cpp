// The game: one window on the desktop, driven by the real clock.
#include <SDL.h>

#include <signal.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/steady_clock.h"
#include "game/panel_fonts.h"
#include "game/program.h"
#include "render/gl/client_composer.h"
#include "render/gl/scene_renderer.h"
#include "render/panel/panel_painter.h"
#include "render/panel/question_box.h"
#include "render/pictures/pictures.h"
#include "script/output_folder.h"
#include "script/script_file.h"
#include "shell/desktop/command_line.h"
#include "shell/desktop/game_window.h"
#include "shell/desktop/gamepads.h"
#include "shell/desktop/leak_report_libraries.h"
#include "shell/desktop/real_time_loop.h"
#include "shell/desktop/sdl_machine.h"
#include "shell/desktop/startup_error.h"
#include "shell/desktop/whole_file.h"
#include "shell/desktop/window_icon.h"
#include "shell/desktop/window_replay.h"
#include "shell/desktop/x11_error_trap.h"
#include "shell/run_statistics.h"
#include "shell/session.h"

namespace {

// The random source's seed, chosen on the command line.
class FixedSeed final : public quadrop::SeedSource {
 public:
  explicit FixedSeed(uint32_t seed) : seed_(seed) {}
  uint32_t ReadSeed() override { return seed_; }

 private:
  uint32_t seed_;
};

// QUADROP_STATS=1 reports tick lateness, frames, start-up time, processor time and peak memory
// on standard error when the game ends, and for the stretch since the last report on SIGUSR1.
bool StatisticsWanted() {
  const char* wanted = std::getenv("QUADROP_STATS");
  return wanted != nullptr && *wanted != '\0' && std::string(wanted) != "0";
}

// What needs neither the window nor OpenGL, done while they are being set up: decoding the
// pictures and opening every font of the side panel and the close question (which finds out a
// machine without fonts).
std::future<void> PrepareMeanwhile() {
  return std::async(std::launch::async, [] {
    using namespace quadrop;
    PictureImage(AnyPicture());
    LoadQuestionFonts(kCloseQuestion);
    LoadPanelFonts(kPanelFonts);
  });
}

// A hang-up is taken as SDL takes a terminate: as a request to quit.
void TerminateInstead(int) {
  raise(SIGTERM);
}

// A hang-up (the terminal closed), and SIGUSR1 where it does not ask for statistics, end the game
// as SDL's terminate does: cleanly, with the recording written, where by default they would kill
// it and lose the recording.
void OtherEndsAsTerminate(bool statistics_on_user_signal) {
  struct sigaction terminate {};
  if (sigaction(SIGTERM, nullptr, &terminate) != 0 || terminate.sa_handler == SIG_DFL ||
      terminate.sa_handler == SIG_IGN) {
    return;
  }
  struct sigaction instead {};
  instead.sa_handler = &TerminateInstead;
  sigemptyset(&instead.sa_mask);
  sigaction(SIGHUP, &instead, nullptr);
  if (!statistics_on_user_signal) sigaction(SIGUSR1, &instead, nullptr);
}

int RunGame(const quadrop::SteadyClock& clock, const quadrop::GameOptions& options) {
  using namespace quadrop;
  // A recording that cannot be written is found out before the window opens. A reader of a pipe
  // recorded into that goes away makes the next write fail (EPIPE) instead of killing the game.
  std::optional<WholeFile> recording;
  if (options.record_file) {
    signal(SIGPIPE, SIG_IGN);
    recording.emplace(*options.record_file);
  }
  // A script that cannot be read, or a folder for its screenshots that cannot be written, is a
  // mistake in the command line, as in the simulator.
  std::ifstream replay;
  const std::string output_folder = options.output_dir.value_or(".");
  if (options.replay_file) {
    std::string problem = OpenScript(*options.replay_file, replay);
    if (problem.empty() && options.output_dir) problem = OutputFolderProblem(output_folder);
    if (!problem.empty()) {
      std::cerr << "quadrop: " << problem << '\n';
      return 2;
    }
  }
  const bool report = StatisticsWanted();
  if (report) RunStatistics::ReportOnSignal();
  RunStatistics statistics;
  const std::string title(kApplicationTitle);
  SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
  // A close of the window is the game's close request; only a signal quits outright.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Mesa's software renderer draws on this thread instead of waking helper threads for every
  // frame, which costs more than the few pixels a frame of this game usually changes. Set before
  // any other thread runs, and only when the user has not chosen.
  setenv("LP_NUM_THREADS", "0", 0);
  std::future<void> prepared = PrepareMeanwhile();

  // Writes the recording whole, once: when the game ends, or when the X server goes. Declared
  // before the window, which may still meet a lost server when it goes.
  std::function<void()> finish_recording;
  WatchX11Errors();
  GameWindow window(title, kClientWidth, kClientHeight, options.scale, options.fullscreen);
  // SDL turns SIGINT and SIGTERM into a quit; a hang-up and SIGUSR1 (unless it asks for
  // statistics) end the game the same way.
  OtherEndsAsTerminate(report);
  // A window destroyed from outside ends the game as a close does; a lost X server ends the
  // process after writing the recording.
  EndQuietlyWhenTheWindowGoes(window.Handle(), [&finish_recording] {
    if (finish_recording) finish_recording();
  });
  // The window comes up at once, black as the game's first frame is; everything slow follows
  // behind it, before the timers start.
  window.Show();
  statistics.WindowShown(clock.Now());
  Gamepads pads;
  SdlMachine machine(window.Handle());
  SceneRenderer renderer;
  ClientComposer composer(renderer, kClientWidth, kClientHeight);
  // The OpenGL driver is loaded by now.
  KeepLibrariesForTheLeakReport();
  // The first frame of each kind costs the driver tens of milliseconds of preparation, and the
  // first use of each new buffer costs the machine more: both are taken here.
  window.BindBackBuffer();
  renderer.WarmUp();
  prepared.get();
  window.SetIcon(WindowIcon());
  if (options.replay_file) {
    WindowReplayOptions replay_options;
    replay_options.Seed = options.seed.value_or(1);
    replay_options.OutputFolder = output_folder;
    if (options.replay_at_ms) replay_options.At = std::chrono::milliseconds(*options.replay_at_ms);
    return PlayWindowReplay(window, composer, pads, clock, replay, std::cout, std::cerr,
                            replay_options);
  }
  std::optional<FixedSeed> fixed_seed;
  if (options.seed) fixed_seed.emplace(*options.seed);
  SeedSource& seed = fixed_seed ? static_cast<SeedSource&>(*fixed_seed) : machine;
  // The timers start their periods when the program is created: everything slow comes before,
  // and the loop takes them up at once.
  SessionOptions session_options;
  if (report) session_options.Statistics = &statistics;
  if (recording) {
    session_options.Record = true;
    // Kept on disk as it goes: a full disk, a pipe's reader gone or one that does not read end
    // the game when it shows, with one line saying what was lost.
    session_options.RecordingSink = [&recording](std::string_view text) {
      recording->Append(text);
    };
  }
  Session session(clock, {machine, machine, seed, machine.Keyboard()}, session_options);
  session.StartDrawing({window, composer, window.RefreshRate()});
  window.SetTitle(session.ShownProgram().Form1.Caption());

  if (recording) {
    finish_recording = [&, done = false]() mutable {
      if (done) return;
      done = true;
      recording->Commit(session.RecordingRest());
    };
  }
  // The session goes before the window: the recording is not looked at after.
  struct Forget {
    std::function<void()>& finish;
    ~Forget() { finish = nullptr; }
  } forget_recording{finish_recording};
  RealTimeLoop(window, session, pads, clock).Run();
  if (report) statistics.Report(std::cerr, clock.Now());
  if (finish_recording) finish_recording();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const quadrop::SteadyClock clock;  // first of all: the start-up time counts from here
  // --help, --version and mistakes are answered before anything of the window is touched.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const quadrop::GameCommandLine command_line = quadrop::ParseGameCommandLine(args);
  if (command_line.action != quadrop::GameCommandLine::Action::Run) {
    return quadrop::AnswerGameCommandLine(command_line, std::cout, std::cerr);
  }
  const quadrop::GameOptions& options = command_line.options;
  try {
    return RunGame(clock, options);
  } catch (const std::exception& error) {
    std::cerr << "quadrop: " << error.what() << '\n';
    return 1;
  }
}
