#include "shell/web/page_loop.h"

#include <emscripten/emscripten.h>

#include <optional>

#include "game/form1.h"
#include "script/script_command.h"
#include "shell/replay_outline.h"
#include "shell/web/page_keys.h"

namespace quadrop {

PageLoop::Drawing::Drawing() : Composer(Renderer, kClientWidth, kClientHeight) {}

PageLoop::PageLoop(const PageClock& clock, PageMachine& machine, CanvasSurface& surface)
    : clock_(clock), game_clock_(clock), machine_(machine), surface_(surface) {}

PageLoop::~PageLoop() = default;

void PageLoop::Start() {
  drawing_ = std::make_unique<Drawing>();
  // The first frame of each kind costs the browser its preparation of the shaders: taken here,
  // before the timers start.
  surface_.BindBackBuffer();
  drawing_->Renderer.WarmUp();
  session_ = std::make_unique<Session>(game_clock_, SessionMachine{machine_, machine_, machine_},
                                       SessionOptions{.Statistics = &statistics_, .Record = true});
  StartDrawing();
  Turn();
}

void PageLoop::Replay(std::string script) {
  if (ended_reported_) return;
  session_.reset();
  replay_.reset();
  const uint32_t seed = machine_.GivenSeed().value_or(1);
  // Outlined before its time starts; a script too long for the replay is refused by it whole.
  ReplayOutline outline;
  if (script.size() <= kLongestScript) {
    ScriptOptions options;
    options.seed = seed;
    outline = OutlineReplay(script, options);
  }
  outline_json_ = ReplayOutlineJson(outline);
  outline_length_ = outline.Length;
  replay_ = std::make_unique<ScriptReplay>(clock_, std::move(script), seed);
  replay_->KeepOpenAtTheEnd();
  StartDrawing();
  // The first turn is a task of its own: taking the script and running it are two shares of the
  // page's time, not one.
  EM_ASM({ Module.quadropWakeAt($0); }, clock_.ToPageMs(clock_.Now()));
}

void PageLoop::Watch(ReplayRequest request, double value) {
  if (!Replaying()) return;
  WatchByRequest(*replay_, request, value, outline_length_);
  replay_->SomethingHappened();
  Turn();
}

void PageLoop::StartDrawing() {
  if (!drawing_) drawing_ = std::make_unique<Drawing>();
  // The browser shows frames at the display's rate, which pages are not told; a frame rides on
  // the next tick, since every wake of the page's own costs it a look at the clock.
  const SessionDrawing drawing{.Surface = surface_,
                               .Composer = drawing_->Composer,
                               .RefreshRateHz = 0,
                               .FramesWaitForTicks = true};
  if (session_) session_->StartDrawing(drawing);
  if (replay_) replay_->StartDrawing(drawing);
}

bool PageLoop::Ended() const {
  return (session_ && session_->Ended()) || (replay_ && replay_->Ended());
}

const Program* PageLoop::CurrentProgram() const {
  if (replay_) return replay_->ShownProgram();
  return session_ ? &session_->ShownProgram() : nullptr;
}

std::string PageLoop::Recording() const {
  return session_ ? session_->Recording().value_or("") : "";
}

void PageLoop::Turn() {
  if ((!session_ && !replay_) || ended_reported_) return;
  const TimePoint wake = replay_ ? replay_->Turn() : session_->Turn();
  if (!game_clock_.Started()) {
    // The first turn has drawn the game's first frame; with the pictures the game shows later on
    // the GPU too, its time may begin.
    if (drawing_) drawing_->Renderer.SendPictures();
    game_clock_.Start();
  }
  if (Ended()) {
    ended_reported_ = true;
    EM_ASM({ Module.quadropEnded(); });
    return;
  }
  EM_ASM({ Module.quadropWakeAt($0); }, replay_ ? clock_.ToPageMs(wake) : ToPageMs(wake));
}

void PageLoop::Pointer(std::string_view type, int x, int y) {
  const std::optional<PointerAction> action = PointerActionOf(type);
  if (!Running() || !action) return;
  session_->Pointer(*action, x, y);
  Turn();
}

bool PageLoop::Key(std::string_view code, bool down, bool repeat, bool shift, bool alt) {
  const std::optional<WindowKeyPress> key = KeyOfCode(code);
  // A script played holds the keys itself.
  if (!key || replay_) return false;
  if (!Running()) return true;
  session_->Key(*key, down, repeat, shift, alt);
  Turn();
  return true;
}

void PageLoop::TouchArrow(std::string_view name, bool down) {
  const std::optional<WindowKey> arrow = TouchArrowOf(name);
  if (!Running() || !arrow) return;
  session_->TouchArrow(*arrow, down);
  Turn();
}

void PageLoop::PadRead(int pad, uint32_t pressed, double x, double y) {
  if (Running() && session_->PadRead(pad, StandardPadReading(pressed, x, y))) Turn();
}

void PageLoop::FocusChanged(bool focused) {
  if (Replaying()) {
    // The script says when its program has the focus; the page only draws its own.
    surface_.SetFocused(focused);
    replay_->SomethingHappened();
    Turn();
    return;
  }
  if (!Running()) return;
  machine_.SetActive(focused);
  surface_.SetFocused(focused);
  if (!focused) session_->FocusLost();
  session_->SomethingHappened();
  Turn();
}

void PageLoop::VisibilityChanged(bool hidden) {
  surface_.SetHidden(hidden);
  if (Replaying()) {
    if (!hidden) replay_->Exposed();
    Turn();
    return;
  }
  if (!Running()) return;
  if (!hidden) session_->Exposed();
  session_->SomethingHappened();
  Turn();
}

void PageLoop::CloseRequested() {
  if (Replaying()) {
    replay_->CloseRequested();
    Turn();
    return;
  }
  if (!Running()) return;
  session_->CloseRequested();
  Turn();
}

void PageLoop::ClickPanelButton(PanelButton button) {
  if (!Running()) return;
  session_->ClickPanelButton(button);
  Turn();
}

void PageLoop::Answer(QuestionAnswer answer) {
  if (!Running()) return;
  session_->Answer(answer);
  Turn();
}

void PageLoop::ContextLost() {
  // What the lost context held is gone with it; the timers go on without drawing.
  if (session_) session_->StopDrawing();
  if (replay_) replay_->StopDrawing();
  drawing_.reset();
}

void PageLoop::ContextRestored() {
  if (!Running() && !Replaying()) return;
  StartDrawing();
  Turn();
}

}  // namespace quadrop
