#include "shell/web/page_loop.h"

#include <emscripten/emscripten.h>

#include <optional>

#include "game/form1.h"
#include "shell/web/page_keys.h"

namespace quadrop {

PageLoop::Drawing::Drawing() : Composer(Renderer, kClientWidth, kClientHeight) {}

PageLoop::PageLoop(const PageClock& clock, PageMachine& machine, CanvasSurface& surface)
    : clock_(clock), machine_(machine), surface_(surface) {}

PageLoop::~PageLoop() = default;

void PageLoop::Start() {
  drawing_ = std::make_unique<Drawing>();
  // The first frame of each kind costs the browser its preparation of the shaders: taken here,
  // before the timers start.
  surface_.BindBackBuffer();
  drawing_->Renderer.WarmUp();
  session_ =
      std::make_unique<Session>(clock_, SessionMachine{machine_, machine_, machine_, machine_},
                                SessionOptions{.Statistics = &statistics_});
  StartDrawing();
  Turn();
}

void PageLoop::StartDrawing() {
  if (!drawing_) drawing_ = std::make_unique<Drawing>();
  // The browser shows frames at the display's rate, which pages are not told.
  session_->StartDrawing({surface_, drawing_->Composer, 0});
}

void PageLoop::Turn() {
  if (!session_ || ended_reported_) return;
  const TimePoint wake = session_->Turn();
  if (session_->Ended()) {
    ended_reported_ = true;
    EM_ASM({ Module.quadropEnded(); });
    return;
  }
  EM_ASM({ Module.quadropWakeAt($0); }, clock_.ToPageMs(wake));
}

void PageLoop::Pointer(std::string_view type, int x, int y) {
  const std::optional<PointerAction> action = PointerActionOf(type);
  if (!Running() || !action) return;
  session_->Pointer(*action, x, y);
  Turn();
}

bool PageLoop::Key(std::string_view code, bool down, bool repeat, bool shift, bool alt) {
  const std::optional<WindowKeyPress> key = KeyOfCode(code);
  if (!key) return false;
  if (!Running()) return true;
  if (const int32_t arrow = ArrowVirtualKey(key->Key); arrow != 0) machine_.SetKeyDown(arrow, down);
  session_->Key(*key, down, repeat, shift, alt);
  Turn();
  return true;
}

void PageLoop::FocusChanged(bool focused) {
  if (!Running()) return;
  machine_.SetActive(focused);
  surface_.SetFocused(focused);
  if (!focused) session_->FocusLost();
  session_->SomethingHappened();
  Turn();
}

void PageLoop::VisibilityChanged(bool hidden) {
  surface_.SetHidden(hidden);
  if (!Running()) return;
  if (!hidden) session_->Exposed();
  session_->SomethingHappened();
  Turn();
}

void PageLoop::CloseRequested() {
  if (!Running()) return;
  session_->CloseRequested();
  Turn();
}

void PageLoop::ClickPanelButton(PanelButton button) {
  if (!Running()) return;
  session_->ClickPanelButton(button);
  Turn();
}

void PageLoop::ContextLost() {
  // What the lost context held is gone with it; the timers go on without drawing.
  if (session_) session_->StopDrawing();
  drawing_.reset();
}

void PageLoop::ContextRestored() {
  if (!Running()) return;
  StartDrawing();
  Turn();
}

}  // namespace quadrop
