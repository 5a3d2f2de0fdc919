// quadrop-sim: runs the game core on a virtual clock, driven by a script.
#include <unistd.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "sim/screenshot.h"
#include "sim/sim_command_line.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return quadrop::RunSimCommandLine(args, std::cin, std::cout, std::cerr,
                                    quadrop::MakeScreenshotWriter(), STDIN_FILENO);
}
