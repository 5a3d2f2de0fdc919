#include "shell/desktop/window_replay.h"

#include <algorithm>
#include <array>
#include <istream>
#include <iterator>
#include <memory>
#include <ostream>

#include "game/program.h"
#include "render/screenshot/client_screenshot.h"
#include "script/script_command.h"
#include "script/script_streams.h"
#include "shell/desktop/real_time_loop.h"
#include "shell/replay_outline.h"
#include "shell/replay_watching.h"
#include "shell/script_replay.h"

namespace quadrop {
namespace {

// The script whole, as far as a run reads it: up to the bound, and the line that goes past it,
// which the run stops at as the simulator does. Read a piece at a time, so that a small script
// takes little memory.
std::string ReadScript(std::istream& script) {
  constexpr size_t kMostRead = kLongestScript + kLongestScriptLine + 2;
  std::string text;
  std::array<char, 64 * 1024> chunk;
  while (text.size() < kMostRead && script) {
    script.read(chunk.data(),
                static_cast<std::streamsize>(std::min(chunk.size(), kMostRead - text.size())));
    text.append(chunk.data(), static_cast<size_t>(script.gcount()));
  }
  return text;
}

// The replay as the window watches it: its keys move it, and its title says where it is.
class WatchedReplay final : public RealTimeRun {
 public:
  WatchedReplay(ScriptReplay& replay, GameWindow& window, TimePoint length)
      : replay_(replay), window_(window), length_(length) {}

  void Key(const WindowKeyPress& key, bool down, bool repeat, bool, bool) override {
    // A watcher who took the replay in hand keeps it open at its end.
    if (down && WatchByKey(replay_, key.Key, repeat, length_)) replay_.KeepOpenAtTheEnd();
  }
  void Pointer(PointerAction action, int x, int y) override { replay_.Pointer(action, x, y); }
  void FocusLost() override { replay_.FocusLost(); }
  void CloseRequested() override { replay_.CloseRequested(); }
  bool PadRead(int pad, const PadReading& reading) override {
    return replay_.PadRead(pad, reading);
  }
  void Exposed() override { replay_.Exposed(); }
  void SomethingHappened() override { replay_.SomethingHappened(); }

  TimePoint Turn() override {
    const TimePoint wake = replay_.Turn();
    const Program* program = replay_.ShownProgram();
    const std::string caption =
        program != nullptr ? program->Form1.Caption() : std::string(kApplicationTitle);
    std::string title =
        WatchingTitle(caption, replay_.At(), length_, replay_.SpeedInQuarters(), replay_.Playing());
    if (title != title_) {
      window_.SetTitle(title);
      title_ = std::move(title);
    }
    return wake;
  }
  bool Ended() const override { return replay_.Ended(); }
  RunStatistics* Statistics() const override { return nullptr; }

 private:
  ScriptReplay& replay_;
  GameWindow& window_;
  TimePoint length_;
  std::string title_;
};

}  // namespace

int PlayWindowReplay(GameWindow& window, ClientComposer& composer, Gamepads& pads,
                     const SteadyClock& clock, std::istream& script, std::ostream& out,
                     std::ostream& err, const WindowReplayOptions& replay_options) {
  std::string text = ReadScript(script);
  StreamSink out_sink(out);
  StreamSink err_sink(err);
  ScriptOptions options;
  options.seed = replay_options.Seed;
  options.output_folder = replay_options.OutputFolder;
  options.screenshot = WindowScreenshotWriter();
  const ReplayOutline outline = OutlineReplay(text, options);
  ScriptReplay replay(clock, std::move(text), out_sink, err_sink, options);
  if (replay_options.At) {
    replay.Pause();
    replay.Seek(*replay_options.At);
    replay.KeepOpenAtTheEnd();
  }
  replay.StartDrawing({window, composer, window.RefreshRate()});
  WatchedReplay watched(replay, window, outline.Length);
  RealTimeLoop(window, watched, pads, clock).Run();
  out.flush();
  return replay.Status();
}

ScreenshotWriter WindowScreenshotWriter() {
  auto shot = std::make_shared<std::unique_ptr<ClientScreenshot>>();
  return [shot](const Program& program) {
    const TForm1& form = program.Form1;
    if (*shot == nullptr) {
      *shot = std::make_unique<ClientScreenshot>(form.ClientWidth(), form.ClientHeight());
    }
    return (*shot)->Png(form, form.QuestionOpen() ? &kCloseQuestion : nullptr);
  };
}

}  // namespace quadrop
