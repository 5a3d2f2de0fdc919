#pragma once

#include "render/gl/gl_api.h"

#include <string>

namespace quadrop {

// A linked vertex + fragment shader pair. Throws std::runtime_error with the driver's log when
// a stage does not compile or the pair does not link.
class ShaderProgram {
 public:
  ShaderProgram(const char* vertex_source, const char* fragment_source);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  GLuint Id() const { return program_; }
  // -1 for a uniform the driver optimised away; setting it then does nothing.
  GLint Uniform(const std::string& name) const;

 private:
  GLuint program_ = 0;
};

}  // namespace quadrop
