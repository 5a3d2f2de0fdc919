#pragma once

#include <epoxy/gl.h>

#include <initializer_list>
#include <string>

namespace quadrop {

// What the scene shaders and the code that feeds them must agree on. The shader sources name
// these only through the definitions ShaderSource puts in front of them, so each number is
// written once, here.

// Vertex attribute locations. A matrix takes one location per column.
namespace attribute {
inline constexpr GLuint kPosition = 0;
inline constexpr GLuint kNormal = 1;
inline constexpr GLuint kUv = 2;
// Per cube, in a batch of cubes.
inline constexpr GLuint kModel = 3;         // 4 columns
inline constexpr GLuint kNormalMatrix = 7;  // 3 columns
inline constexpr GLuint kEmission = 10;
inline constexpr GLuint kAmbient = 11;
inline constexpr GLuint kDiffuse = 12;
inline constexpr GLuint kSpecular = 13;
inline constexpr GLuint kShininess = 14;
}  // namespace attribute

// The most lights one view takes into account, as many as the classic pipeline offered.
inline constexpr int kMaxLights = 8;
// The highest specular exponent a material may ask for; higher ones are taken as this.
inline constexpr float kMaxShininess = 128.0f;

// A complete shader source: the language version line, the shared numbers above as
// definitions, then `definitions`, then `body`.
std::string ShaderSource(const char* body, std::initializer_list<const char*> definitions = {});

}  // namespace quadrop
