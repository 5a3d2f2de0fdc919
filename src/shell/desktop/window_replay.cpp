#include "shell/desktop/window_replay.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <istream>
#include <ostream>
#include <thread>

#include "render/gl/client_area.h"
#include "render/gl/png_file.h"
#include "render/gl/texture_framebuffer.h"
#include "render/panel/panel_painter.h"
#include "render/panel/question_box.h"
#include "shell/desktop/sdl_event_translation.h"

namespace quadrop {
namespace {

using std::chrono::milliseconds;

// Thrown through the script's run when the window is closed or a signal came.
struct ReplayEnded {};

// How long the replay sleeps at most before it looks at the window again.
constexpr TimePoint kLongestSleep = milliseconds(100);

}  // namespace

WindowReplay::WindowReplay(GameWindow& window, SceneRenderer& renderer, ClientComposer& composer,
                           const SteadyClock& clock)
    : window_(window), renderer_(renderer), composer_(composer), clock_(clock) {}

WindowReplay::~WindowReplay() = default;

int WindowReplay::Run(std::istream& script, std::ostream& out, std::ostream& err, uint32_t seed,
                      const std::string& output_folder) {
  ScriptOptions options;
  options.seed = seed;
  options.output_folder = output_folder;
  options.screenshot = WindowScreenshotWriter();
  options.pace = this;
  clock_.Restart();
  int status = 0;
  try {
    status = RunScript(script, out, err, options);
  } catch (const ReplayEnded&) {
    status = 0;
  }
  // The program is gone with the script's run.
  session_.reset();
  out.flush();
  return status;
}

void WindowReplay::Until(Program& program, TimePoint at) {
  if (session_ == nullptr || &session_->ShownProgram() != &program) {
    session_ = std::make_unique<Session>(clock_, program);
    session_->StartDrawing({window_, composer_, window_.RefreshRate()});
    window_.SetTitle(program.Form1.Caption());
  }
  // Something was done since the last look: a tick, or the commands before this wait.
  session_->ShownProgramMoved();
  const TimePoint deadline = at;
  for (;;) {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      if (!HandleEvent(event)) throw ReplayEnded{};
    }
    const TimePoint frame = session_->Turn();
    const TimePoint now = clock_.Now();
    if (now >= deadline) return;
    const TimePoint wake = std::min({deadline, now + kLongestSleep, std::max(frame, now)});
    const auto wait = std::chrono::duration_cast<milliseconds>(wake - now) - milliseconds(1);
    if (wait >= milliseconds(1)) {
      if (SDL_WaitEventTimeout(&event, static_cast<int>(wait.count())) != 0 &&
          !HandleEvent(event)) {
        throw ReplayEnded{};
      }
    } else {
      std::this_thread::sleep_until(clock_.ToSystem(wake));
    }
  }
}

void WindowReplay::BetweenCommands() {
  SDL_PumpEvents();
  if (SDL_HasEvent(SDL_QUIT)) throw ReplayEnded{};
  std::array<SDL_Event, 64> events;
  const int count = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_PEEKEVENT,
                                   SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int k = 0; k < count; ++k) {
    if (events[static_cast<size_t>(k)].window.event == SDL_WINDOWEVENT_CLOSE) throw ReplayEnded{};
  }
}

bool WindowReplay::HandleEvent(const SDL_Event& event) {
  // The keyboard, the pads and the mouse reach no program here: the session shows one that the
  // script drives.
  return TakeEvent(event, *session_, window_, nullptr) && !session_->Ended();
}

ScreenshotWriter WindowScreenshotWriter() {
  struct Drawing {
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<TextureFramebuffer> frame;
    RgbaImage image;
  };
  auto drawing = std::make_shared<Drawing>();
  return [drawing](const Program& program) {
    const TForm1& form = program.Form1;
    // A renderer of its own, so that the window's keeps the pictures it holds.
    if (drawing->renderer == nullptr) {
      drawing->renderer = std::make_unique<SceneRenderer>();
      drawing->frame =
          std::make_unique<TextureFramebuffer>(form.ClientWidth(), form.ClientHeight());
    }
    // No button pressed or focused: the window as it looks before anyone touches it.
    const RgbaImage panel = PaintClientControls(form, PanelUiState{});
    std::optional<RgbaImage> question;
    if (form.QuestionOpen()) question = PaintQuestion(kCloseQuestion, QuestionUiState{});
    drawing->frame->BindForDrawing();
    DrawClientArea(form, *drawing->renderer, &panel, question ? &*question : nullptr);
    drawing->frame->ReadPixels(drawing->image);
    return EncodePng(drawing->image);
  };
}

}  // namespace quadrop
