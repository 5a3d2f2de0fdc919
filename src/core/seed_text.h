#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quadrop {

// What a seed may be, as every way in tells its user: the command lines, the page's address and
// the script language read seeds alike.
inline constexpr std::string_view kSeedWanted = "a whole number from 0 to 4294967295";

// A seed as a user writes it: decimal digits only (no sign, no blanks), at most 4294967295.
std::optional<uint32_t> ParseSeed(std::string_view text);

// What a command line says of `--seed written` that ParseSeed refuses.
std::string BadSeedOption(std::string_view written);

}  // namespace quadrop
