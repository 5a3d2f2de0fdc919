#pragma once

#include <string_view>

namespace quadrop {

// A picture shown by a control or a sprite, named by its file among the built-in pictures
// (assets/). The game names the pictures it shows; the renderer and the panel painter know what
// they look like. The empty name is no picture.
struct Picture {
  std::string_view File;

  bool operator==(const Picture&) const = default;
  bool Empty() const { return File.empty(); }
};

}  // namespace quadrop
