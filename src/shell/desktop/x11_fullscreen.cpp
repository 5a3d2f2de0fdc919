#include "shell/desktop/x11_fullscreen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

#include "shell/desktop/x11_error_trap.h"

namespace quadrop {
namespace {

struct X11Window {
  Display* display = nullptr;  // SDL's connection, so that our requests come in order with SDL's
  Window window = 0;
};

std::optional<X11Window> X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  return X11Window{info.info.x11.display, info.info.x11.window};
}

// The values of a 32-bit list property of `window` (windows or atoms).
std::vector<unsigned long> ListProperty(Display* display, Window window, const char* name,
                                        Atom type) {
  Atom actual_type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                         &actual_type, &format, &count, &remaining, &data) == Success &&
      data != nullptr && actual_type == type && format == 32) {
    // Xlib hands 32-bit items over as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    values.assign(items, items + count);
  }
  if (data != nullptr) XFree(data);
  return values;
}

// Whether a window manager runs that grants a window's request to fill the screen: one that
// names a window of its own on the root window (which names itself too: a name left behind by a
// window manager that has gone does not count) and lists the request among those it supports.
bool WindowManagerFillsScreens(Display* display) {
  // The named window may be gone; the server's refusal is only noted.
  const X11ErrorTrap trap;
  const Window root = DefaultRootWindow(display);
  const std::vector<unsigned long> check =
      ListProperty(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.size() != 1) return false;
  const std::vector<unsigned long> itself =
      ListProperty(display, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (itself.size() != 1 || itself[0] != check[0] || trap.Caught(nullptr)) return false;
  const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  for (const unsigned long supported : ListProperty(display, root, "_NET_SUPPORTED", XA_ATOM)) {
    if (supported == fullscreen) return true;
  }
  return false;
}

void Place(const X11Window& x11, const PixelRect& place) {
  XMoveResizeWindow(x11.display, x11.window, place.X, place.Y, static_cast<unsigned>(place.Width),
                    static_cast<unsigned>(place.Height));
  // Done by the server, and its word on the new size is in SDL's queue.
  XSync(x11.display, False);
}

}  // namespace

void X11Fullscreen::Entered(SDL_Window* window) {
  const std::optional<X11Window> x11 = X11WindowOf(window);
  if (!x11 || windowed_ || WindowManagerFillsScreens(x11->display)) return;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(x11->display, x11->window, &attributes) == 0) return;
  // Without a window manager the window is the root window's own child: its place is on the
  // screen.
  windowed_ = PixelRect{attributes.x, attributes.y, attributes.width, attributes.height};
  // SDL already takes the window to be where it asked the window manager to put it.
  PixelRect screen{};
  SDL_GetWindowPosition(window, &screen.X, &screen.Y);
  SDL_GetWindowSize(window, &screen.Width, &screen.Height);
  Place(*x11, screen);
}

void X11Fullscreen::Left(SDL_Window* window) {
  if (!windowed_) return;
  const PixelRect windowed = *windowed_;
  windowed_.reset();
  const std::optional<X11Window> x11 = X11WindowOf(window);
  if (!x11) return;
  Place(*x11, windowed);
  // SDL learns the window's size from the server's word on it, as it would from a window
  // manager's doing.
  SDL_PumpEvents();
}

}  // namespace quadrop
