#pragma once

// The OpenGL the renderer is written against: OpenGL 3.3 core through libepoxy on the desktop,
// WebGL 2 (OpenGL ES 3.0) in the browser. What it uses is common to both.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace quadrop {

// The first line of every shader of ours, in place of its own: the same code compiles as GLSL
// 3.30 core and as GLSL ES 3.00, which has no default precision for fragment shaders' floats.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslVersionLine =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kGlslVersionLine = "#version 330 core\n";
#endif

}  // namespace quadrop
