#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quadrop {

// A PNG file of assets/, copied into the binary at build time.
struct EmbeddedFile {
  std::string_view Name;
  std::span<const uint8_t> Bytes;
};

// Every PNG of assets/, defined in the source file that the build generates.
std::span<const EmbeddedFile> EmbeddedPictureFiles();

}  // namespace quadrop
