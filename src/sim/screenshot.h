#pragma once

#include "sim/script_runner.h"

namespace quadrop {

// The simulator's screenshot: empty where this build cannot draw.
ScreenshotWriter MakeScreenshotWriter();

}  // namespace quadrop
