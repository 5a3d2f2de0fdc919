// The yardstick page: it clears a WebGL 2 canvas as often as a display refreshes (or as often as
// ?fps=N says), driven by the same 10 ms timer cadence and the same waker as the game page, and
// draws nothing else. The benchmark compares the
// game page's processor time with this page's, and the test rig proves itself on it.
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

constexpr double kTickMs = 10.0;
constexpr double kDefaultFps = 60.0;

struct ClearPage {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE Context = 0;
  double StartedAt = 0;
  long long Ticks = 0;
  double FrameMs = 1000.0 / kDefaultFps;
  double NextFrameAt = 0;
  double FirstFrameAt = -1;
  int Frames = 0;
  int Shade = 0;
  long long DroppedTicks = 0;
  std::vector<double> Lateness;
};

ClearPage page;

void Present(double now) {
  emscripten_webgl_make_context_current(page.Context);
  // A slow walk through greys, so that every frame differs from the one before.
  const float grey = static_cast<float>(page.Shade) / 255.0f;
  page.Shade = (page.Shade + 1) % 256;
  glClearColor(grey, grey, grey, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  if (page.FirstFrameAt < 0) page.FirstFrameAt = now;
  ++page.Frames;
}

double DueOfNextTick() {
  return page.StartedAt + kTickMs * static_cast<double>(page.Ticks + 1);
}

void ScheduleTick() {
  EM_ASM({ Module.quadropWakeAt($0); }, DueOfNextTick());
}

}  // namespace

extern "C" {

// A turn of the page's loop, when the page's waker (wake.js) says the next tick is due.
EMSCRIPTEN_KEEPALIVE void quadrop_turn() {
  const double now = emscripten_get_now();
  if (now < DueOfNextTick()) return ScheduleTick();
  page.Lateness.push_back(now - DueOfNextTick());
  // Periods missed entirely are dropped, as the game's timers drop them.
  const long long ticks =
      std::max(page.Ticks + 1, static_cast<long long>((now - page.StartedAt) / kTickMs));
  page.DroppedTicks += ticks - (page.Ticks + 1);
  page.Ticks = ticks;
  if (now >= page.NextFrameAt) {
    Present(now);
    page.NextFrameAt = std::max(page.NextFrameAt + page.FrameMs, now);
  }
  ScheduleTick();
}

// Read by the page's quadropStats(); times are on the page's performance.now() clock.

EMSCRIPTEN_KEEPALIVE double quadrop_first_frame_at() {
  return page.FirstFrameAt;
}

EMSCRIPTEN_KEEPALIVE int quadrop_frames() {
  return page.Frames;
}

// The ticks delivered so far, and the periods missed entirely and dropped: the game's intro lasts
// one period longer for each tick it drops.
EMSCRIPTEN_KEEPALIVE double quadrop_ticks_delivered() {
  return static_cast<double>(page.Lateness.size());
}

EMSCRIPTEN_KEEPALIVE double quadrop_dropped_ticks() {
  return static_cast<double>(page.DroppedTicks);
}

// The tick lateness below which `percent` of the ticks so far came; -1 before the first tick.
EMSCRIPTEN_KEEPALIVE double quadrop_tick_lateness_ms(double percent) {
  if (page.Lateness.empty()) return -1;
  std::vector<double> sorted = page.Lateness;
  const auto rank = static_cast<size_t>(percent / 100.0 * static_cast<double>(sorted.size() - 1));
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<ptrdiff_t>(rank), sorted.end());
  return sorted[rank];
}
}

int main(int argc, char** argv) {
  // --fps N (the page passes ?fps=N so): as many frames a second as the game presented.
  for (int i = 1; i + 1 < argc; ++i) {
    const double fps = std::strtod(argv[i + 1], nullptr);
    if (std::string_view(argv[i]) == "--fps" && fps > 0 && fps <= 1000) page.FrameMs = 1000.0 / fps;
  }
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  attributes.antialias = false;
  attributes.depth = false;
  attributes.stencil = false;
  // As the game's canvas is made.
  attributes.preserveDrawingBuffer = true;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
  page.Context = emscripten_webgl_create_context("#canvas", &attributes);
  if (page.Context <= 0) {
    std::fprintf(stderr, "This page needs WebGL 2, which this browser does not offer.\n");
    return 1;
  }
  page.StartedAt = emscripten_get_now();
  Present(page.StartedAt);
  ScheduleTick();
  return 0;
}
