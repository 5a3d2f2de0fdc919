#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/pixel_rect.h"
#include "core/rgba_image.h"
#include "render/gl/texture_framebuffer.h"
#include "shell/desktop/frame_fit.h"
#include "shell/desktop/glx_sub_buffer.h"
#include "shell/desktop/x11_fullscreen.h"
#include "shell/window_surface.h"

struct SDL_Window;
struct SDL_Cursor;

namespace quadrop {

// The game's one window: a fixed client area (800 x 600), minimisable but not resizable, centred,
// with an OpenGL 3.3 core context. It can be opened `scale` times as large, or fill the screen;
// the picture is then enlarged to fit with sharp pixels, and the pointer mapped back onto the
// client area. It is created hidden; Show() brings it up. Throws StartupError, with the cause and
// the fix, when it cannot be had.
class GameWindow : public WindowSurface {
 public:
  // `scale`: --scale; without one, the scale the desktop declares (GDK_SCALE, Xft.dpi), or 1.
  // Either is lowered, with a line on stderr, where the window would not fit on the screen.
  GameWindow(const std::string& title, int width, int height,
             std::optional<int> scale = std::nullopt, bool fullscreen = false);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  SDL_Window* Handle() const { return window_; }
  void SetTitle(const std::string& title);
  void SetIcon(const RgbaImage& icon);
  void SetHandCursor(bool hand) override;
  // Brings the window up, black all over: the game's first frame.
  void Show();
  // Makes the window's back buffer the target of drawing.
  void BindBackBuffer();
  // Shows the parts `regions` of the frame in the window, pixel for pixel where the window is the
  // client area's size (only those parts travel to the display where it can take parts of a
  // frame); an enlarged window shows the whole frame enlarged.
  void Present(const TextureFramebuffer& frame, const std::vector<PixelRect>& regions,
               bool whole) override;
  // Fills the screen, or goes back to a window.
  void ToggleFullscreen();
  // Where the picture lies in the window, in the window's own pixels (as the pointer's).
  FrameFit PointerFit() const;

  bool Minimized() const override;
  bool HasInputFocus() const override;
  // The display's refresh rate; 0 where the display does not say (the session then takes its
  // default, as SessionDrawing::RefreshRateHz says).
  int RefreshRate() const;

 private:
  // Swaps a black frame in, and notes the size of the window's framebuffer.
  void PresentBlack();

  SDL_Window* window_ = nullptr;
  int client_width_;
  int client_height_;
  void* gl_context_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  bool hand_shown_ = false;
  std::unique_ptr<GlxSubBuffer> sub_buffer_;  // null where the display takes whole frames only
  X11Fullscreen x11_fullscreen_;
  // The window's size when a swap last told the driver of it.
  int buffer_width_ = 0;
  int buffer_height_ = 0;
};

}  // namespace quadrop
