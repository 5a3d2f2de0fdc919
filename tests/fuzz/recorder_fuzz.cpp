// libFuzzer target: a session of the game window, played as the input says (keys of the window
// and of the key poll, the pointer, the focus, close requests and answers, the panel's buttons, a
// real clock that moves in uneven steps and sometimes wakes late), recorded by the session's
// recorder. The recording, replayed in the simulator, must run clean and print exactly the `#>`
// lines it ends with; and the lines handed to the recording's sink as it goes, with what is left,
// must be the recording. A session lasts at most a few minutes of its clock.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "script/script_run.h"
#include "shell/session.h"

namespace {

using namespace quadrop;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

constexpr TimePoint kLongestSession = std::chrono::minutes(3);

// The machine the player sits at: the keys the game's poll reads, the window's focus, a seed.
struct PlayedMachine final : KeyState, WindowState, UrlOpener, SeedSource {
  bool IsKeyDown(int32_t key) const override {
    return key >= VK_LEFT && key <= VK_DOWN && down[static_cast<size_t>(key - VK_LEFT)];
  }
  bool IsActive() const override { return active; }
  void OpenUrl(std::string_view) override {}
  uint32_t ReadSeed() override { return seed; }

  std::array<bool, 4> down{};
  bool active = true;
  uint32_t seed = 1;
};

constexpr std::array<WindowKey, 10> kWindowKeys{
    WindowKey::Tab,   WindowKey::Space, WindowKey::Enter, WindowKey::Escape, WindowKey::Left,
    WindowKey::Right, WindowKey::Up,    WindowKey::Down,  WindowKey::Letter, WindowKey::Other};
// The accelerators' letters and a few that are none.
constexpr std::string_view kLetters = "SPYNQX1";

// Where the pointer goes: the buttons' middles, the web address, the question's buttons and a
// few points beside them (client pixels).
constexpr std::array<std::array<int, 2>, 10> kPoints{{{668, 568},
                                                      {756, 568},
                                                      {701, 517},
                                                      {400, 300},
                                                      {350, 330},
                                                      {450, 330},
                                                      {620, 550},
                                                      {799, 599},
                                                      {0, 0},
                                                      {-5, 700}}};

void Fail(const std::string& what, const std::string& script) {
  std::fprintf(stderr, "recorder_fuzz: %s\n--- the recording ---\n%s", what.c_str(),
               script.c_str());
  std::abort();
}

std::string ExpectedOutput(const std::string& script) {
  std::istringstream lines(script);
  std::string expected;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("#> ")) expected += line.substr(3) + "\n";
  }
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  PlayedMachine machine;
  machine.seed = input.ConsumeIntegral<uint32_t>();
  VirtualClock real;
  const TimePoint created = nanoseconds(input.ConsumeIntegralInRange<int64_t>(0, 10'000'000'000));
  real.Set(created);
  std::string sunk;
  SessionOptions options;
  options.Record = true;
  options.RecordingSink = [&](std::string_view lines) { sunk += lines; };
  Session session(real, {machine, machine, machine, &machine}, options);

  while (input.remaining_bytes() > 0 && real.Now() - created < kLongestSession) {
    switch (input.ConsumeIntegralInRange(0, 11)) {
      case 0:  // the loop wakes where it was told to, or a little late
        real.Set(session.Turn() + nanoseconds(input.ConsumeIntegralInRange(0, 3'000'000)));
        break;
      case 1:  // a short while, up to a few ticks
        real.Set(real.Now() + nanoseconds(input.ConsumeIntegralInRange(0, 50'000'000)));
        break;
      case 2:  // the machine was busy: seconds late
        real.Set(real.Now() + milliseconds(input.ConsumeIntegralInRange(50, 8000)));
        break;
      case 3: {  // a key the game's poll reads, as the keyboard holds it
        const auto k = input.ConsumeIntegralInRange<size_t>(0, 3);
        machine.down[k] = !machine.down[k];
        break;
      }
      case 4: {  // a key of the window
        WindowKeyPress key{kWindowKeys[input.ConsumeIntegralInRange<size_t>(0, 9)], 0};
        if (key.Key == WindowKey::Letter) {
          key.Letter = kLetters[input.ConsumeIntegralInRange<size_t>(0, kLetters.size() - 1)];
        }
        const uint8_t flags = input.ConsumeIntegral<uint8_t>();
        session.Key(key, flags & 1, flags & 2, flags & 4, flags & 8);
        break;
      }
      case 5: {  // the pointer
        const auto action = static_cast<PointerAction>(input.ConsumeIntegralInRange(0, 3));
        const auto& point = kPoints[input.ConsumeIntegralInRange<size_t>(0, kPoints.size() - 1)];
        session.Pointer(action, point[0] + input.ConsumeIntegralInRange(-3, 3),
                        point[1] + input.ConsumeIntegralInRange(-3, 3));
        break;
      }
      case 6:  // the focus goes, or comes back
        machine.active = !machine.active;
        if (machine.active) {
          session.SomethingHappened();
        } else {
          session.FocusLost();
        }
        break;
      case 7:
        session.CloseRequested();
        break;
      case 8:
        session.Answer(static_cast<QuestionAnswer>(input.ConsumeIntegralInRange(0, 2)));
        break;
      case 9:
        session.ClickPanelButton(static_cast<PanelButton>(input.ConsumeIntegralInRange(0, 2)));
        break;
      case 10:
        session.Exposed();
        break;
      case 11:
        session.Turn();
        break;
    }
  }
  session.Turn();

  const std::string script = *session.Recording();
  if (sunk + session.RecordingRest() != script) {
    Fail("the lines sunk and the rest are not the recording:\n" + sunk + session.RecordingRest(),
         script);
  }
  std::istringstream in(script);
  std::ostringstream out, err;
  if (RunScript(in, out, err, ScriptOptions{}) != 0)
    Fail("the replay failed: " + err.str(), script);
  const std::string expected = ExpectedOutput(script);
  if (out.str() != expected) {
    Fail("the replay printed\n" + out.str() + "where the recording says\n" + expected, script);
  }
  return 0;
}
