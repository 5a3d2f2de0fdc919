/*
 * Assembles shader sources by putting the version line and the shared numbers, as preprocessor
 * definitions, in front of a shader body.
 */
#include "render/gl/shader_interface.h"

namespace quadrop {
namespace {

// The language every shader is written in.
constexpr const char* kVersionLine = "#version 330 core\n";

std::string Define(const char* name, long value) {
  // Define("A_UV", 2) gives "#define A_UV 2" and a line break.
  return std::string("#define ") + name + " " + std::to_string(value) + "\n";
}

}  // namespace

std::string ShaderSource(const char* body, std::initializer_list<const char*> definitions) {
  // GLSL allows nothing but blanks and comments before #version, so this line comes first.
  std::string text = kVersionLine;
  text += Define("A_POSITION", attribute::kPosition);
  text += Define("A_NORMAL", attribute::kNormal);
  text += Define("A_UV", attribute::kUv);
  text += Define("A_MODEL", attribute::kModel);
  text += Define("A_NORMAL_MATRIX", attribute::kNormalMatrix);
  text += Define("A_EMISSION", attribute::kEmission);
  text += Define("A_AMBIENT", attribute::kAmbient);
  text += Define("A_DIFFUSE", attribute::kDiffuse);
  text += Define("A_SPECULAR", attribute::kSpecular);
  text += Define("A_SHININESS", attribute::kShininess);
  text += Define("MAX_LIGHTS", kMaxLights);
  // These must precede the body, whose #ifdef lines test them. Each is added as it is and must
  // bring its own line break.
  for (const char* definition : definitions)
    text += definition;
  text += body;
  return text;
}

}  // namespace quadrop
