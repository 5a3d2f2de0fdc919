#pragma once

#include <memory>
#include <string_view>

#include "render/gl/client_composer.h"
#include "render/gl/scene_renderer.h"
#include "shell/run_statistics.h"
#include "shell/session.h"
#include "shell/web/canvas_surface.h"
#include "shell/web/page_clock.h"
#include "shell/web/page_machine.h"

namespace quadrop {

// Runs the session in the page. The browser owns the event loop: each turn is the session's
// turn, after which the page is asked to wake the loop again at the moment the session names
// (Module.quadropWakeAt); the page's events come in between turns and are followed by a turn of
// their own.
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

  // The page's events: a key by its KeyboardEvent.code, the pointer by its event's type, in
  // canvas pixels. Key() says whether the game takes the key, for the page to keep it from the
  // browser.
  bool Key(std::string_view code, bool down, bool repeat, bool shift, bool alt);
  void Pointer(std::string_view type, int x, int y);
  void FocusChanged(bool focused);
  void VisibilityChanged(bool hidden);
  void CloseRequested();
  // A panel button clicked by other means than the mouse or the keyboard (a game pad).
  void ClickPanelButton(PanelButton button);
  void ContextLost();
  void ContextRestored();

  bool Ended() const { return session_ && session_->Ended(); }
  // The running program, to read what its panel shows; null before Start.
  const Program* CurrentProgram() const { return session_ ? &session_->ShownProgram() : nullptr; }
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
  bool Running() const { return session_ && !session_->Ended(); }

  const PageClock& clock_;
  PageMachine& machine_;
  CanvasSurface& surface_;
  RunStatistics statistics_;
  std::unique_ptr<Session> session_;
  // Null while the context is lost.
  std::unique_ptr<Drawing> drawing_;
  bool ended_reported_ = false;
};

}  // namespace quadrop
