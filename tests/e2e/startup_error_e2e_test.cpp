// What the player reads when the game cannot start: one line naming the cause and the fix,
// and the exit status 1 soon after the start, never a window that stays.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fontconfig_file.h"
#include "game_session.h"
#include "scratch_directory.h"
#include "subprocess.h"
#include "virtual_display.h"

namespace quadrop::e2e {
namespace {

enum class Display {
  None,        // no display named at all
  Gone,        // DISPLAY names an X server that has ended
  Plain,       // a virtual display as the other tests have
  WithoutGlx,  // an X server without its OpenGL extension
};

struct StartupCase {
  const char* name;
  Display display;
  std::map<std::string, std::string> environment;
  std::vector<std::string> message_parts;  // the cause and the fix, each somewhere in the line
  // The OpenGL library reports a driver it cannot load itself, before the game's line.
  const char* driver_report_prefix = nullptr;
};

std::optional<std::string> DisplayName(Display kind, std::optional<VirtualDisplay>& server) {
  switch (kind) {
    case Display::None:
      return std::nullopt;
    case Display::Gone: {
      const VirtualDisplay ended;
      return ended.Name();
    }
    case Display::Plain:
      return server.emplace().Name();
    case Display::WithoutGlx:
      return server.emplace(std::vector<std::string>{"-extension", "GLX"}).Name();
  }
  return std::nullopt;
}

TEST(GameStartupErrorTest, OneLineNamesTheCauseAndTheFix) {
  ScratchDirectory scratch;
  const std::string no_fonts = scratch.Write("no-fonts.conf", FontconfigHiding({kEveryFont}));
  const std::string no_drivers = scratch.MakeSubdirectory("no-drivers");
  const StartupCase cases[] = {
      {"no display",
       Display::None,
       {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
       {"no display", "xvfb-run"}},
      {"the display's X server has ended",
       Display::Gone,
       {{"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
       {"cannot connect to the display", "xvfb-run"}},
      {"an X server without OpenGL", Display::WithoutGlx, {}, {"OpenGL", "libgl1-mesa-dri"}},
      {"a driver older than OpenGL 3.3",
       Display::Plain,
       {{"MESA_GL_VERSION_OVERRIDE", "3.1"}},
       {"OpenGL 3.3 is not available", "libgl1-mesa-dri"}},
      {"Mesa's drivers not installed",
       Display::Plain,
       {{"LIBGL_DRIVERS_PATH", no_drivers}, {"LIBGL_ALWAYS_SOFTWARE", "1"}},
       {"OpenGL 3.3 is not available", "libgl1-mesa-dri"},
       "libGL error: "},
      {"no fonts at all",
       Display::Plain,
       {{"FONTCONFIG_FILE", no_fonts}},
       {"no font found", "fonts-dejavu-core"}},
  };
  for (const StartupCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<VirtualDisplay> server;
    Subprocess::Options options;
    options.environment = c.environment;
    if (const auto display = DisplayName(c.display, server)) {
      options.environment["DISPLAY"] = *display;
    }
    options.stderr_file = scratch.Path() + "/stderr";
    Subprocess game({GameBinary()}, options);
    ASSERT_EQ(game.WaitUntil(Clock::now() + 20s), 1);

    const std::vector<std::string> lines = LinesOf(ReadTextFile(options.stderr_file));
    ASSERT_FALSE(lines.empty());
    const std::string& message = lines.back();
    EXPECT_EQ(message.rfind("quadrop: ", 0), 0u) << message;
    for (const std::string& part : c.message_parts) {
      EXPECT_NE(message.find(part), std::string::npos) << "\"" << part << "\" in: " << message;
    }
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      const bool driver_report =
          c.driver_report_prefix != nullptr && lines[i].rfind(c.driver_report_prefix, 0) == 0;
      EXPECT_TRUE(driver_report) << "a line besides the message: " << lines[i];
    }
  }
}

}  // namespace
}  // namespace quadrop::e2e
