#include "shell/web/page_loop.h"

#include <emscripten/emscripten.h>

#include "game/form1.h"
#include "render/panel/panel_painter.h"
#include "render/panel/question_box.h"
#include "shell/loop_wake.h"

namespace quadrop {
namespace {

// The browser shows frames at the display's rate, which pages are not told: 60 Hz is assumed.
constexpr TimePoint kRefreshPeriod = std::chrono::nanoseconds(1'000'000'000 / 60);

enum PointerKind { kMove = 0, kDown = 1, kUp = 2, kLeave = 3 };

}  // namespace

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
  // The timers start their periods when the program is created.
  time_ = std::make_unique<ProgramTime>(clock_.Now());
  platform_ =
      std::make_unique<const Platform>(Platform{*time_, machine_, machine_, machine_, machine_});
  program_ = std::make_unique<Program>(*platform_);
  input_ = std::make_unique<WindowInput>(*program_, LayOutQuestionBox(kCloseQuestion));
  ticks_ = std::make_unique<TickDelivery>(*program_, &statistics_, time_.get());
  StartDrawing();
  Turn();
}

void PageLoop::StartDrawing() {
  if (!drawing_) drawing_ = std::make_unique<Drawing>();
  presenter_ =
      std::make_unique<FramePresenter>(surface_, *program_, *input_, drawing_->Renderer,
                                       drawing_->Composer, clock_, kRefreshPeriod, &statistics_);
}

void PageLoop::Turn() {
  if (!program_ || ended_reported_) return;
  if (!program_->Ended() && ticks_->DeliverDue(clock_) > 0 && presenter_) presenter_->Ticked();
  if (program_->Ended()) {
    ended_reported_ = true;
    EM_ASM({ Module.quadropEnded(); });
    return;
  }
  if (presenter_) presenter_->PresentIfDue();
  const double wake_at = clock_.ToPageMs(NextDeadline());
  EM_ASM({ Module.quadropWakeAt($0); }, wake_at);
}

TimePoint PageLoop::NextDeadline() const {
  return NextWake(*program_, presenter_.get(), clock_.Now());
}

void PageLoop::SomethingHappened() {
  if (program_) time_->EventComing(clock_.Now(), program_->NextTickDue());
  if (presenter_) presenter_->SomethingHappened();
}

void PageLoop::Pointer(int kind, int x, int y) {
  if (!program_ || program_->Ended()) return;
  SomethingHappened();
  switch (kind) {
    case kMove:
      input_->MouseMove(x, y);
      break;
    case kDown:
      input_->MouseDown(x, y);
      break;
    case kUp:
      input_->MouseUp(x, y);
      break;
    case kLeave:
      input_->MouseLeft();
      break;
    default:
      return;
  }
  if (presenter_) presenter_->PointerMoved();
  Turn();
}

void PageLoop::Key(WindowKey key, bool down, bool shift, bool alt, char letter,
                   int32_t virtual_key) {
  if (!program_ || program_->Ended()) return;
  if (virtual_key != 0) machine_.SetKeyDown(virtual_key, down);
  SomethingHappened();
  if (down) {
    input_->KeyDown(key, shift, alt, letter);
  } else {
    input_->KeyUp(key);
  }
  Turn();
}

void PageLoop::FocusChanged(bool focused) {
  if (!program_ || program_->Ended()) return;
  machine_.SetActive(focused);
  surface_.SetFocused(focused);
  if (!focused) input_->FocusLost();
  SomethingHappened();
  Turn();
}

void PageLoop::VisibilityChanged(bool hidden) {
  surface_.SetHidden(hidden);
  if (!program_ || program_->Ended()) return;
  if (!hidden && presenter_) presenter_->PresentWhole();
  SomethingHappened();
  Turn();
}

void PageLoop::CloseRequested() {
  if (!program_ || program_->Ended()) return;
  SomethingHappened();
  input_->CloseRequested();
  Turn();
}

void PageLoop::ClickPanelButton(PanelButton button) {
  if (!program_ || program_->Ended()) return;
  SomethingHappened();
  input_->ClickPanelButton(button);
  Turn();
}

void PageLoop::ContextLost() {
  // What the lost context held is gone with it; the timers go on without drawing.
  presenter_.reset();
  drawing_.reset();
}

void PageLoop::ContextRestored() {
  if (!program_ || program_->Ended()) return;
  StartDrawing();
  Turn();
}

}  // namespace quadrop
