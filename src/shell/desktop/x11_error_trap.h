#pragma once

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

}  // namespace quadrop
