/*
 * Hands links to the page's script to open and supplies the game's seed, either the given one or a
 * clock reading.
 */
#include "shell/web/page_machine.h"

#include <emscripten/emscripten.h>

#include <string>

#include "core/web_address.h"

namespace quadrop {

void PageMachine::OpenUrl(std::string_view url) {
  // The named string keeps c_str() valid while the script reads it.
  const std::string address = BrowserUrl(url);
  EM_ASM({ Module.quadropOpenLink(UTF8ToString($0)); }, address.c_str());
}

uint32_t PageMachine::ReadSeed() {
  if (seed_) return *seed_;
  return static_cast<uint32_t>(emscripten_get_now() * 1000.0);
}

}  // namespace quadrop
