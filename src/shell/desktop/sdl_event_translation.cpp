#include "shell/desktop/sdl_event_translation.h"

#include <SDL.h>

namespace quadrop {
namespace {

WindowKey KeyOf(SDL_Keycode key, char& letter) {
  letter = 0;
  switch (key) {
    case SDLK_TAB:
      return WindowKey::Tab;
    case SDLK_SPACE:
      return WindowKey::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return WindowKey::Enter;
    case SDLK_ESCAPE:
      return WindowKey::Escape;
    case SDLK_LEFT:
      return WindowKey::Left;
    case SDLK_RIGHT:
      return WindowKey::Right;
    case SDLK_UP:
      return WindowKey::Up;
    case SDLK_DOWN:
      return WindowKey::Down;
    default:
      break;
  }
  if (key >= SDLK_a && key <= SDLK_z) {
    letter = static_cast<char>('A' + (key - SDLK_a));
    return WindowKey::Letter;
  }
  if (key >= SDLK_0 && key <= SDLK_9) {
    letter = static_cast<char>('0' + (key - SDLK_0));
    return WindowKey::Letter;
  }
  return WindowKey::Other;
}

}  // namespace

bool PassEvent(const SDL_Event& event, WindowInput& input, FramePresenter& presenter,
               Gamepads& pads, const FrameFit& fit) {
  int x = 0, y = 0;
  presenter.SomethingHappened();
  if (const std::optional<PanelButton> clicked = pads.HandleEvent(event)) {
    input.ClickPanelButton(*clicked);
    return true;
  }
  switch (event.type) {
    case SDL_QUIT:
      // With quitting on the last window's close switched off, this comes only from a signal
      // (SIGTERM, SIGINT): end at once and cleanly, without asking.
      return false;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          input.CloseRequested();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          input.FocusLost();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          input.MouseLeft();
          presenter.PointerMoved();
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          presenter.PresentWhole();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      fit.ToClient(event.button.x, event.button.y, x, y);
      if (event.button.button == SDL_BUTTON_LEFT) input.MouseDown(x, y);
      presenter.PointerMoved();
      break;
    case SDL_MOUSEBUTTONUP:
      fit.ToClient(event.button.x, event.button.y, x, y);
      if (event.button.button == SDL_BUTTON_LEFT) input.MouseUp(x, y);
      presenter.PointerMoved();
      break;
    case SDL_MOUSEMOTION:
      fit.ToClient(event.motion.x, event.motion.y, x, y);
      input.MouseMove(x, y);
      presenter.PointerMoved();
      break;
    case SDL_KEYDOWN: {
      char letter = 0;
      const WindowKey key = KeyOf(event.key.keysym.sym, letter);
      if (event.key.repeat != 0 && key != WindowKey::Tab) break;
      const Uint16 mod = event.key.keysym.mod;
      input.KeyDown(key, (mod & KMOD_SHIFT) != 0, (mod & KMOD_ALT) != 0, letter);
      break;
    }
    case SDL_KEYUP: {
      char letter = 0;
      input.KeyUp(KeyOf(event.key.keysym.sym, letter));
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace quadrop
