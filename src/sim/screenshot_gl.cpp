// The simulator's screenshot: drawn as the game window's replay draws it (ClientScreenshot), in
// an offscreen context that is made on the first screenshot, so scripts that take none need no
// OpenGL at all.
#include <memory>

#include "game/program.h"
#include "render/gl/offscreen_context.h"
#include "render/screenshot/client_screenshot.h"
#include "sim/screenshot.h"

namespace quadrop {
namespace {

// The context, and the screenshot's renderer and framebuffer that live in it.
class OffscreenScreenshot {
 public:
  OffscreenScreenshot(int width, int height) : context_(width, height) {
    context_.MakeCurrent();
    shot_ = std::make_unique<ClientScreenshot>(width, height);
  }
  ~OffscreenScreenshot() {
    context_.MakeCurrent();
    shot_.reset();
  }
  OffscreenScreenshot(const OffscreenScreenshot&) = delete;
  OffscreenScreenshot& operator=(const OffscreenScreenshot&) = delete;

  std::vector<unsigned char> Png(const TForm1& form) {
    context_.MakeCurrent();
    return shot_->Png(form, form.QuestionOpen() ? &kCloseQuestion : nullptr);
  }

 private:
  OffscreenContext context_;
  std::unique_ptr<ClientScreenshot> shot_;
};

}  // namespace

ScreenshotWriter MakeScreenshotWriter() {
  auto shot = std::make_shared<std::unique_ptr<OffscreenScreenshot>>();
  return [shot](const Program& program) {
    const TForm1& form = program.Form1;
    if (*shot == nullptr) {
      *shot = std::make_unique<OffscreenScreenshot>(form.ClientWidth(), form.ClientHeight());
    }
    return (*shot)->Png(form);
  };
}

}  // namespace quadrop
