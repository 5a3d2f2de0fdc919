/*
 * Xlib's error callbacks are process-wide and take no user pointer, so the state they need lives
 * at file level here. WatchX11Errors installs the lasting handler, and EndQuietlyWhenTheWindowGoes
 * later tells it which window to watch. An X11ErrorTrap displaces the handler it finds and puts it
 * back when destroyed, so nested traps must end in reverse order.
 */
#include "shell/desktop/x11_error_trap.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace quadrop {
namespace {

bool caught = false;

// The watch on the window, for the whole run.
XErrorHandler earlier_handler = nullptr;  // the X library's own, which reports and exits
Window watched_window = 0;
bool window_gone = false;
std::function<void()>* lost_display_words = nullptr;

bool AboutAGoneWindow(const XErrorEvent& error) {
  if (error.error_code == BadWindow || error.error_code == BadDrawable) return true;
  return error.resourceid == watched_window;
}

int OnWatchedError(Display* display, XErrorEvent* error) {
  // Until a window is registered, errors pass straight on. Once it is gone, every later error is
  // swallowed, and SDL_QUIT is pushed only for the first.
  if (window_gone || (watched_window != 0 && AboutAGoneWindow(*error))) {
    if (!window_gone) {
      window_gone = true;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    return 0;
  }
  return earlier_handler != nullptr ? earlier_handler(display, error) : 0;
}

int OnLostDisplay(Display* display) {
  // Nothing of the window can be used any more, and Xlib ends the process when this returns.
  if (lost_display_words != nullptr && *lost_display_words) {
    try {
      (*lost_display_words)();
    } catch (const std::exception& error) {
      std::cerr << "quadrop: " << error.what() << '\n';
    }
  }
  std::cout.flush();
  std::cerr << "quadrop: lost the connection to the X server " << DisplayString(display)
            << ": the game has ended\n";
  std::cerr.flush();
  // _Exit runs no destructors or atexit handlers and need not flush streams, hence the flushes
  // above.
  std::_Exit(1);
}

int Record(Display*, XErrorEvent*) {
  caught = true;
  return 0;
}

}  // namespace

X11ErrorTrap::X11ErrorTrap() : previous_(reinterpret_cast<void*>(XSetErrorHandler(&Record))) {
  caught = false;
}

X11ErrorTrap::~X11ErrorTrap() {
  XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_));
}

// With a null window nothing is synced, so only errors that have already arrived count.
bool X11ErrorTrap::Caught(SDL_Window* window) const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    XSync(info.info.x11.display, False);  // the answers to the requests made so far arrive now
  }
  return caught;
}

void WatchX11Errors() {
  const XErrorHandler previous = XSetErrorHandler(&OnWatchedError);
  // On a repeated call the handler found is our own; storing it would make OnWatchedError call
  // itself endlessly.
  if (previous != &OnWatchedError) earlier_handler = previous;
}

void EndQuietlyWhenTheWindowGoes(SDL_Window* window, std::function<void()> last_words) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  // Static, because the handler may run long after this call returns.
  static std::function<void()> words;
  words = std::move(last_words);
  lost_display_words = &words;
  watched_window = info.info.x11.window;
  window_gone = false;
  XSetIOErrorHandler(&OnLostDisplay);
}

bool WindowDestroyedFromOutside() {
  return window_gone;
}

}  // namespace quadrop
