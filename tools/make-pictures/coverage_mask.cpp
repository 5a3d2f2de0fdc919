/*
 * Reshapes coverage masks: finding their ink, padding, growing, blurring and scaling them. Each
 * operation leaves its source untouched and returns a new result. Growing, blurring and scaling
 * work on one line at a time, first along one axis and then along the other, which gives the
 * two-dimensional result at far less cost. Grown and Blurred keep the mask's size, so a shape near
 * the edge needs Padded first or its spread is cut off.
 */
#include "coverage_mask.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace make_pictures {
namespace {

// Stands for "no covered pixel anywhere near": far beyond any distance in a picture.
constexpr double kFar = 1e20;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Squared distance to the nearest zero of `f` along one line: the lower envelope of parabolas
// (Felzenszwalb and Huttenlocher).
std::vector<double> SquaredDistance1D(const std::vector<double>& f) {
  // `v` holds the positions of the parabolas that form the envelope, and parabola k is the lowest
  // between z[k] and z[k + 1]. The line needs at least one value, since the first parabola is set
  // up without a check.
  const int n = static_cast<int>(f.size());
  std::vector<int> v(n);
  std::vector<double> z(n + 1);
  // Where the parabolas rooted at q and p cross. With zeros at 0 and 4 this gives 16 / 8 = 2,
  // halfway between them.
  const auto intersection = [&f](int q, int p) {
    return ((f[q] + static_cast<double>(q) * q) - (f[p] + static_cast<double>(p) * p)) /
           (2.0 * q - 2.0 * p);
  };
  int k = 0;
  v[0] = 0;
  z[0] = -kInfinity;
  z[1] = kInfinity;
  for (int q = 1; q < n; ++q) {
    double s = intersection(q, v[k]);
    // A crossing at or before the start of the last parabola's range means that one is nowhere
    // lowest, so it is dropped. z[0] is minus infinity, which stops the loop before k falls below
    // 0.
    while (s <= z[k]) {
      --k;
      s = intersection(q, v[k]);
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = kInfinity;
  }
  std::vector<double> d(n);
  k = 0;
  for (int q = 0; q < n; ++q) {
    // q only rises, so k never has to go back and the whole sweep takes linear time.
    while (z[k + 1] < q)
      ++k;
    const double dq = q - v[k];
    d[q] = dq * dq + f[v[k]];
  }
  return d;
}

// The running integral of one line of coverage: F(s) = the covered length in 0..s.
class LineIntegral {
 public:
  // `line_` must stay declared before `sums_`: members are initialised in that order, and the size
  // of `sums_` is read from the moved-in line.
  explicit LineIntegral(std::vector<double> line)
      : line_(std::move(line)), sums_(line_.size() + 1) {
    for (std::size_t i = 0; i < line_.size(); ++i)
      sums_[i + 1] = sums_[i] + line_[i];
  }
  // Positions outside the line count as empty. For the line {1, 0.5}, Upto(1.5) is 1 + 0.5 * 0.5 =
  // 1.25.
  double Upto(double s) const {
    if (s <= 0) return 0;
    const double n = static_cast<double>(line_.size());
    if (s >= n) return sums_.back();
    const double whole = std::floor(s);
    const auto i = static_cast<std::size_t>(whole);
    return sums_[i] + (s - whole) * line_[i];
  }

 private:
  std::vector<double> line_;
  std::vector<double> sums_;
};

// Area-average resampling of one line: source coordinate s lands at offset + s * scale.
std::vector<double> MapLine(std::vector<double> line, double offset, double scale, int length) {
  const LineIntegral integral(std::move(line));
  std::vector<double> out(length);
  for (int i = 0; i < length; ++i) {
    // Result pixel i covers a..b of the source. At scale 0.5 and offset 0, pixel 0 covers 0..2, so
    // the line {1, 0} gives 1 * 0.5 = 0.5. The clamp takes off small rounding excesses.
    const double a = (i - offset) / scale;
    const double b = (i + 1 - offset) / scale;
    out[i] = std::clamp((integral.Upto(b) - integral.Upto(a)) * scale, 0.0, 1.0);
  }
  return out;
}

}  // namespace

PixelBox CoverageMask::InkBox(double threshold) const {
  // The limits start inside out, so the first covered pixel sets all four. If `right` is still -1
  // at the end, nothing was covered and the box is empty.
  int left = width_, top = height_, right = -1, bottom = -1;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (At(x, y) <= threshold) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

CoverageMask CoverageMask::Padded(int margin) const {
  CoverageMask out(width_ + 2 * margin, height_ + 2 * margin);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x)
      out.At(x + margin, y + margin) = At(x, y);
  }
  return out;
}

CoverageMask CoverageMask::Grown(double radius) const {
  // Exact Euclidean distance from every pixel to the nearest pixel that is at least half covered.
  std::vector<double> squared(values_.size());
  // kFar is large but finite: with infinity, the intersection of two far pixels would subtract
  // infinity from infinity and give NaN.
  for (std::size_t i = 0; i < values_.size(); ++i)
    squared[i] = values_[i] >= 0.5 ? 0.0 : kFar;
  std::vector<double> line;
  // The columns leave each pixel with its squared vertical distance, and the rows then add the
  // squared horizontal one. That works only on squares, so the root waits until the end.
  for (int x = 0; x < width_; ++x) {
    line.resize(height_);
    for (int y = 0; y < height_; ++y)
      line[y] = squared[static_cast<std::size_t>(y) * width_ + x];
    line = SquaredDistance1D(line);
    for (int y = 0; y < height_; ++y)
      squared[static_cast<std::size_t>(y) * width_ + x] = line[y];
  }
  for (int y = 0; y < height_; ++y) {
    line.assign(squared.begin() + static_cast<std::ptrdiff_t>(y) * width_,
                squared.begin() + static_cast<std::ptrdiff_t>(y + 1) * width_);
    line = SquaredDistance1D(line);
    std::copy(line.begin(), line.end(), squared.begin() + static_cast<std::ptrdiff_t>(y) * width_);
  }
  CoverageMask out(width_, height_);
  for (std::size_t i = 0; i < values_.size(); ++i) {
    // The edge falls over one pixel, centred on the radius: with radius 2, distance 1 gives 1,
    // distance 2 gives 0.5 and distance 3 gives 0.
    const double edge = std::clamp(radius + 0.5 - std::sqrt(squared[i]), 0.0, 1.0);
    // Faint pixels under half coverage did not count as shape above, so the maximum keeps them
    // from being erased.
    out.values_[i] = std::max(values_[i], edge);
  }
  return out;
}

CoverageMask CoverageMask::Blurred(int radius) const {
  std::vector<double> current = values_;
  std::vector<double> line;
  const double span = 2.0 * radius + 1;
  // Averages `count` values lying `stride` apart from `first`, over a window of the radius; the
  // window is cut at the ends and the missing values count as zero.
  const auto blur_line = [&](size_t first, size_t stride, int count) {
    line.assign(count + 1, 0.0);  // running sums
    for (int i = 0; i < count; ++i)
      line[i + 1] = line[i] + current[first + i * stride];
    for (int i = 0; i < count; ++i) {
      const int low = std::max(i - radius, 0);
      const int high = std::min(i + radius + 1, count);
      // Writing in place is possible because the sums were taken from the old values beforehand.
      current[first + i * stride] = (line[high] - line[low]) / span;
    }
  };
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height_; ++y)
      blur_line(static_cast<size_t>(y) * width_, 1, width_);
    for (int x = 0; x < width_; ++x)
      blur_line(x, width_, height_);
  }
  CoverageMask out(width_, height_);
  out.values_ = std::move(current);
  return out;
}

CoverageMask CoverageMask::Mapped(const Area& from, const Area& onto, int width, int height) const {
  // `from` must have a width and height above zero. Taking Left 10, Width 20 onto Left 5, Width 10
  // gives scale 0.5 and offset 0, so source column 30 lands at 15, the right edge of `onto`.
  const double scale_x = onto.Width / from.Width;
  const double scale_y = onto.Height / from.Height;
  const double offset_x = onto.Left - from.Left * scale_x;
  const double offset_y = onto.Top - from.Top * scale_y;

  // The first pass changes only the width, so this mask still has the source's height; the second
  // pass then maps its columns to the new height.
  CoverageMask across(width, height_);
  std::vector<double> line(width_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x)
      line[x] = At(x, y);
    const std::vector<double> mapped = MapLine(line, offset_x, scale_x, width);
    for (int x = 0; x < width; ++x)
      across.At(x, y) = mapped[x];
  }
  CoverageMask out(width, height);
  line.resize(height_);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height_; ++y)
      line[y] = across.At(x, y);
    const std::vector<double> mapped = MapLine(line, offset_y, scale_y, height);
    for (int y = 0; y < height; ++y)
      out.At(x, y) = mapped[y];
  }
  return out;
}

}  // namespace make_pictures
