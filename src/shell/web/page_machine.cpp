#include "shell/web/page_machine.h"

#include <emscripten/emscripten.h>

#include <string>

#include "core/web_address.h"

namespace quadrop {
namespace {

std::optional<size_t> ArrowIndex(int32_t virtual_key) {
  if (virtual_key < VK_LEFT || virtual_key > VK_DOWN) return std::nullopt;
  return static_cast<size_t>(virtual_key - VK_LEFT);
}

}  // namespace

bool PageMachine::IsKeyDown(int32_t virtual_key) const {
  const std::optional<size_t> index = ArrowIndex(virtual_key);
  return index && arrows_[*index];
}

void PageMachine::SetKeyDown(int32_t virtual_key, bool down) {
  if (const std::optional<size_t> index = ArrowIndex(virtual_key)) arrows_[*index] = down;
}

void PageMachine::SetActive(bool active) {
  active_ = active;
  // The page hears no keyup for a key let go while it had no focus.
  if (!active) arrows_ = {};
}

void PageMachine::OpenUrl(std::string_view url) {
  const std::string address = BrowserUrl(url);
  EM_ASM({ Module.quadropOpenLink(UTF8ToString($0)); }, address.c_str());
}

uint32_t PageMachine::ReadSeed() {
  if (seed_) return *seed_;
  return static_cast<uint32_t>(emscripten_get_now() * 1000.0);
}

}  // namespace quadrop
