#pragma once

#include <functional>

struct SDL_Window;

namespace quadrop {

// While it lasts, an error from the X server does not end the process (the X library's own
// reaction, with its own report); it is only noted.
class X11ErrorTrap {
 public:
  X11ErrorTrap();
  ~X11ErrorTrap();
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

  // Whether the server has refused any request made so far on the window's connection.
  bool Caught(SDL_Window* window) const;

 private:
  void* previous_;
};

// Called before SDL starts: from then on every X error passes through the game's own handler
// first (SDL hands errors on to the handler it found, and gives it back when it shuts down), so
// that EndQuietlyWhenTheWindowGoes can take in errors about a gone window, up to the end of the
// process. Other errors go on to the X library's report, as before.
void WatchX11Errors();

// For the rest of the run, once the window is up: a window destroyed by another client (there is
// no window manager to ask the game first) ends the game as its close button and a signal do,
// with an SDL_QUIT and no X error report; the X server's errors about the gone window are taken
// in silence. A connection to the X server that breaks (the server went away) calls `last_words`,
// says so on standard error and ends the process with status 1, since nothing of the window can
// go on. Where the window is not on an X server nothing changes.
void EndQuietlyWhenTheWindowGoes(SDL_Window* window, std::function<void()> last_words);

// Whether another client destroyed the window.
bool WindowDestroyedFromOutside();

}  // namespace quadrop
