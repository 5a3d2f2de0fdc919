#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "render/gl/client_composer.h"
#include "render/gl/scene_renderer.h"
#include "shell/replay_watching.h"
#include "shell/run_statistics.h"
#include "shell/script_replay.h"
#include "shell/session.h"
#include "shell/web/canvas_surface.h"
#include "shell/web/held_clock.h"
#include "shell/web/page_clock.h"
#include "shell/web/page_machine.h"

namespace quadrop {

// Runs the session in the page. The browser owns the event loop: each turn is the session's
// turn, after which the page is asked to wake the loop again at the moment the session names
// (Module.quadropWakeAt); the page's events come in between turns and are followed by a turn of
// their own.
//
// Instead of a game, the loop may play a script (Replay): the script holds the keys, clicks and
// answers, and the page's own input reaches nothing but the close request.
//
// The drawing lives in the canvas's WebGL context. When the browser takes the context away, the
// timers go on and nothing is drawn; when it gives it back, the renderer and the composer are
// made anew and the whole picture is presented again.
class PageLoop {
 public:
  PageLoop(const PageClock& clock, PageMachine& machine, CanvasSurface& surface);
  ~PageLoop();
  PageLoop(const PageLoop&) = delete;
  PageLoop& operator=(const PageLoop&) = delete;

  // Creates the program, which starts its timers, and takes the first turn. The WebGL context
  // must be current. The game's time stands still until that turn has presented the first
  // frame (see HeldClock). The game is recorded as it goes (Recording()).
  void Start();
  // Plays `script` in real time from now, in place of the game in progress if there is one; seeded
  // with the page's seed (or 1, as the simulator) unless the script says `seed`. The script is
  // run through once first for its outline (ReplayOutlineJson). Watched (Watch), the replay stays
  // at its last picture once the script has ended, until it is sought back or closed.
  void Replay(std::string script);
  // Moves the replay being watched (see WatchByRequest); nothing without one.
  void Watch(ReplayRequest request, double value);
  // The outline of the script played, as JSON; empty without one.
  const std::string& ReplayOutlineText() const { return outline_json_; }
  TimePoint ReplayLength() const { return outline_length_; }
  void Turn();

  // The page's events: a key by its KeyboardEvent.code, the pointer by its event's type, in
  // canvas pixels. Key() says whether the game takes the key, for the page to keep it from the
  // browser.
  bool Key(std::string_view code, bool down, bool repeat, bool shift, bool alt);
  // An arrow of the on-screen pad by its name ("left" ...), pressed or let go.
  void TouchArrow(std::string_view name, bool down);
  // Game pad `pad`'s reading in the Gamepad API's standard layout (see StandardPadReading).
  void PadRead(int pad, uint32_t pressed, double x, double y);
  void Pointer(std::string_view type, int x, int y);
  void FocusChanged(bool focused);
  void VisibilityChanged(bool hidden);
  void CloseRequested();
  // A panel button clicked by other means than the mouse or the keyboard (a game pad, the page's
  // own buttons).
  void ClickPanelButton(PanelButton button);
  // The open close question answered by the page's own buttons, as a click on its answer does.
  void Answer(QuestionAnswer answer);
  void ContextLost();
  void ContextRestored();

  bool Ended() const;
  // The running program, to read what its panel shows; null before it starts.
  const Program* CurrentProgram() const;
  const RunStatistics& Statistics() const { return statistics_; }
  // A moment of the game's clock, as the statistics give them, on the page's performance.now().
  double ToPageMs(TimePoint t) const { return game_clock_.ToPageMs(t); }
  // The game so far as a script that replays it, closed with a `print` of this moment's values;
  // empty while a script is played.
  std::string Recording() const;
  // Null unless a script is played.
  const ScriptReplay* CurrentReplay() const { return replay_.get(); }

 private:
  // What lives in the WebGL context.
  struct Drawing {
    Drawing();
    SceneRenderer Renderer;
    ClientComposer Composer;
  };
  // Draws with a new renderer and composer, in the current context; the first frame shows it all.
  void StartDrawing();
  bool Running() const { return session_ && !session_->Ended(); }
  bool Replaying() const { return replay_ && !replay_->Ended(); }

  const PageClock& clock_;
  HeldClock game_clock_;  // the game's; a script played runs on the page's clock
  PageMachine& machine_;
  CanvasSurface& surface_;
  RunStatistics statistics_;
  std::unique_ptr<Session> session_;      // the game, or
  std::unique_ptr<ScriptReplay> replay_;  // a script played
  // Null while the context is lost.
  std::unique_ptr<Drawing> drawing_;
  bool ended_reported_ = false;
  std::string outline_json_;  // of the script played
  TimePoint outline_length_{};
};

}  // namespace quadrop
