#include "shell/desktop/x11_keyboard.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include "core/platform.h"

namespace quadrop {
namespace {

struct ArrowKey {
  int32_t VirtualKey;
  KeySym Sym;
};
constexpr std::array<ArrowKey, 4> kArrowKeys{{
    {VK_LEFT, XK_Left},
    {VK_UP, XK_Up},
    {VK_RIGHT, XK_Right},
    {VK_DOWN, XK_Down},
}};

// The four polls of one timer tick come within microseconds: they share one look at the keys.
constexpr auto kKeymapLifetime = std::chrono::microseconds(500);

// The opcode of XInput when the server delivers raw key events to any client (2.1 and later,
// whatever window has the focus and whoever grabs the keyboard), else 0.
int RawKeyEventsOpcode(Display* display) {
  int opcode = 0, first_event = 0, first_error = 0;
  if (!XQueryExtension(display, "XInputExtension", &opcode, &first_event, &first_error)) return 0;
  int major = 2, minor = 1;
  if (XIQueryVersion(display, &major, &minor) != Success) return 0;
  if (major < 2 || (major == 2 && minor < 1)) return 0;
  return opcode;
}

void SetKey(std::array<char, 32>& keymap, int code, bool down) {
  if (code < 0 || code >= 256) return;
  const char bit = static_cast<char>(1 << (code % 8));
  char& byte = keymap[static_cast<size_t>(code / 8)];
  byte = static_cast<char>(down ? (byte | bit) : (byte & ~bit));
}

}  // namespace

struct X11Keyboard::Connection {
  Display* display = nullptr;
  bool owned = false;     // our own connection, which only key events arrive on
  int xinput_opcode = 0;  // nonzero when key events keep the map
  std::array<KeyCode, 4> codes{};

  ~Connection() {
    if (owned) XCloseDisplay(display);
  }
};

std::unique_ptr<X11Keyboard> X11Keyboard::For(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* sdl_display = info.info.x11.display;

  auto connection = std::make_unique<Connection>();
  // Key events on SDL's connection would land in SDL's queue; they get one of their own.
  if (Display* own = XOpenDisplay(DisplayString(sdl_display))) {
    if (const int opcode = RawKeyEventsOpcode(own)) {
      unsigned char mask_bits[XIMaskLen(XI_LASTEVENT)] = {};
      XISetMask(mask_bits, XI_RawKeyPress);
      XISetMask(mask_bits, XI_RawKeyRelease);
      XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof mask_bits), mask_bits};
      XISelectEvents(own, DefaultRootWindow(own), &mask, 1);
      connection->display = own;
      connection->owned = true;
      connection->xinput_opcode = opcode;
    } else {
      XCloseDisplay(own);
    }
  }
  if (connection->display == nullptr) connection->display = sdl_display;

  for (size_t k = 0; k < kArrowKeys.size(); ++k)
    connection->codes[k] = XKeysymToKeycode(connection->display, kArrowKeys[k].Sym);
  auto keyboard = std::unique_ptr<X11Keyboard>(new X11Keyboard(std::move(connection)));
  // Keys already down when the events start: the selection above is in force once the server
  // answers this query, so from here on every change arrives as an event.
  XQueryKeymap(keyboard->connection_->display, keyboard->keymap_.data());
  return keyboard;
}

X11Keyboard::X11Keyboard(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

X11Keyboard::~X11Keyboard() = default;

bool X11Keyboard::FollowsKeyEvents() const {
  return connection_->xinput_opcode != 0;
}

void X11Keyboard::ReadKeyEvents() const {
  Display* display = connection_->display;
  // XPending reads what the server has sent without waiting for anything.
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    XGenericEventCookie& cookie = event.xcookie;
    if (cookie.type != GenericEvent || cookie.extension != connection_->xinput_opcode) continue;
    if (!XGetEventData(display, &cookie)) continue;
    if (cookie.evtype == XI_RawKeyPress || cookie.evtype == XI_RawKeyRelease) {
      const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
      SetKey(keymap_, raw->detail, cookie.evtype == XI_RawKeyPress);
    }
    XFreeEventData(display, &cookie);
  }
}

void X11Keyboard::Refresh() const {
  const auto now = std::chrono::steady_clock::now();
  if (now - read_at_ < kKeymapLifetime) return;
  if (FollowsKeyEvents())
    ReadKeyEvents();
  else
    XQueryKeymap(connection_->display, keymap_.data());
  read_at_ = now;
}

bool X11Keyboard::IsKeyDown(int32_t virtual_key) const {
  for (size_t k = 0; k < kArrowKeys.size(); ++k) {
    if (kArrowKeys[k].VirtualKey != virtual_key) continue;
    const KeyCode code = connection_->codes[k];
    if (code == 0) return false;
    Refresh();
    return (keymap_[code / 8] >> (code % 8)) & 1;
  }
  return false;
}

}  // namespace quadrop
