#pragma once

#include <string>

#include "platform/rgba_image.h"

struct SDL_Window;
struct SDL_Cursor;

namespace quadrop {

// The game's one window: a fixed 800 x 600 client area, minimisable but not resizable, centred,
// with an OpenGL 3.3 core context. It is created hidden; Show() brings it up once the first
// frame is drawn. Throws StartupError, with the cause and the fix, when it cannot be had.
class GameWindow {
 public:
  GameWindow(const std::string& title, int width, int height);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  SDL_Window* Handle() const { return window_; }
  void SetTitle(const std::string& title);
  void SetIcon(const RgbaImage& icon);
  void SetHandCursor(bool hand);
  void Show();
  void Present();

  bool Minimized() const;
  bool HasInputFocus() const;
  // The display's refresh rate; 60 where the display does not say.
  int RefreshRate() const;

 private:
  SDL_Window* window_ = nullptr;
  void* gl_context_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  bool hand_shown_ = false;
};

}  // namespace quadrop
