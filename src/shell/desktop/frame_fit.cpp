/*
 * Works out where the game's picture sits in a window and at which scale that window opens.
 * FrameFit computes the target rectangle once, and the pointer mapping uses the same rectangle, so
 * clicks match what is drawn. For the scale, XftDpiOf extracts a number from the X resources,
 * DeclaredDesktopScale turns it or GDK_SCALE into a whole factor, and ChooseWindowScale lowers
 * that until the window fits.
 */
#include "shell/desktop/frame_fit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace quadrop {
namespace {

// Floor division, so that pixels left of or above the picture map to negative client pixels.
int FloorDiv(int64_t a, int64_t b) {
  // Plain division rounds towards zero and would put -1 / 2 at 0, inside the picture; this gives
  // -1. The divisor must be positive.
  return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

}  // namespace

// An 800 x 600 picture in a 1920 x 1080 window would need a height of 1440, so the height becomes
// 1080, the width 1440 and the left edge 240. Frame sides are at least 1 because they are
// divisors.
FrameFit::FrameFit(int frame_width, int frame_height, int window_width, int window_height)
    : frame_width_(std::max(frame_width, 1)), frame_height_(std::max(frame_height, 1)) {
  // The wider side decides: the largest width whose proportional height still fits.
  int width = window_width;
  int height = static_cast<int>(int64_t{window_width} * frame_height_ / frame_width_);
  if (height > window_height) {
    height = window_height;
    width = static_cast<int>(int64_t{window_height} * frame_width_ / frame_height_);
  }
  // A tiny window can round a side down to 0, and ToClient divides by both.
  width = std::max(width, 1);
  height = std::max(height, 1);
  target_ = {(window_width - width) / 2, (window_height - height) / 2, width, height};
}

// Position counts too: an 800 x 600 picture in a 1000 x 600 window keeps its size but starts at x
// 100.
bool FrameFit::OneToOne() const {
  return target_ == PixelRect{0, 0, frame_width_, frame_height_};
}

void FrameFit::ToClient(int window_x, int window_y, int& client_x, int& client_y) const {
  client_x = FloorDiv(int64_t{window_x - target_.X} * frame_width_, target_.Width);
  client_y = FloorDiv(int64_t{window_y - target_.Y} * frame_height_, target_.Height);
}

WindowScaleChoice ChooseWindowScale(std::optional<int> asked, std::optional<int> declared,
                                    int client_width, int client_height, int usable_width,
                                    int usable_height, int frame_allowance) {
  const int wanted = std::clamp(asked.value_or(declared.value_or(1)), 1, kMaxWindowScale);
  int scale = wanted;
  // Stops at 1 even if that does not fit either.
  while (scale > 1 && (client_width * scale > usable_width ||
                       client_height * scale + frame_allowance > usable_height)) {
    --scale;
  }
  WindowScaleChoice choice;
  choice.scale = scale;
  if (scale != wanted) {
    const std::string what = asked ? "--scale " + std::to_string(wanted)
                                   : "the desktop's scale " + std::to_string(wanted);
    choice.note = what + " makes a window of " + std::to_string(client_width * wanted) + " x " +
                  std::to_string(client_height * wanted) + ", larger than the screen's " +
                  std::to_string(usable_width) + " x " + std::to_string(usable_height) +
                  ": opening at scale " + std::to_string(scale) +
                  " (--fullscreen or F11 fill the screen)";
  }
  return choice;
}

std::optional<int> DeclaredDesktopScale(const char* gdk_scale, std::optional<double> xft_dpi) {
  if (gdk_scale != nullptr && *gdk_scale != '\0') {
    const std::string_view text(gdk_scale);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value such as "0" or "1.5" is passed over and the dpi decides.
    if (error == std::errc() && end == text.data() + text.size() && value >= 1) {
      return std::min(value, kMaxWindowScale);
    }
  }
  if (xft_dpi && std::isfinite(*xft_dpi) && *xft_dpi >= 144.0) {
    // Rounds to the nearest multiple: 144 gives 2, 192 gives 2 and 240 gives 3. The cap at 1000
    // keeps the conversion to int in range.
    const int value = static_cast<int>(std::floor(std::min(*xft_dpi, 1000.0) / 96.0 + 0.5));
    return std::clamp(value, 1, kMaxWindowScale);
  }
  return std::nullopt;
}

std::optional<double> XftDpiOf(std::string_view resources) {
  constexpr std::string_view kName = "Xft.dpi:";
  size_t line_start = 0;
  while (line_start < resources.size()) {
    size_t line_end = resources.find('\n', line_start);
    if (line_end == std::string_view::npos) line_end = resources.size();
    std::string_view line = resources.substr(line_start, line_end - line_start);
    // After a last line without a newline this lies past the end, which stops the loop.
    line_start = line_end + 1;
    if (!line.starts_with(kName)) continue;
    line.remove_prefix(kName.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
      line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
      line.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    // The first Xft.dpi line decides; if its value is unusable, later ones are not tried.
    if (error == std::errc() && end == line.data() + line.size() && value > 0) return value;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace quadrop
