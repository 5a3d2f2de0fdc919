/*
 * Gives tests a window surface with no window behind it: drawing goes to an offscreen context of
 * the client area's size, and each Present is logged in order for the test to look at.
 */
#pragma once

#include <vector>

#include "game/form1.h"
#include "render/gl/offscreen_context.h"
#include "shell/window_surface.h"

namespace quadrop::testing {

// A window surface that notes what it was asked to present.
class RecordingSurface final : public WindowSurface {
 public:
  bool Minimized() const override { return minimized; }
  bool HasInputFocus() const override { return true; }
  void SetHandCursor(bool) override {}
  void MakeCurrent() { context_.MakeCurrent(); }
  void Present(const TextureFramebuffer&, const std::vector<PixelRect>& regions,
               bool whole) override {
    // Just the number of regions is kept, not their rectangles.
    presents.push_back({whole, regions.size()});
  }

  struct Presented {
    bool whole;
    size_t regions;
  };
  std::vector<Presented> presents;
  bool minimized = false;

 private:
  OffscreenContext context_{kClientWidth, kClientHeight};
};

}  // namespace quadrop::testing
