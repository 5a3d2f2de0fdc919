#include "screen_reading.h"

#include <stb_image.h>

#include <algorithm>

#include "client_points.h"

namespace quadrop::e2e {
namespace {

using namespace testing;

bool IsWhite(const uint8_t* p) {
  return p[0] > 160 && p[1] > 160 && p[2] > 160;
}

bool Near(const uint8_t* p, uint32_t rgb, int tolerance) {
  const int want[3] = {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                       static_cast<int>(rgb & 0xFF)};
  for (int k = 0; k < 3; ++k) {
    if (std::abs(p[k] - want[k]) > tolerance) return false;
  }
  return true;
}

// The fraction of pixels of a rectangle that pass a test.
template <class Test>
double Fraction(const Shot& shot, const testing::ClientRect& rect, Test test) {
  int hits = 0, total = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x, ++total)
      hits += test(shot.At(x, y)) ? 1 : 0;
  }
  return total == 0 ? 0.0 : static_cast<double>(hits) / total;
}

}  // namespace

Shot LoadShot(const std::string& png_file) {
  Shot shot;
  int channels = 0;
  uint8_t* data = stbi_load(png_file.c_str(), &shot.width, &shot.height, &channels, 3);
  if (data == nullptr) return {};
  shot.rgb.assign(data, data + static_cast<size_t>(shot.width) * shot.height * 3);
  stbi_image_free(data);
  return shot;
}

bool PanelShown(const Shot& shot) {
  // The left edge of the frame around the preview, and the white script of the title picture.
  const bool bevel = Near(shot.At(kPreviewFrameEdge.x, kPreviewFrameEdge.y), 0x808080, 8);
  const bool title = Fraction(shot, kTitle, IsWhite) > 0.05;
  return bevel && title;
}

char CounterReading(const Shot& shot, int left, int top) {
  constexpr int kCell = kCellWidth;
  constexpr int kHeight = kCellHeight;
  // One character: the navy box ends where the cell does.
  if (!Near(shot.At(left, top), 0x000080, 8) || Near(shot.At(left + kCell, top), 0x000080, 2)) {
    return '?';
  }
  std::vector<int> ink_rows;
  for (int y = top; y < top + kHeight; ++y) {
    for (int x = left; x < left + kCell; ++x) {
      if (IsWhite(shot.At(x, y))) {
        ink_rows.push_back(y);
        break;
      }
    }
  }
  if (ink_rows.empty()) return '?';
  if (ink_rows.size() <= 4) return '-';
  // Two thirds down the glyph (below the dot of a dotted zero and the flag of a one) a "0"
  // shows two strokes, a "1" one.
  const int middle = ink_rows[ink_rows.size() * 2 / 3];
  int runs = 0;
  bool inside = false;
  for (int x = left; x < left + kCell; ++x) {
    const bool white = IsWhite(shot.At(x, middle));
    if (white && !inside) ++runs;
    inside = white;
  }
  return runs == 2 ? '0' : runs == 1 ? '1' : '?';
}

std::optional<int> YellowPieceTop(const Shot& shot) {
  int count = 0;
  int top = shot.height;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < 600; ++x) {
      const uint8_t* p = shot.At(x, y);
      if (p[0] > 150 && p[1] > 150 && p[2] < 140 && p[0] - p[2] > 60) {
        ++count;
        top = std::min(top, y);
      }
    }
  }
  if (count < 50) return std::nullopt;
  return top;
}

bool PauseBannerShown(const Shot& shot) {
  return Fraction(shot, kPauseBanner, IsWhite) > 0.5;
}

bool GameOverShown(const Shot& shot) {
  const auto grey = [](const uint8_t* p) {
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) <= 12 && p[0] >= 60 &&
           p[0] <= 230;
  };
  // Above and below the banner's rows; the empty well of a paused game is mostly black.
  const double well =
      (Fraction(shot, kWellAboveBanner, grey) + Fraction(shot, kWellBelowBanner, grey)) / 2;
  const double preview = Fraction(shot, kPreview, grey);
  return PauseBannerShown(shot) && (well > 0.25 || preview > 0.2);
}

bool CreditAndLinkShown(const Shot& shot) {
  const auto blue = [](const uint8_t* p) { return Near(p, 0x0000FF, 40); };
  return Fraction(shot, kCredit, IsWhite) > 0.1 && Fraction(shot, kLinkText, blue) > 0.1;
}

bool QuestionBoxShown(const Shot& shot) {
  const auto face = [](const uint8_t* p) { return Near(p, 0xD4D0C8, 6); };
  return Fraction(shot, kQuestion, face) > 0.4;
}

double PlayfieldBrightness(const Shot& shot) {
  double sum = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < 600; ++x) {
      const uint8_t* p = shot.At(x, y);
      sum += (p[0] + p[1] + p[2]) / 3.0;
    }
  }
  return sum / (600.0 * shot.height);
}

bool IntroSplashShown(const Shot& shot) {
  return !PanelShown(shot) && Fraction(shot, kIntroMiddle, IsWhite) > 0.02;
}

}  // namespace quadrop::e2e
