/*
 * Supplies an empty writer, which makes the script's screenshot command fail with an error.
 */
#include "sim/screenshot.h"

namespace quadrop {

ScreenshotWriter MakeScreenshotWriter() {
  return {};
}

}  // namespace quadrop
