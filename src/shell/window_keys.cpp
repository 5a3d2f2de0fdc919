/*
 * Translates typed characters and window keys into the codes the window and the game's key poll
 * use, without keeping any state.
 */
#include "shell/window_keys.h"

#include "core/platform.h"

namespace quadrop {

WindowKeyPress KeyOfCharacter(int character) {
  // 'A' - 'a' is -32, so 'q' (113) becomes 'Q' (81).
  if (character >= 'a' && character <= 'z') character += 'A' - 'a';
  if ((character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9'))
    return {WindowKey::Letter, static_cast<char>(character)};
  return {};
}

int32_t ArrowVirtualKey(WindowKey key) {
  switch (key) {
    case WindowKey::Left:
      return VK_LEFT;
    case WindowKey::Right:
      return VK_RIGHT;
    case WindowKey::Up:
      return VK_UP;
    case WindowKey::Down:
      return VK_DOWN;
    default:
      return 0;
  }
}

bool ActsOnRepeat(WindowKey key) {
  return key == WindowKey::Tab;
}

}  // namespace quadrop
