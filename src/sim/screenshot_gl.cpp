// The simulator's screenshot: the side panel and the close question painted as the game window
// paints them, the views drawn by the OpenGL renderer in an offscreen context that is made on the
// first screenshot, so scripts that take none need no OpenGL at all.
#include <memory>
#include <optional>

#include "game/program.h"
#include "render/gl/offscreen_client_area.h"
#include "render/gl/png_file.h"
#include "render/panel/panel_painter.h"
#include "render/panel/question_box.h"
#include "sim/screenshot.h"

namespace quadrop {

ScreenshotWriter MakeScreenshotWriter() {
  auto area = std::make_shared<std::unique_ptr<OffscreenClientArea>>();
  return [area](const Program& program) {
    const TForm1& form = program.Form1;
    if (*area == nullptr) {
      *area = std::make_unique<OffscreenClientArea>(form.ClientWidth(), form.ClientHeight());
    }
    // No button pressed or focused: the window as it looks before anyone touches it.
    const RgbaImage panel = PaintClientControls(form, PanelUiState{});
    std::optional<RgbaImage> question;
    if (form.QuestionOpen()) question = PaintQuestion(kCloseQuestion, QuestionUiState{});
    return EncodePng((*area)->Draw(form, &panel, question ? &*question : nullptr));
  };
}

}  // namespace quadrop
