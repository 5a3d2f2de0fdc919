// The game in a web page: the canvas's WebGL 2 context, the page's events and timers, and the
// functions the page calls (web/page/bridge.js is the other side).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/platform.h"
#include "core/seed_text.h"
#include "core/shown_name.h"
#include "game/form1.h"
#include "script/script_command.h"
#include "shell/web/canvas_surface.h"
#include "shell/web/page_clock.h"
#include "shell/web/page_keys.h"
#include "shell/web/page_loop.h"
#include "shell/web/page_machine.h"

namespace {

using namespace quadrop;

struct Page {
  PageClock clock;  // first of all: the page's figures count from here
  PageMachine machine;
  CanvasSurface surface;
  PageLoop loop;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;

  explicit Page(std::optional<uint32_t> seed) : machine(seed), loop(clock, machine, surface) {}
};

Page* page = nullptr;

// `--replay`: the page plays a script it is about to hand over (quadrop_replay), not a game.
bool ReplayArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--replay") return true;
  }
  return false;
}

// Text handed back to the page, valid until the next call that returns text.
const char* PageText(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

// `--seed N`: the page passes ?seed=N so, as the address has it; anything else than a seed is
// ignored with a warning, and the game seeds itself from the clock.
std::optional<uint32_t> SeedArgument(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) != "--seed") continue;
    if (const std::optional<uint32_t> seed = ParseSeed(argv[i + 1])) return seed;
    const std::string warning = "quadrop: ignoring seed \"" + ShownName(argv[i + 1]) + "\": give " +
                                std::string(kSeedWanted);
    EM_ASM({ console.warn(UTF8ToString($0)); }, warning.c_str());
  }
  return std::nullopt;
}

bool CreateContext() {
  // The canvas holds the client area pixel for pixel; the page reads its size from here.
  emscripten_set_canvas_element_size("#canvas", kClientWidth, kClientHeight);
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  attributes.depth = false;
  attributes.stencil = false;
  attributes.antialias = false;
  // Frames change only the parts that changed: the rest of the canvas must stay as drawn.
  attributes.preserveDrawingBuffer = true;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
  page->context = emscripten_webgl_create_context("#canvas", &attributes);
  return page->context > 0 &&
         emscripten_webgl_make_context_current(page->context) == EMSCRIPTEN_RESULT_SUCCESS;
}

EM_BOOL OnContextLost(int, const void*, void*) {
  page->loop.ContextLost();
  return EM_TRUE;  // asks the browser for the context back
}

EM_BOOL OnContextRestored(int, const void*, void*) {
  emscripten_webgl_make_context_current(page->context);
  page->loop.ContextRestored();
  return EM_TRUE;
}

double Milliseconds(TimePoint t) {
  return std::chrono::duration<double, std::milli>(t).count();
}

}  // namespace

// Called by the page. Times are in milliseconds on the page's performance.now() clock; -1 for
// what is not known yet.
extern "C" {

EMSCRIPTEN_KEEPALIVE void quadrop_turn() {
  if (page != nullptr) page->loop.Turn();
}

// `code` is the KeyboardEvent's code; returns 1 when the game takes the key.
EMSCRIPTEN_KEEPALIVE int quadrop_key(const char* code, int down, int repeat, int shift, int alt) {
  if (page == nullptr) return 0;
  return page->loop.Key(code, down != 0, repeat != 0, shift != 0, alt != 0) ? 1 : 0;
}

// `arrow` names an arrow of the on-screen pad ("left", "right", "up", "down"), or the canvas's
// tap that skips the intro ("up"): held for the key poll, a short tap long enough to be seen.
EMSCRIPTEN_KEEPALIVE void quadrop_touch_arrow(const char* arrow, int down) {
  if (page != nullptr) page->loop.TouchArrow(arrow, down != 0);
}

// Game pad `pad`'s reading in the Gamepad API's standard layout: bit i of `pressed` for button i,
// the left stick's x and y (see StandardPadReading). A pad gone reads 0, 0, 0.
EMSCRIPTEN_KEEPALIVE void quadrop_pad(int pad, int pressed, double x, double y) {
  if (page != nullptr) page->loop.PadRead(pad, static_cast<uint32_t>(pressed), x, y);
}

// What the key of KeyboardEvent.code `code` is to the page (see KeyRoleOf).
EMSCRIPTEN_KEEPALIVE const char* quadrop_key_role(const char* code) {
  return PageText(std::string(KeyRoleOf(code)));
}

// Tab pressed and let go: the close question's dialog moves the focus the game draws with it.
EMSCRIPTEN_KEEPALIVE void quadrop_tab() {
  if (page == nullptr) return;
  page->loop.Key("Tab", true, false, false, false);
  page->loop.Key("Tab", false, false, false, false);
}

// Every number the page hands over or reads back, by name, as JSON: the panel's buttons
// (quadrop_click_panel_button), the question's answers (quadrop_answer) and what the panel shows
// (quadrop_panel_state).
EMSCRIPTEN_KEEPALIVE const char* quadrop_protocol() {
  return R"({"panelButton":{"start":1,"pause":2},"answer":{"yes":0,"no":1},)"
         R"("panelState":{"level":0,"lines":1,"points":2,"gameOver":3,"questionOpen":4,)"
         R"("paused":5,"playing":6},)"
         R"("replayRequest":{"play":0,"pause":1,"seek":2,"speed":3,"step":4},)"
         R"("replayState":{"at":0,"length":1,"playing":2,"speedQuarters":3,"ended":4,)"
         R"("caughtUp":5}})";
}

// `type` is the mouse event's type; x and y in canvas pixels.
EMSCRIPTEN_KEEPALIVE void quadrop_pointer(const char* type, int x, int y) {
  if (page != nullptr) page->loop.Pointer(type, x, y);
}

EMSCRIPTEN_KEEPALIVE void quadrop_focus(int focused) {
  if (page != nullptr) page->loop.FocusChanged(focused != 0);
}

EMSCRIPTEN_KEEPALIVE void quadrop_visibility(int hidden) {
  if (page != nullptr) page->loop.VisibilityChanged(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void quadrop_close_requested() {
  if (page != nullptr) page->loop.CloseRequested();
}

// 1: START, 2: PAUZA (quadrop_protocol).
EMSCRIPTEN_KEEPALIVE void quadrop_click_panel_button(int button) {
  if (page == nullptr) return;
  if (button == 1) page->loop.ClickPanelButton(PanelButton::Start);
  if (button == 2) page->loop.ClickPanelButton(PanelButton::Pause);
}

// 0: Yes, 1: No (quadrop_protocol): the page's own buttons answer the open close question.
EMSCRIPTEN_KEEPALIVE void quadrop_answer(int answer) {
  if (page == nullptr) return;
  if (answer == 0) page->loop.Answer(QuestionAnswer::Yes);
  if (answer == 1) page->loop.Answer(QuestionAnswer::No);
}

// What the panel shows, for the page to tell screen readers (quadrop_protocol): 0 the level,
// 1 the lines, 2 the points (-1 while the counters are hidden or empty), 3 whether the game-over
// banner shows, 4 whether the close question is open, 5 whether the game is paused, 6 whether a
// game is being played (from START to its end).
EMSCRIPTEN_KEEPALIVE int quadrop_panel_state(int what) {
  const Program* program = page == nullptr ? nullptr : page->loop.CurrentProgram();
  if (program == nullptr || program->Ended()) return -1;
  const TForm1& form = program->Form1;
  const auto counter = [](const Label& label) {
    int value = 0;
    const std::string& text = label.Caption;
    if (!label.Visible || text.empty()) return -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : -1;
  };
  switch (what) {
    case 0:
      return counter(form.LevelCounter());
    case 1:
      return counter(form.LinesCounter());
    case 2:
      return counter(form.PointsCounter());
    case 3:
      return form.GameOverBanner().Visible ? 1 : 0;
    case 4:
      return form.QuestionOpen() ? 1 : 0;
    case 5:
      // The game's end pauses it too, which is no pause of the player's.
      return program->Game.Paused && program->Game.GameRunning ? 1 : 0;
    case 6:
      return program->Game.GameRunning ? 1 : 0;
    default:
      return -1;
  }
}

EMSCRIPTEN_KEEPALIVE int quadrop_intro_ticks() {
  if (page == nullptr) return -1;
  const auto ticks = page->loop.Statistics().IntroTicks();
  return ticks ? *ticks : -1;
}

EMSCRIPTEN_KEEPALIVE double quadrop_intro_ms() {
  if (page == nullptr) return -1;
  const auto intro = page->loop.Statistics().IntroDuration();
  return intro ? Milliseconds(*intro) : -1;
}

EMSCRIPTEN_KEEPALIVE double quadrop_first_frame_at() {
  if (page == nullptr) return -1;
  const auto first = page->loop.Statistics().FirstFrameAt();
  return first ? page->loop.ToPageMs(*first) : -1;
}

EMSCRIPTEN_KEEPALIVE double quadrop_tick_lateness_ms(double percent) {
  if (page == nullptr) return -1;
  const auto late = page->loop.Statistics().TickLateness(percent / 100.0);
  return late ? Milliseconds(*late) : -1;
}

EMSCRIPTEN_KEEPALIVE double quadrop_frames() {
  return page == nullptr ? 0 : static_cast<double>(page->loop.Statistics().FramesPresented());
}

// The game has ended, or the script played has run to its end (where it stays to be watched).
EMSCRIPTEN_KEEPALIVE int quadrop_ended() {
  if (page == nullptr) return 0;
  const ScriptReplay* replay = page->loop.CurrentReplay();
  return page->loop.Ended() || (replay != nullptr && replay->ScriptEnded()) ? 1 : 0;
}

// The game so far as a script (see PageLoop::Recording); empty while a script is played.
EMSCRIPTEN_KEEPALIVE const char* quadrop_recording() {
  return PageText(page == nullptr ? "" : page->loop.Recording());
}

// The most bytes a script may have (kLongestScript): the page refuses a longer one itself, before
// it has read it whole or copied it in.
EMSCRIPTEN_KEEPALIVE double quadrop_longest_script() {
  return static_cast<double>(kLongestScript);
}

// Plays the script of `size` bytes at `script` (the page's copy, which it frees after the call).
// Returns 0 when the module has no memory left for its own copy: nothing was changed then.
EMSCRIPTEN_KEEPALIVE int quadrop_replay(const char* script, int size) {
  if (page == nullptr || size < 0) return 1;
  std::string copy;
  try {
    copy.assign(script, static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  page->loop.Replay(std::move(copy));
  return 1;
}

// Moves the script played (quadrop_protocol's replayRequest; see WatchByRequest): play, pause,
// seek to `value` ms, play at `value` quarters of real time, step `value` ticks.
EMSCRIPTEN_KEEPALIVE void quadrop_replay_watch(int request, double value) {
  if (page == nullptr || request < 0 || request > static_cast<int>(ReplayRequest::Step)) return;
  page->loop.Watch(static_cast<ReplayRequest>(request), value);
}

// Where the script played stands (quadrop_protocol's replayState): 0 its moment and 1 its length,
// in ms of the script's time; 2 whether it plays, 3 its speed in quarters of real time, 4 whether
// the script has ended, 5 whether the picture has caught up with a seek. -1 when none is played.
EMSCRIPTEN_KEEPALIVE double quadrop_replay_state(int what) {
  const ScriptReplay* replay = page == nullptr ? nullptr : page->loop.CurrentReplay();
  if (replay == nullptr) return -1;
  switch (what) {
    case 0:
      return Milliseconds(replay->At());
    case 1:
      return Milliseconds(page->loop.ReplayLength());
    case 2:
      return replay->Playing() ? 1 : 0;
    case 3:
      return replay->SpeedInQuarters();
    case 4:
      return replay->ScriptEnded() ? 1 : 0;
    case 5:
      return replay->CaughtUp() ? 1 : 0;
    default:
      return -1;
  }
}

// The script played, outlined when it was handed over (ReplayOutlineJson): its length and the
// marks of its timeline. Empty when none is played.
EMSCRIPTEN_KEEPALIVE const char* quadrop_replay_outline() {
  return PageText(page == nullptr ? "" : page->loop.ReplayOutlineText());
}

// What the script played so far printed, as the simulator prints it (0), and the error that
// ended it (1); empty when no script is played.
EMSCRIPTEN_KEEPALIVE const char* quadrop_replay_text(int what) {
  const ScriptReplay* replay = page == nullptr ? nullptr : page->loop.CurrentReplay();
  if (replay == nullptr) return PageText("");
  return PageText(what == 0 ? replay->Output() : replay->Errors());
}
}

int main(int argc, char** argv) {
  page = new Page(SeedArgument(argc, argv));
  if (!CreateContext()) {
    std::fprintf(stderr, "quadrop: this browser offers no WebGL 2, which the game needs\n");
    EM_ASM({ Module.quadropNoWebGL(); });
    return 1;
  }
  emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, OnContextLost);
  emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, OnContextRestored);
  // A script to play comes from the page once it has it; a game starts at once.
  if (!ReplayArgument(argc, argv)) page->loop.Start();
  // The page's timers and events drive the game from here on.
  return 0;
}
