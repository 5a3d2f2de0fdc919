// The simulator's screenshot, drawn by the OpenGL renderer in an offscreen context that is made
// on the first screenshot, so scripts that take none need no OpenGL at all.
#include <memory>

#include "app/program.h"
#include "render/gl/offscreen_client_area.h"
#include "render/gl/png_file.h"
#include "sim/screenshot.h"

namespace quadrop {

ScreenshotWriter MakeScreenshotWriter() {
  auto area = std::make_shared<std::unique_ptr<OffscreenClientArea>>();
  return [area](const Program& program, const std::string& file) {
    if (*area == nullptr) {
      *area = std::make_unique<OffscreenClientArea>(program.Form1.ClientWidth(),
                                                    program.Form1.ClientHeight());
    }
    WritePng((*area)->Draw(program.Form1), file);
  };
}

}  // namespace quadrop
