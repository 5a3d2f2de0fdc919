/*
 * Draws the information icon by geometry. InkAt decides which part of the icon a point falls on,
 * DrawIcon asks it about a grid of points in each pixel and averages the answers into a colour and
 * an alpha, and InfoIcon keeps the finished image for all its callers.
 */
#include "render/panel/info_icon.h"

#include <algorithm>
#include <cmath>

namespace quadrop {
namespace {

constexpr int kSamples = 4;  // per axis, for the smooth edges
constexpr float kCentre = kInfoIconSize / 2.0f;
constexpr float kDiscRadius = 14.5f;
constexpr float kRimWidth = 1.0f;

enum class Ink { None, Rim, Disc, Letter };

// What lies at a point of the icon: the "i" is a round dot over a stem with a foot.
Ink InkAt(float x, float y) {
  const float dx = x - kCentre;
  const float dy = y - kCentre;
  const float r = std::sqrt(dx * dx + dy * dy);
  if (r > kDiscRadius) return Ink::None;
  if (r > kDiscRadius - kRimWidth) return Ink::Rim;
  const float dot_dx = x - kCentre;
  const float dot_dy = y - 9.0f;
  if (dot_dx * dot_dx + dot_dy * dot_dy <= 2.6f * 2.6f) return Ink::Letter;
  const bool stem = x >= kCentre - 2.0f && x <= kCentre + 2.0f && y >= 13.0f && y <= 24.0f;
  // The cap reaches further left than the stem but no further right, like the serif of a printed
  // "i".
  const bool cap = x >= kCentre - 4.0f && x <= kCentre + 2.0f && y >= 13.0f && y <= 15.0f;
  const bool foot = x >= kCentre - 4.5f && x <= kCentre + 4.5f && y >= 22.5f && y <= 25.0f;
  return stem || cap || foot ? Ink::Letter : Ink::Disc;
}

RgbaImage DrawIcon() {
  RgbaImage icon(kInfoIconSize, kInfoIconSize);
  for (int y = 0; y < kInfoIconSize; ++y) {
    for (int x = 0; x < kInfoIconSize; ++x) {
      float r = 0, g = 0, b = 0, coverage = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float px = x + (sx + 0.5f) / kSamples;
          const float py = y + (sy + 0.5f) / kSamples;
          switch (InkAt(px, py)) {
            case Ink::None:
              // Goes on to the next sample, so a point outside the disc adds neither colour nor
              // coverage.
              continue;
            case Ink::Rim:
              r += 0x10, g += 0x30, b += 0x90;
              break;
            case Ink::Disc: {
              // Lighter towards the top left, for a little depth.
              const float light = std::clamp(1.0f - (px + py) / (2.0f * kInfoIconSize), 0.f, 1.f);
              // With light at 1 the sums are 0x60, 0xC0 and 0xFF, so each channel still fits a
              // byte.
              r += 0x10 + 0x50 * light, g += 0x50 + 0x70 * light, b += 0xC0 + 0x3F * light;
              break;
            }
            case Ink::Letter:
              r += 255, g += 255, b += 255;
              break;
          }
          coverage += 1;
        }
      }
      if (coverage == 0) continue;
      uint8_t* out = icon.At(x, y);
      // The colour is averaged over the covered samples only, so edges fade through alpha without
      // darkening. With 4 of 16 samples covered, alpha is 255 * 4 / 16, cut to 63.
      out[0] = static_cast<uint8_t>(r / coverage);
      out[1] = static_cast<uint8_t>(g / coverage);
      out[2] = static_cast<uint8_t>(b / coverage);
      out[3] = static_cast<uint8_t>(255 * coverage / (kSamples * kSamples));
    }
  }
  return icon;
}

}  // namespace

const RgbaImage& InfoIcon() {
  static const RgbaImage icon = DrawIcon();
  return icon;
}

}  // namespace quadrop
