#pragma once

#include <string>
#include <vector>

namespace quadrop::e2e {

// The text of a fontconfig configuration (for FONTCONFIG_FILE): this machine's own, less the
// font files whose paths match one of `hidden_globs`, as if their packages were not installed.
std::string FontconfigHiding(const std::vector<std::string>& hidden_globs);

// Font files of the packages the game's families come from, and every font file there is.
inline constexpr const char* kWineFonts = "/usr/share/wine/fonts/*";
inline constexpr const char* kLiberationFonts = "/usr/share/fonts/*/liberation*";
inline constexpr const char* kEveryFont = "/*";

}  // namespace quadrop::e2e
