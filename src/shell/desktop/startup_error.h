#pragma once

#include <stdexcept>

namespace quadrop {

// The game cannot start on this machine; the message names the cause and the fix, in one line.
struct StartupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace quadrop
