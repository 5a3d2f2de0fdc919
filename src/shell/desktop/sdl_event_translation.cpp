/*
 * Turns SDL's events into calls on the run. TakeEvent fetches the window's current fit and hands
 * the event to PassEvent, which offers it to the pads first and then sorts it by type. What only
 * the window or the loop can do comes back as a WindowAction, which TakeEvent carries out or, for
 * a quit, reports as false.
 */
#include "shell/desktop/sdl_event_translation.h"

#include <SDL.h>

#include "shell/desktop/game_window.h"

namespace quadrop {
namespace {

WindowKeyPress KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_TAB:
      return {WindowKey::Tab};
    case SDLK_SPACE:
      return {WindowKey::Space};
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return {WindowKey::Enter};
    case SDLK_ESCAPE:
      return {WindowKey::Escape};
    case SDLK_LEFT:
      return {WindowKey::Left};
    case SDLK_RIGHT:
      return {WindowKey::Right};
    case SDLK_UP:
      return {WindowKey::Up};
    case SDLK_DOWN:
      return {WindowKey::Down};
    case SDLK_HOME:
      return {WindowKey::Home};
    case SDLK_END:
      return {WindowKey::End};
    case SDLK_PERIOD:
      return {WindowKey::Period};
    case SDLK_LEFTBRACKET:
      return {WindowKey::BracketLeft};
    case SDLK_RIGHTBRACKET:
      return {WindowKey::BracketRight};
    default:
      break;
  }
  // SDL names the keys of letters and digits by the characters they type.
  return key < 128 ? KeyOfCharacter(static_cast<int>(key)) : WindowKeyPress{};
}

}  // namespace

WindowAction PassEvent(const SDL_Event& event, RealTimeRun& session, Gamepads* pads,
                       const FrameFit& fit) {
  int x = 0, y = 0;
  // Told of every event, even one that no case below handles.
  session.SomethingHappened();
  if (pads != nullptr) {
    // A pad event that yields a reading ends here; one for a pad that is not open yields none and
    // falls through to the default case.
    if (const std::optional<Gamepads::Read> read = pads->HandleEvent(event)) {
      session.PadRead(read->Pad, read->Reading);
      return WindowAction::None;
    }
  }
  switch (event.type) {
    case SDL_QUIT:
      // With quitting on the last window's close switched off, this comes only from a signal
      // (SIGTERM, SIGINT): end at once and cleanly, without asking.
      return WindowAction::Quit;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          session.CloseRequested();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          session.FocusLost();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          // The pointer has no place in the client area now, so the position given lies outside
          // it.
          session.Pointer(PointerAction::Leave, -1, -1);
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          session.Exposed();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      fit.ToClient(event.button.x, event.button.y, x, y);
      session.Pointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                      x, y);
      break;
    case SDL_MOUSEMOTION:
      fit.ToClient(event.motion.x, event.motion.y, x, y);
      session.Pointer(PointerAction::Move, x, y);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = event.type == SDL_KEYDOWN;
      // Only the first press toggles; the repeats of a held key are swallowed, or the window would
      // flip back and forth. The release goes on to the run as an empty press.
      if (down && event.key.keysym.sym == SDLK_F11) {
        return event.key.repeat == 0 ? WindowAction::ToggleFullscreen : WindowAction::None;
      }
      const Uint16 mod = event.key.keysym.mod;
      session.Key(KeyOf(event.key.keysym.sym), down, event.key.repeat != 0, (mod & KMOD_SHIFT) != 0,
                  (mod & KMOD_ALT) != 0);
      break;
    }
    default:
      break;
  }
  return WindowAction::None;
}

bool TakeEvent(const SDL_Event& event, RealTimeRun& session, GameWindow& window, Gamepads* pads) {
  // The fit is asked for anew with each event, since a toggle changes how the picture lies in the
  // window.
  switch (PassEvent(event, session, pads, window.PointerFit())) {
    case WindowAction::Quit:
      return false;
    case WindowAction::ToggleFullscreen:
      window.ToggleFullscreen();
      // The picture now lies differently in the window, so the run is told as for an expose event.
      session.Exposed();
      break;
    case WindowAction::None:
      break;
  }
  return true;
}

}  // namespace quadrop
