#include "shell/desktop/frame_fit.h"

#include <algorithm>
#include <cstdint>

namespace quadrop {
namespace {

// Floor division, so that pixels left of or above the picture map to negative client pixels.
int FloorDiv(int64_t a, int64_t b) {
  return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

}  // namespace

FrameFit::FrameFit(int frame_width, int frame_height, int window_width, int window_height)
    : frame_width_(std::max(frame_width, 1)), frame_height_(std::max(frame_height, 1)) {
  // The wider side decides: the largest width whose proportional height still fits.
  int width = window_width;
  int height = static_cast<int>(int64_t{window_width} * frame_height_ / frame_width_);
  if (height > window_height) {
    height = window_height;
    width = static_cast<int>(int64_t{window_height} * frame_width_ / frame_height_);
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
  target_ = {(window_width - width) / 2, (window_height - height) / 2, width, height};
}

bool FrameFit::OneToOne() const {
  return target_ == PixelRect{0, 0, frame_width_, frame_height_};
}

void FrameFit::ToClient(int window_x, int window_y, int& client_x, int& client_y) const {
  client_x = FloorDiv(int64_t{window_x - target_.X} * frame_width_, target_.Width);
  client_y = FloorDiv(int64_t{window_y - target_.Y} * frame_height_, target_.Height);
}

}  // namespace quadrop
