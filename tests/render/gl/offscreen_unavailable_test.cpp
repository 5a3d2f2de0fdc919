// With no OpenGL driver to be found, offscreen drawing ends in one clear message naming the fix.
#include <gtest/gtest.h>

#include <cstdlib>

#include <sstream>
#include <stdexcept>
#include <string>

#include "render/gl/offscreen_context.h"
#include "sim/screenshot.h"
#include "sim/script_runner.h"

namespace quadrop {
namespace {

// EGL's list of drivers pointed at a file that does not exist, before EGL is first used: the
// process then finds no OpenGL at all.
class OffscreenUnavailable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/no-such-vendor.json", 1);
  }
};

TEST_F(OffscreenUnavailable, ContextRefusesWithOneLineNamingTheFix) {
  try {
    OffscreenContext context(800, 600);
    FAIL() << "an offscreen context came up without a driver";
  } catch (const std::runtime_error& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("OpenGL 3.3"), std::string::npos) << message;
    EXPECT_NE(message.find("apt-get install"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

TEST_F(OffscreenUnavailable, ScreenshotIsAScriptErrorAndTheRunStops) {
  std::istringstream script("wait 10\nscreenshot never.png\nprint Time\n");
  std::ostringstream out;
  std::ostringstream err;
  ScriptOptions options;
  options.screenshot = MakeScreenshotWriter();
  EXPECT_EQ(RunScript(script, out, err, options), 2);
  EXPECT_EQ(err.str().rfind("line 2: ", 0), 0u) << err.str();
  EXPECT_NE(err.str().find("OpenGL 3.3"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace quadrop
