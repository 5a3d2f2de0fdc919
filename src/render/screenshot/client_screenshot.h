#pragma once

#include <memory>
#include <vector>

#include "core/client_window.h"
#include "core/controls.h"
#include "core/rgba_image.h"

namespace quadrop {

class SceneRenderer;
class TextureFramebuffer;

// Screenshots of a window's client area as the bytes of PNG files: the side panel painted with no
// button pressed or focused (the window as it looks before anyone touches it), the views drawn
// over it, and the question, when one is open, over all. Drawn in the OpenGL context current at
// construction, which must be current at every call, by a renderer and into a framebuffer of its
// own, so that a window drawing in the same context keeps its pictures and its frame.
class ClientScreenshot {
 public:
  ClientScreenshot(int width, int height);
  ~ClientScreenshot();
  ClientScreenshot(const ClientScreenshot&) = delete;
  ClientScreenshot& operator=(const ClientScreenshot&) = delete;

  // `open_question` is null while no question is open. Throws std::runtime_error when the picture
  // cannot be encoded.
  std::vector<unsigned char> Png(const ClientWindow& window, const YesNoQuestion* open_question);

 private:
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<TextureFramebuffer> frame_;
  RgbaImage image_;
};

}  // namespace quadrop
