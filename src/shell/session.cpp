/*
 * Runs one game in real time in either of two modes, fixed at construction. When time_ is set the
 * session drives its own program: an event handler checks that the program still runs, moves its
 * time to the event through EventComing(), and only then passes the event to keys_ or input_,
 * while Turn() delivers the due ticks. When time_ is null it shows another's program, so the input
 * handlers return early and Turn() just presents. Both modes share program_ptr_ and a presenter
 * that exists only between StartDrawing() and StopDrawing().
 */
#include "shell/session.h"

#include "render/panel/question_box.h"
#include "script/value_printer.h"
#include "shell/frame_presenter.h"
#include "shell/held_keys.h"
#include "shell/loop_wake.h"
#include "shell/program_time.h"
#include "shell/replay_clock.h"
#include "shell/session_recorder.h"
#include "shell/tick_delivery.h"
#include "shell/window_input.h"

namespace quadrop {
namespace {

// Where the display does not say how often it shows a frame.
constexpr int kDefaultRefreshRateHz = 60;

// Whole nanoseconds, rounded down: a rate of 0 falls back to 60 Hz and gives 16,666,666 ns, while
// 144 gives 6,944,444 ns.
TimePoint RefreshPeriod(int refresh_rate_hz) {
  const int rate = refresh_rate_hz > 0 ? refresh_rate_hz : kDefaultRefreshRateHz;
  return std::chrono::nanoseconds(1'000'000'000 / rate);
}

}  // namespace

Session::Session(const Clock& clock, const SessionMachine& machine, const SessionOptions& options)
    : Session(clock, nullptr, nullptr, &machine, options) {}

Session::Session(const Clock& clock, Program& shown, const ReplayClock& shown_time)
    : Session(clock, &shown, &shown_time, nullptr, {}) {}

Session::Session(const Clock& clock, Program* shown, const ReplayClock* shown_time,
                 const SessionMachine* machine, const SessionOptions& options)
    : clock_(clock), statistics_(options.Statistics), shown_time_(shown_time) {
  // Each object built in this branch is needed by a later one: the keys take the time, the
  // platform takes both, the program takes the platform, and the tick delivery takes the program.
  // Keep that order when adding a step.
  if (shown == nullptr) {
    // The timers start their periods as the program is created: its time begins now.
    time_ = std::make_unique<ProgramTime>(clock.Now());
    keys_ = std::make_unique<HeldKeys>(*time_);
    if (machine->Keyboard != nullptr) keys_->ReadAlso(*machine->Keyboard);
    const Platform direct{*time_, *keys_, machine->Window, machine->Url, machine->Seed};
    // When recording, the program gets the recorder's platform instead of the direct one, so its
    // readings pass through the recorder. The sink is set before the program is created, so lines
    // written during that creation reach it at once.
    if (options.Record) {
      recorder_ = std::make_unique<SessionRecorder>(*time_, direct);
      if (options.RecordingSink) recorder_->SendLinesTo(options.RecordingSink);
      time_->SetTickWatcher(recorder_.get());
      platform_ = std::make_unique<const Platform>(recorder_->AsPlatform());
    } else {
      platform_ = std::make_unique<const Platform>(direct);
    }
    own_program_ = std::make_unique<Program>(*platform_);
    program_ptr_ = own_program_.get();
    // The tick listener handed over here is the program's time; the recorder is attached to that
    // time as its watcher, above.
    ticks_ = std::make_unique<TickDelivery>(*program_ptr_, statistics_, time_.get());
  } else {
    program_ptr_ = shown;
  }
  input_ = std::make_unique<WindowInput>(*program_ptr_, LayOutQuestionBox(kCloseQuestion));
  if (recorder_) input_->SetActionListener(recorder_.get());
}

// Defined here because the unique_ptr members need complete types to delete, and the header only
// forward-declares them. Members go in reverse order of declaration: presenter, ticks and input
// before the program, and the program before its platform, recorder, keys and time.
Session::~Session() = default;

void Session::StartDrawing(const SessionDrawing& drawing) {
  presenter_ = std::make_unique<FramePresenter>(
      drawing.Surface, *program_ptr_, *input_, drawing.Composer, clock_,
      RefreshPeriod(drawing.RefreshRateHz), statistics_, drawing.FramesWaitForTicks);
}

void Session::StopDrawing() {
  presenter_.reset();
}

bool Session::Ended() const {
  return showing_closed_ || program_ptr_->Ended();
}

// Must run before the event is acted on, so that the action happens at the event's time. The
// presenter is told in both modes, even when the time does not move.
void Session::EventComing() {
  // Once the program has ended its time stands still, as in the simulator: a recording taken
  // later ends where the game did.
  if (Driving() && !program_ptr_->Ended()) {
    time_->EventComing(clock_.Now(), program_ptr_->NextTickDue());
  }
  if (presenter_) presenter_->SomethingHappened();
}

void Session::SomethingHappened() {
  EventComing();
}

void Session::ShownProgramMoved() {
  if (presenter_) presenter_->Ticked();
}

void Session::Key(const WindowKeyPress& key, bool down, bool repeat, bool shift, bool alt) {
  if (!Driving() || Ended()) return;
  // Ignored repeats return before EventComing(), so a key held down neither moves the program's
  // time nor asks for a frame.
  if (down && repeat && !ActsOnRepeat(key.Key)) return;
  EventComing();
  // Zero means the key is no arrow. An arrow goes two ways: into the held keys for the key poll,
  // and on to the window's input like other keys.
  if (const int32_t arrow = ArrowVirtualKey(key.Key); arrow != 0) {
    keys_->Hold(ArrowHolder::Keyboard, arrow, down);
  }
  if (down) {
    input_->KeyDown(key.Key, shift, alt, key.Letter);
  } else {
    input_->KeyUp(key.Key);
  }
}

void Session::Pointer(PointerAction action, int x, int y) {
  if (!Driving() || Ended()) return;
  EventComing();
  switch (action) {
    case PointerAction::Move:
      input_->MouseMove(x, y);
      break;
    case PointerAction::Down:
      input_->MouseDown(x, y);
      break;
    case PointerAction::Up:
      input_->MouseUp(x, y);
      break;
    case PointerAction::Leave:
      input_->MouseLeft();
      break;
  }
  if (presenter_) presenter_->PointerMoved();
}

void Session::TouchArrow(WindowKey arrow, bool down) {
  if (!Driving() || Ended()) return;
  EventComing();
  keys_->Hold(ArrowHolder::TouchPad, ArrowVirtualKey(arrow), down);
}

bool Session::PadRead(int pad, const PadReading& reading) {
  // The order of these tests matters: keys_ is null for a shown program, and an unchanged reading
  // must return before EventComing() moves the time.
  if (!Driving() || Ended() || !keys_->PadChanges(pad, reading)) return false;
  EventComing();
  if (const std::optional<PanelButton> clicked = keys_->PadRead(pad, reading)) {
    input_->ClickPanelButton(*clicked);
  }
  return true;
}

void Session::FocusLost() {
  if (!Driving() || Ended()) return;
  EventComing();
  keys_->KeyboardLost();
  input_->FocusLost();
}

// A shown program is closed by the flag alone, and Ended() is true from then on. A driven one gets
// the request through its input, and the session ends only when the program itself does.
void Session::CloseRequested() {
  if (!Driving()) {
    showing_closed_ = true;
    return;
  }
  if (Ended()) return;
  EventComing();
  input_->CloseRequested();
}

void Session::Answer(QuestionAnswer answer) {
  if (!Driving() || Ended()) return;
  EventComing();
  input_->Answer(answer);
}

void Session::ClickPanelButton(PanelButton button) {
  if (!Driving() || Ended()) return;
  EventComing();
  input_->ClickPanelButton(button);
}

void Session::Exposed() {
  if (presenter_) {
    presenter_->PresentWhole();
    presenter_->SomethingHappened();
  }
}

TimePoint Session::Turn() {
  const TimePoint now = clock_.Now();
  if (Ended()) return now + kIdleWake;
  // Ticked() is called once per turn, however many ticks were delivered, and not at all when none
  // was due.
  if (Driving() && ticks_->DeliverDue(clock_) > 0 && presenter_) presenter_->Ticked();
  // Checked again because a tick just delivered may have ended the program. The clock is read anew
  // here and below, since delivering and presenting take time.
  if (Ended()) return clock_.Now() + kIdleWake;
  if (presenter_) presenter_->PresentIfDue(NextTickOnClock());
  return NextWake(NextTickOnClock(), presenter_.get(), clock_.Now());
}

std::optional<TimePoint> Session::NextTickOnClock() const {
  std::optional<TimePoint> next_tick = program_ptr_->NextTickDue();
  // A shown program's ticks come on its own time: none while it stands still.
  if (next_tick && shown_time_ != nullptr) next_tick = shown_time_->RealMomentOf(*next_tick);
  return next_tick;
}

// Needs recorder_ and time_ to be set; both callers test recorder_ first. One name may print
// several lines, so the two lists can differ in length.
std::pair<std::vector<std::string>, std::vector<std::string>> Session::RecordedValues() const {
  const ProgramSurroundings around{time_->Now() - time_->CreatedAt(), recorder_->OpenedUrl()};
  std::vector<std::string> names;
  std::vector<std::string> printed;
  for (const std::string_view name : kRecordedValues) {
    names.emplace_back(name);
    for (std::string& line : PrintValue(*program_ptr_, around, name))
      printed.push_back(std::move(line));
  }
  return {std::move(names), std::move(printed)};
}

std::optional<std::string> Session::Recording() const {
  if (!recorder_) return std::nullopt;
  const auto [names, printed] = RecordedValues();
  return recorder_->Script(names, printed);
}

std::string Session::RecordingRest() const {
  if (!recorder_) return {};
  const auto [names, printed] = RecordedValues();
  return recorder_->Rest(names, printed);
}

}  // namespace quadrop
