#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_points.h"
#include "screen_reading.h"
#include "subprocess.h"
#include "virtual_display.h"

struct _XDisplay;

namespace quadrop::e2e {

using namespace std::chrono_literals;

struct SessionOptions {
  std::map<std::string, std::string> environment;  // added to the game's environment
  std::vector<std::string> launcher;  // a command to run the game under (a checker and its options)
  std::vector<std::string> arguments;       // the game's command line
  std::vector<std::string> server_options;  // the virtual display's (e.g. a larger screen)
  bool watch_window_requests = false;  // hear what the game asks of a window manager (see below)
  // A window manager to run on the display, started before the game and ready by the time it
  // starts (one that announces itself on the root window, _NET_SUPPORTING_WM_CHECK); empty: none.
  std::vector<std::string> window_manager;
  Clock::duration window_limit = 10s;  // how long the window may take to appear
  Clock::duration shot_interval = 0s;  // a rest between screenshots while waiting for a screen
};

// The real game binary on a virtual display of its own, driven only from outside: xdotool for
// the keyboard, the mouse and the focus, screenshots of its window, and the close message a
// window manager would send.
class GameSession {
 public:
  // `environment` is added to the game's environment.
  explicit GameSession(std::map<std::string, std::string> environment = {});
  explicit GameSession(SessionOptions options);
  ~GameSession();

  // Takes screenshots until `seen` holds for one; a failure when `limit` passes first, whose
  // message names where the last screenshot was left for a look (ArtifactsFolder()).
  ::testing::AssertionResult WaitForScreen(const std::function<bool(const Shot&)>& seen,
                                           Clock::duration limit = 10s);
  // The same with screenshots of the whole screen, of any size.
  ::testing::AssertionResult WaitForWholeScreen(const std::function<bool(const Shot&)>& seen,
                                                Clock::duration limit = 10s);
  const Shot& LastShot() const { return last_; }
  Shot Screenshot();

  void KeyDown(const std::string& key);
  void KeyUp(const std::string& key);
  void Key(const std::string& key);
  void Click(int x, int y);
  // A point of the client area, in a window that shows it `scale` times enlarged.
  void Click(testing::ClientPoint point, int scale = 1) { Click(point.x * scale, point.y * scale); }
  // Gives the keyboard focus to the game, or to another program's window.
  void FocusGame();
  void FocusOtherWindow();
  // What the window manager sends when the window's close button is pressed.
  void PressCloseButton();
  // What a window manager marks on the window when the player minimises it, or restores it.
  void SetMinimized(bool minimized);
  // What a window manager does for a window that asks to fill the screen
  // (_NET_WM_STATE_FULLSCREEN): it is moved to the corner and given the screen's size. False when
  // the window did not ask.
  bool GrantFullscreen();
  void SendSignal(int signal);
  // Another client destroys the game's window (as `xdotool windowclose` does, with no window
  // manager to ask the game first).
  void DestroyWindowFromOutside();
  // The X server goes away under the game.
  void EndDisplay();

  std::optional<int> WaitForExit(Clock::duration limit);
  // Once the game has ended: waits for what it started and did not wait for (the desktop's web
  // page opener, which SDL leaves running) to end as well. False when some still run at `limit`.
  bool WaitForItsChildrenToEnd(Clock::duration limit);
  std::string ErrorOutput() const;
  std::string StandardOutput() const;
  // The window's size on the screen.
  std::pair<int, int> WindowSize();
  // The window's title, as the window manager would show it.
  std::string WindowTitle();
  // Where the window's client area is on the screen, and its size.
  struct Place {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Place&) const = default;
  };
  Place WindowPlace();
  Clock::time_point StartedAt() const { return started_at_; }
  pid_t Pid() const { return game_->Pid(); }

 private:
  void Xdotool(std::vector<std::string> arguments);
  Shot ScreenshotOf(const std::string& window);
  // Screenshots of `window` ("root": the whole screen) until `seen` holds for one of the size
  // `accepted` asks; a failure that keeps the last one when `limit` passes first.
  ::testing::AssertionResult WaitForShot(const std::string& window,
                                         const std::function<bool(const Shot&)>& accepted,
                                         Clock::duration limit);
  void StartWindowManager(const std::vector<std::string>& command);
  // The first visible window the search finds; empty once `owner` has ended or `limit` passed.
  std::string WaitForWindow(const std::vector<std::string>& search, Subprocess& owner,
                            Clock::duration limit);

  VirtualDisplay display_;
  _XDisplay* requests_ = nullptr;  // a connection that hears the root window's client messages
  std::string work_dir_;
  Clock::duration shot_interval_;
  Clock::time_point started_at_;
  std::unique_ptr<Subprocess> window_manager_;
  std::unique_ptr<Subprocess> game_;
  std::unique_ptr<Subprocess> other_program_;
  std::string window_;
  Shot last_;
  int kept_shots_ = 0;
};

// Where the game binary is: the QUADROP_BINARY variable the test is run with.
std::string GameBinary();

}  // namespace quadrop::e2e
