#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/platform.h"
#include "game/program.h"
#include "render/gl/client_composer.h"
#include "shell/pad_reading.h"
#include "shell/real_time_run.h"
#include "shell/run_statistics.h"
#include "shell/window_keys.h"
#include "shell/window_surface.h"

namespace quadrop {

class FramePresenter;
class HeldKeys;
class ProgramTime;
class ReplayClock;
class SessionRecorder;
class TickDelivery;
class WindowInput;

// What the program reads of the machine it runs on, its clock aside: the window's focus, the
// user's browser, the seed, and a keyboard the platform reads for itself at each key poll, if it
// has one. The other keys the key poll reads come through the session's events.
struct SessionMachine {
  WindowState& Window;
  UrlOpener& Url;
  SeedSource& Seed;
  const KeyState* Keyboard = nullptr;
};

struct SessionOptions {
  // Where the run's statistics are kept (tick lateness, frames, the intro's length); none if null.
  RunStatistics* Statistics = nullptr;
  // Write the session down as a script that replays it (see Recording()).
  bool Record = false;
  // Where the recording's lines go as they are written (the seed's line first), so that it is
  // kept as it goes; may throw (a full disk), out of whatever the program was doing.
  std::function<void(std::string_view)> RecordingSink{};
};

// Where a session draws: a window's surface, and the composer that lives in its OpenGL context,
// which is current whenever the session is called.
struct SessionDrawing {
  WindowSurface& Surface;
  ClientComposer& Composer;
  // How often the display shows a new frame; 0 where it does not say, and the session then takes
  // its default (kDefaultRefreshRateHz in session.cpp).
  int RefreshRateHz = 0;
  // A frame waits for the next tick and is drawn right after it, rather than wake the loop by
  // itself, unless that tick is more than a refresh period away: for a shell whose every wake
  // costs more than a frame a few milliseconds late (the page's waker looks at the clock until
  // the moment it was asked for), and whose display does not keep to the frames anyway.
  bool FramesWaitForTicks = false;
};

// One run of the game in real time, as the desktop window, the page and the window's replay all
// drive it: the program and its time, the window's input, the ticks due and the frames worth
// presenting. A shell translates its platform's events into the calls below, calls Turn(), and
// sleeps until the moment Turn() names or the next event, whichever comes first.
//
// The program's time stands at each tick's due instant while the tick is delivered and at the
// whole millisecond an event came in while the event is handled, so a session runs exactly as the
// simulator runs the same inputs at the same milliseconds.
class Session final : public RealTimeRun {
 public:
  // Starts a program on `machine`, its time counted by `clock` from now: the timers start.
  Session(const Clock& clock, const SessionMachine& machine, const SessionOptions& options = {});
  // Shows a program that runs elsewhere (a script replayed in real time), whose time is
  // `shown_time`, read off `clock`: frames keep to `clock`, the program's ticks to its own time.
  // No input reaches it and no tick is delivered here; a close request ends the showing.
  Session(const Clock& clock, Program& shown, const ReplayClock& shown_time);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Draws from now on (again, after the drawing was taken away); the first frame shows it all.
  void StartDrawing(const SessionDrawing& drawing);
  // Draws no more: what the drawing held is gone (a lost WebGL context). The timers go on.
  void StopDrawing();

  // --- Events, each at the moment it is passed on ---
  // A key of the window; `repeat` for the keyboard's own repeats, which only Tab heeds. An arrow
  // key is held for the key poll until it is let go or the focus is lost.
  void Key(const WindowKeyPress& key, bool down, bool repeat, bool shift, bool alt) override;
  // An arrow of the touch screen's pad pressed or let go (see HeldKeys for a short tap).
  void TouchArrow(WindowKey arrow, bool down);
  // A game pad's reading (see HeldKeys::PadRead); Start and Back click the panel's buttons.
  // False when it held what it held before: no event then.
  bool PadRead(int pad, const PadReading& reading) override;
  void Pointer(PointerAction action, int x, int y) override;
  void FocusLost() override;
  void CloseRequested() override;
  void Answer(QuestionAnswer answer);
  // A panel button clicked by other means than the mouse or the keyboard (a game pad).
  void ClickPanelButton(PanelButton button);
  // The window needs all of its client area presented again (shown, exposed, restored, resized).
  void Exposed() override;
  // Something changed what the window shows from outside the events above (the focus came back).
  void SomethingHappened() override;
  // The program shown from elsewhere moved on: a tick, or a script's commands.
  void ShownProgramMoved();

  // Delivers every tick due by now, presents what changed, and says when to wake next.
  TimePoint Turn() override;

  bool Ended() const override;
  const Program& ShownProgram() const { return *program_ptr_; }
  // Null unless kept.
  RunStatistics* Statistics() const override { return statistics_; }
  // The script of the session so far (see SessionOptions::Record), closed with a `print` of the
  // game's values of this moment as `#>` lines; empty when not recording.
  std::optional<std::string> Recording() const;
  // What Recording() has beyond the lines handed to the sink so far.
  std::string RecordingRest() const;

 private:
  Session(const Clock& clock, Program* shown, const ReplayClock* shown_time,
          const SessionMachine* machine, const SessionOptions& options);
  // What a recording prints at its end: the names, and the lines they print now.
  std::pair<std::vector<std::string>, std::vector<std::string>> RecordedValues() const;
  // The program's time moves to the event's millisecond; the picture may change.
  void EventComing();
  bool Driving() const { return time_ != nullptr; }
  // When the program's next tick comes on the session's clock: a shown program's on its own time,
  // none while it stands still.
  std::optional<TimePoint> NextTickOnClock() const;

  const Clock& clock_;
  RunStatistics* statistics_;
  std::unique_ptr<ProgramTime> time_;  // null for a program shown from elsewhere
  std::unique_ptr<HeldKeys> keys_;     // what the key poll reads; null as time_ is
  std::unique_ptr<SessionRecorder> recorder_;
  std::unique_ptr<const Platform> platform_;
  std::unique_ptr<Program> own_program_;
  Program* program_ptr_ = nullptr;           // the own program, or the one shown
  const ReplayClock* shown_time_ = nullptr;  // the shown program's
  std::unique_ptr<WindowInput> input_;
  std::unique_ptr<TickDelivery> ticks_;
  std::unique_ptr<FramePresenter> presenter_;  // null while nothing is drawn
  bool showing_closed_ = false;
};

}  // namespace quadrop
