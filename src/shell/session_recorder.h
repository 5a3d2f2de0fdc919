#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform.h"
#include "shell/program_time.h"
#include "shell/tick_delivery.h"
#include "shell/window_input.h"

namespace quadrop {

// Writes down a session of the game window as a simulator script that replays it tick for tick:
// the seed the game drew, the arrow keys and the window's focus as the game read them, the
// clicks, close requests and answers as the window's input passed them on, each at the program's
// time it happened, and the ticks the machine was too late for. It stands between the program and
// the machine: the program reads the keys, the focus and the seed through it.
//
// A reading taken in a tick that falls due at T is written at T - 1 ms: the simulator delivers
// the ticks due at T after it, as the game did. An event is written at its own millisecond, which
// comes before the next tick due (see ProgramTime).
class SessionRecorder final : public KeyState,
                              public WindowState,
                              public UrlOpener,
                              public SeedSource,
                              public TickListener,
                              public InputActionListener {
 public:
  // `machine` is what the game would read without the recorder; the clock is `time`.
  SessionRecorder(const ProgramTime& time, const Platform& machine);
  Platform AsPlatform() { return Platform{time_, *this, *this, *this, *this}; }

  bool IsKeyDown(int32_t virtual_key) const override;
  bool IsActive() const override;
  void OpenUrl(std::string_view url) override;
  uint32_t ReadSeed() override;
  void TickComing(const Timer& timer, TimePoint due, TimePoint now) override;
  void Clicked(Clickable target) override;
  void CloseRequested() override;
  void Answered(QuestionAnswer answer) override;

  // The last web address the program asked to open, or empty.
  const std::string& OpenedUrl() const { return opened_url_; }

  // The script as it stands: the seed, every line so far, a wait up to the program's present
  // time, then `print` of `names` and what it printed (`printed`) as `#> ` lines.
  std::string Script(const std::vector<std::string>& names,
                     const std::vector<std::string>& printed) const;

  // Hands every line to `sink` as it is written, the seed's line before the first, so that the
  // recording is kept as it goes. The sink may throw (a full disk), out of whatever the program
  // was doing.
  void SendLinesTo(std::function<void(std::string_view)> sink);
  // What Script() has beyond the lines sent so far.
  std::string Rest(const std::vector<std::string>& names,
                   const std::vector<std::string>& printed) const;

 private:
  std::string SeedLine() const;
  // Hands the lines from the offset `start` of lines_ to the sink, if there is one.
  void SendFrom(size_t start) const;
  std::string Ending(const std::vector<std::string>& names,
                     const std::vector<std::string>& printed) const;
  // Adds a line at the program time `at`, after a wait from the last line's time.
  void Write(TimePoint at, const std::string& line) const;
  // When a reading taken now happened for the script.
  TimePoint ReadingTime() const;
  int64_t Milliseconds(TimePoint t) const;

  const ProgramTime& time_;
  const Platform machine_;
  std::optional<uint32_t> seed_;
  std::string opened_url_;
  // The simulator starts with no key down and the window active.
  mutable std::array<bool, 4> keys_down_{};
  mutable bool active_ = true;
  mutable std::string lines_;
  mutable TimePoint written_at_;
  std::function<void(std::string_view)> sink_;
  mutable bool sent_any_ = false;
};

}  // namespace quadrop
