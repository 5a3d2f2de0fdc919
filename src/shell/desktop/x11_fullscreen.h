#pragma once

#include <optional>

#include "core/pixel_rect.h"

struct SDL_Window;

namespace quadrop {

// Filling the screen on an X server where no window manager does it. SDL asks the window manager
// to make the window fill the screen (_NET_WM_STATE_FULLSCREEN) and from then on takes the window
// to be the screen's size, and back at the old size when the window manager says so. On a bare X
// server (Xvfb, a kiosk without a window manager) nobody moves the window: the picture would be
// drawn for the screen into a window of the old size, and, after going back, for the screen
// still. There the game places its window itself, as a window manager would, and back again.
// Where a window manager that fills screens runs, or the window is not on X, nothing is done.
class X11Fullscreen {
 public:
  // Once SDL has made the window fill the screen (or shown a window made to fill it).
  void Entered(SDL_Window* window);
  // Once SDL has made it a window again: back where it was, at its old size, and SDL told so
  // before the next frame is drawn.
  void Left(SDL_Window* window);

 private:
  std::optional<PixelRect> windowed_;  // where the window was, while the game keeps it filling
};

}  // namespace quadrop
