#pragma once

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

}  // namespace quadrop
