/*
 * Draws a client window off screen and returns the frame as PNG bytes. The panel and any open
 * question are first painted as images, then composed with the views in the framebuffer, read back
 * and encoded.
 */
#include "render/screenshot/client_screenshot.h"

#include <optional>

#include "render/gl/client_area.h"
#include "render/gl/png_file.h"
#include "render/gl/scene_renderer.h"
#include "render/gl/texture_framebuffer.h"
#include "render/panel/panel_painter.h"
#include "render/panel/question_box.h"

namespace quadrop {

ClientScreenshot::ClientScreenshot(int width, int height)
    : renderer_(std::make_unique<SceneRenderer>()),
      frame_(std::make_unique<TextureFramebuffer>(width, height)) {}

// Defined here because the unique_ptr members need the complete types to delete, and the header
// only declares them.
ClientScreenshot::~ClientScreenshot() = default;

std::vector<unsigned char> ClientScreenshot::Png(const ClientWindow& window,
                                                 const YesNoQuestion* open_question) {
  const RgbaImage panel = PaintClientControls(window, PanelUiState{});
  std::optional<RgbaImage> question;
  if (open_question != nullptr) question = PaintQuestion(*open_question, QuestionUiState{});
  frame_->BindForDrawing();
  DrawClientArea(window, *renderer_, &panel, question ? &*question : nullptr);
  frame_->ReadPixels(image_);
  return EncodePng(image_);
}

}  // namespace quadrop
