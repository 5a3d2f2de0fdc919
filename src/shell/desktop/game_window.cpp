#include "shell/desktop/game_window.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "render/gl/frame_copy.h"
#include "render/gl/pixel_regions.h"
#include "render/gl/scaled_frame.h"
#include "shell/desktop/startup_error.h"
#include "shell/desktop/x11_error_trap.h"

namespace quadrop {
namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

constexpr const char* kVirtualDisplayFix =
    "or run it on a virtual display: xvfb-run -a -s '-screen 0 1024x768x24' quadrop";

// SDL would fall back to drawing into memory where there is no display, leaving a game that
// runs and shows nothing; a driver without a screen counts only when asked for by name.
void RequireDisplay() {
  if (!IsSet("SDL_VIDEODRIVER") && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
    throw StartupError(
        std::string("no display to open the window on (DISPLAY is not set): start it from a "
                    "desktop session, ") +
        kVirtualDisplayFix);
  }
  // With only an X display named, SDL is not to try the others (and print their complaints).
  if (!IsSet("SDL_VIDEODRIVER") && !IsSet("WAYLAND_DISPLAY")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    const char* display = std::getenv("DISPLAY");
    throw StartupError(std::string("cannot connect to the display ") +
                       (display != nullptr ? display : "") + " (" + SDL_GetError() +
                       "): check that DISPLAY names a running X server, " + kVirtualDisplayFix);
  }
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (!IsSet("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
    SDL_Quit();
    throw StartupError(std::string("no display to open the window on (only SDL's ") + driver +
                       " driver is available): start it from a desktop session, " +
                       kVirtualDisplayFix);
  }
}

// What the title bar and the borders of a window add to its height, about.
constexpr int kFrameAllowance = 40;

// The X server's Xft.dpi, which desktops set to their scale times 96.
std::optional<double> XftDpi() {
  if (std::string(SDL_GetCurrentVideoDriver()) != "x11") return std::nullopt;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return std::nullopt;
  const char* resources = XResourceManagerString(display);
  std::optional<double> dpi = resources != nullptr ? XftDpiOf(resources) : std::nullopt;
  XCloseDisplay(display);
  return dpi;
}

// The scale the window opens at: the one asked for or declared, lowered to fit the screen's
// usable area (the screen less the desktop's panels) where it does not.
int FittingScale(std::optional<int> asked, int width, int height) {
  const std::optional<int> declared =
      asked ? std::nullopt : DeclaredDesktopScale(std::getenv("GDK_SCALE"), XftDpi());
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    return std::clamp(asked.value_or(declared.value_or(1)), 1, kMaxWindowScale);
  }
  const WindowScaleChoice choice =
      ChooseWindowScale(asked, declared, width, height, usable.w, usable.h, kFrameAllowance);
  if (!choice.note.empty()) std::cerr << "quadrop: " << choice.note << '\n';
  return choice.scale;
}

}  // namespace

GameWindow::GameWindow(const std::string& title, int width, int height, std::optional<int> asked,
                       bool fullscreen)
    : client_width_(width), client_height_(height) {
  RequireDisplay();
  const int scale = FittingScale(asked, width, height);

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The frames are drawn into a framebuffer of the game's own and copied into the window's, which
  // therefore needs no depth buffer.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  // A display without a working OpenGL driver answers with X errors, which would otherwise end
  // the process with the X library's own report instead of ours.
  const X11ErrorTrap trap;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width * scale, height * scale, flags);
  if (window_ == nullptr) {
    const std::string reason = SDL_GetError();
    SDL_Quit();
    throw StartupError("cannot create the game window (" + reason +
                       "): the display needs OpenGL support; install Mesa's drivers "
                       "(libgl1-mesa-dri) or update the graphics driver");
  }
  gl_context_ = SDL_GL_CreateContext(window_);
  if (gl_context_ != nullptr && trap.Caught(window_)) {
    SDL_GL_DeleteContext(gl_context_);
    gl_context_ = nullptr;
    SDL_SetError("the X server refused to make an OpenGL context");
  }
  const bool has_gl33 = gl_context_ != nullptr && epoxy_gl_version() >= 33;
  if (!has_gl33) {
    const std::string reason = gl_context_ == nullptr
                                   ? SDL_GetError()
                                   : "the driver offers only OpenGL " +
                                         std::to_string(epoxy_gl_version() / 10) + "." +
                                         std::to_string(epoxy_gl_version() % 10);
    if (gl_context_ != nullptr) SDL_GL_DeleteContext(gl_context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
    throw StartupError("OpenGL 3.3 is not available (" + reason +
                       "): update the graphics driver, or use Mesa's software renderer "
                       "(install libgl1-mesa-dri, run with LIBGL_ALWAYS_SOFTWARE=1)");
  }
  // Presenting never waits for the display: the timers must not stall behind a swap. The loop
  // paces frames to the refresh rate itself.
  SDL_GL_SetSwapInterval(0);
  if (std::string(SDL_GetCurrentVideoDriver()) == "x11")
    sub_buffer_ = GlxSubBuffer::ForCurrentContext();
  arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
}

GameWindow::~GameWindow() {
  if (hand_ != nullptr) SDL_FreeCursor(hand_);
  if (arrow_ != nullptr) SDL_FreeCursor(arrow_);
  SDL_GL_DeleteContext(gl_context_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void GameWindow::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

void GameWindow::SetIcon(const RgbaImage& icon) {
  if (icon.Width <= 0 || icon.Height <= 0) return;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.Pixels.data()), icon.Width,
                                         icon.Height, 32, icon.Width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void GameWindow::SetHandCursor(bool hand) {
  if (hand == hand_shown_) return;
  hand_shown_ = hand;
  SDL_Cursor* cursor = hand ? hand_ : arrow_;
  if (cursor != nullptr) SDL_SetCursor(cursor);
}

void GameWindow::Show() {
  SDL_ShowWindow(window_);
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) x11_fullscreen_.Entered(window_);
  PresentBlack();
}

void GameWindow::PresentBlack() {
  BindBackBuffer();
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window_);
  SDL_GL_GetDrawableSize(window_, &buffer_width_, &buffer_height_);
}

void GameWindow::BindBackBuffer() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GameWindow::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
  if (full) {
    x11_fullscreen_.Left(window_);
  } else {
    x11_fullscreen_.Entered(window_);
  }
}

FrameFit GameWindow::PointerFit() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return FrameFit(client_width_, client_height_, width, height);
}

void GameWindow::Present(const TextureFramebuffer& frame, const std::vector<PixelRect>& regions,
                         bool whole) {
  BindBackBuffer();
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  if (width != buffer_width_ || height != buffer_height_) {
    // The window has a new size. Mesa's software driver (on an X server without DRI) looks at the
    // window's size again only when the buffers are swapped: a back buffer drawn into since the
    // last swap (a part of a frame, or the renderer's warm-up) keeps the old size, and a frame
    // drawn into it would show shifted or cut. A black frame goes first; the new buffer then
    // gets the whole frame.
    PresentBlack();
    BindBackBuffer();
    whole = true;
  }
  const FrameFit fit(client_width_, client_height_, width, height);
  if (!fit.OneToOne()) {
    DrawFrameScaled(frame, fit.Target(), width, height);
    SDL_GL_SwapWindow(window_);
    return;
  }
  // A whole present swaps the buffers, after which the back buffer holds nothing certain.
  const PixelRect all{0, 0, frame.Width(), frame.Height()};
  if (whole) {
    CopyFrame(frame, {&all, 1});
  } else {
    CopyFrame(frame, regions);
  }
  if (whole || sub_buffer_ == nullptr) {
    SDL_GL_SwapWindow(window_);
    return;
  }
  for (const PixelRect& region : regions)
    sub_buffer_->Copy(FromBottom(region, height));
}

bool GameWindow::Minimized() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

bool GameWindow::HasInputFocus() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

int GameWindow::RefreshRate() const {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
    return mode.refresh_rate;
  }
  return 0;
}

}  // namespace quadrop
