#pragma once

#include "core/clock.h"
#include "shell/pad_reading.h"
#include "shell/run_statistics.h"
#include "shell/window_keys.h"

namespace quadrop {

// The pointer's doings, in client pixels; only the primary button counts.
enum class PointerAction { Move, Down, Up, Leave };

// What a shell's real-time loop turns: a game (Session) or a script played in real time
// (ScriptReplay). The shell passes its platform's events on as they come, calls Turn(), and
// sleeps until the moment Turn() names or the next event, until Ended().
class RealTimeRun {
 public:
  // --- Events, each at the moment it is passed on. A script played holds the keys, clicks and
  // answers itself: it takes only the close request and what changes the picture. ---
  // A key of the window; `repeat` for the keyboard's own repeats, which only Tab heeds.
  virtual void Key(const WindowKeyPress& key, bool down, bool repeat, bool shift, bool alt) = 0;
  virtual void Pointer(PointerAction action, int x, int y) = 0;
  virtual void FocusLost() = 0;
  virtual void CloseRequested() = 0;
  // A game pad's reading; false when it held what it held before: no event then.
  virtual bool PadRead(int pad, const PadReading& reading) = 0;
  // The window needs all of its client area presented again (shown, exposed, restored, resized).
  virtual void Exposed() = 0;
  // Something changed what the window shows from outside the events above (the focus came back).
  virtual void SomethingHappened() = 0;

  // Does what is due by now, presents what changed, and says when to wake next, on the clock the
  // run was given.
  virtual TimePoint Turn() = 0;
  virtual bool Ended() const = 0;
  // Where the run's statistics are kept; null unless kept.
  virtual RunStatistics* Statistics() const = 0;

 protected:
  ~RealTimeRun() = default;
};

}  // namespace quadrop
