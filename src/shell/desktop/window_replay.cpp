#include "shell/desktop/window_replay.h"

#include <memory>
#include <ostream>

#include "game/program.h"
#include "render/screenshot/client_screenshot.h"
#include "script/script_streams.h"
#include "shell/desktop/real_time_loop.h"
#include "shell/script_replay.h"

namespace quadrop {

int PlayWindowReplay(GameWindow& window, ClientComposer& composer, Gamepads& pads,
                     const SteadyClock& clock, std::istream& script, std::ostream& out,
                     std::ostream& err, uint32_t seed, const std::string& output_folder) {
  StreamSource source(script);
  StreamSink out_sink(out);
  StreamSink err_sink(err);
  ScriptOptions options;
  options.seed = seed;
  options.output_folder = output_folder;
  options.screenshot = WindowScreenshotWriter();
  ScriptReplay replay(clock, source, out_sink, err_sink, options);
  replay.StartDrawing({window, composer, window.RefreshRate()});
  RealTimeLoop(window, replay, pads, clock).Run();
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
