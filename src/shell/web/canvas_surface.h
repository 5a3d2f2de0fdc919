#pragma once

#include <vector>

#include "shell/window_surface.h"

namespace quadrop {

// The page's canvas as the frame presenter's window. Its WebGL 2 context keeps what was drawn
// between frames (preserveDrawingBuffer), so a frame may change only some parts of it; the
// browser shows the canvas when the script hands control back.
class CanvasSurface final : public WindowSurface {
 public:
  bool Minimized() const override { return hidden_; }
  bool HasInputFocus() const override { return focused_; }
  // Sets the canvas's CSS cursor through the page.
  void SetHandCursor(bool hand) override;
  void BindBackBuffer();
  void Present(const TextureFramebuffer& frame, const std::vector<PixelRect>& regions,
               bool whole) override;

  // The page is hidden (another tab, minimised); it has the keyboard.
  void SetHidden(bool hidden) { hidden_ = hidden; }
  void SetFocused(bool focused) { focused_ = focused; }

 private:
  bool hidden_ = false;
  bool focused_ = false;
  bool hand_shown_ = false;
};

}  // namespace quadrop
