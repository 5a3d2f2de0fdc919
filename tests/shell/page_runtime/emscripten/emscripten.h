// Stands in for the browser's runtime where the page's plain C++ is compiled for the tests: the
// scripts that would call into the page do nothing, and the clock stands still.
#pragma once

#define EM_ASM(...) ((void)0)

inline double emscripten_get_now() {
  return 0.0;
}
