/*
 * Pairs an offscreen context with a renderer and turns a window's client area into an image in
 * memory.
 */
#include "render/gl/offscreen_client_area.h"

#include "render/gl/client_area.h"

namespace quadrop {

OffscreenClientArea::OffscreenClientArea(int width, int height) : context_(width, height) {
  // The renderer is created here and not in the initialiser list, because the context has to be
  // current first.
  context_.MakeCurrent();
  renderer_ = std::make_unique<SceneRenderer>();
}

OffscreenClientArea::~OffscreenClientArea() {
  // The renderer's GPU objects belong to this context.
  context_.MakeCurrent();
  renderer_.reset();
}

const RgbaImage& OffscreenClientArea::Draw(const ClientWindow& window, const RgbaImage* under,
                                           const RgbaImage* over) {
  context_.MakeCurrent();
  DrawClientArea(window, *renderer_, under, over);
  // The same image is refilled on every call, so a caller that wants to keep a frame must copy it.
  context_.ReadPixels(frame_);
  return frame_;
}

}  // namespace quadrop
