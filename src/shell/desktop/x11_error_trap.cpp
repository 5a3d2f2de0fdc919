#include "shell/desktop/x11_error_trap.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace quadrop {
namespace {

bool caught = false;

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

bool X11ErrorTrap::Caught(SDL_Window* window) const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    XSync(info.info.x11.display, False);  // the answers to the requests made so far arrive now
  }
  return caught;
}

}  // namespace quadrop
