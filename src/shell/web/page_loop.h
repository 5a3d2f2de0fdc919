#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "game/program.h"
#include "render/gl/client_composer.h"
#include "render/gl/scene_renderer.h"
#include "shell/frame_presenter.h"
#include "shell/program_time.h"
#include "shell/run_statistics.h"
#include "shell/tick_delivery.h"
#include "shell/web/canvas_surface.h"
#include "shell/web/page_clock.h"
#include "shell/web/page_machine.h"
#include "shell/window_input.h"

namespace quadrop {

// Runs the program in the page. The browser owns the event loop: each turn delivers the due
// ticks, has the presenter draw what changed, and asks the page to wake it again at the next
// deadline (Module.quadropWakeAt); the page's events come in between turns and are followed by
// a turn of their own.
//
// The drawing lives in the canvas's WebGL context. When the browser takes the context away, the
// timers go on and nothing is drawn; when it gives it back, the renderer and the composer are
// made anew and the whole picture is presented again.
class PageLoop {
 public:
  PageLoop(const PageClock& clock, PageMachine& machine, CanvasSurface& surface);
  ~PageLoop();
  PageLoop(const PageLoop&) = delete;
  PageLoop& operator=(const PageLoop&) = delete;

  // Creates the program, which starts its timers, and takes the first turn. The WebGL context
  // must be current.
  void Start();
  void Turn();

  // The page's events, in canvas pixels and the game's own key names.
  void Pointer(int kind, int x, int y);
  void Key(WindowKey key, bool down, bool shift, bool alt, char letter, int32_t virtual_key);
  void FocusChanged(bool focused);
  void VisibilityChanged(bool hidden);
  void CloseRequested();
  // A panel button clicked by other means than the mouse or the keyboard (a game pad).
  void ClickPanelButton(PanelButton button);
  void ContextLost();
  void ContextRestored();

  bool Ended() const { return program_ && program_->Ended(); }
  // The running program, to read what its panel shows; null before Start.
  const Program* CurrentProgram() const { return program_.get(); }
  const RunStatistics& Statistics() const { return statistics_; }

 private:
  // What lives in the WebGL context.
  struct Drawing {
    Drawing();
    SceneRenderer Renderer;
    ClientComposer Composer;
  };
  // Draws with a new renderer and composer, in the current context; the first frame shows it all.
  void StartDrawing();
  // The next moment the loop must wake for, ticks and the next frame included.
  TimePoint NextDeadline() const;
  // Something the page did may change what the canvas shows; the program's time moves to it.
  void SomethingHappened();

  const PageClock& clock_;
  PageMachine& machine_;
  CanvasSurface& surface_;
  RunStatistics statistics_;
  // The program's time: ticks at their due instants, the page's events at whole milliseconds,
  // as in the desktop window and the simulator.
  std::unique_ptr<ProgramTime> time_;
  // What the program was created with; it keeps the platform by reference.
  std::unique_ptr<const Platform> platform_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<WindowInput> input_;
  std::unique_ptr<TickDelivery> ticks_;
  // Both null while the context is lost.
  std::unique_ptr<Drawing> drawing_;
  std::unique_ptr<FramePresenter> presenter_;
  bool ended_reported_ = false;
};

}  // namespace quadrop
