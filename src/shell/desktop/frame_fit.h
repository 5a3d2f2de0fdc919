#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/pixel_rect.h"

namespace quadrop {

// Where the client area's picture lands in a window that is larger than it: enlarged as much as
// fits while keeping its proportions (by a whole factor or not), centred, with the rest of the
// window black. A window exactly the picture's size shows it where it is, pixel for pixel.
class FrameFit {
 public:
  FrameFit(int frame_width, int frame_height, int window_width, int window_height);

  // The picture's place in the window, in window pixels from the top left.
  const PixelRect& Target() const { return target_; }
  // Whether the picture is shown at its own size, at the window's origin.
  bool OneToOne() const;
  // The client-area pixel under a window pixel; outside the picture the result lies outside the
  // client area too, so that it hits no control.
  void ToClient(int window_x, int window_y, int& client_x, int& client_y) const;

 private:
  int frame_width_;
  int frame_height_;
  PixelRect target_;
};

// The scale a window opens at. `asked` is --scale, `declared` what the desktop says its screens
// are scaled by (see DeclaredDesktopScale); with neither, 1. A scale whose window (with the room
// `frame_allowance` that the title bar and borders take) does not fit in the screen's usable area
// is lowered to the largest that does, 1 at least, and `note` says so in one line.
struct WindowScaleChoice {
  int scale = 1;
  std::string note;  // empty when the scale is the one asked for or declared
};
WindowScaleChoice ChooseWindowScale(std::optional<int> asked, std::optional<int> declared,
                                    int client_width, int client_height, int usable_width,
                                    int usable_height, int frame_allowance);

// The largest scale the game offers.
inline constexpr int kMaxWindowScale = 3;

// The whole scale the desktop declares: GDK_SCALE where it is a whole number from 1; else from
// the X resource Xft.dpi, where it is 144 (150 %) or more, the nearest whole multiple of 96 dpi.
// At most kMaxWindowScale; none where neither says anything.
std::optional<int> DeclaredDesktopScale(const char* gdk_scale, std::optional<double> xft_dpi);

// The value of Xft.dpi in the X server's resource string (as `xrdb -query` prints it).
std::optional<double> XftDpiOf(std::string_view resources);

}  // namespace quadrop
