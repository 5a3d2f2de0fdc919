#pragma once

#include "render/gl/gl_api.h"

#include <span>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace quadrop {

// One cube of a batch, as the batch shader reads it (attributes 3 to 14).
struct CubeInstance {
  glm::mat4 Model;
  glm::mat3 NormalMatrix;
  glm::vec4 Emission;
  glm::vec4 Ambient;
  glm::vec4 Diffuse;
  glm::vec4 Specular;
  float Shininess;
};

// Draws many unit cubes with one call: llvmpipe spends tens of microseconds on every draw call,
// far more than on the few pixels of a block. The cubes are drawn in the order given, as if one
// after the other.
class CubeBatch {
 public:
  CubeBatch();
  ~CubeBatch();
  CubeBatch(const CubeBatch&) = delete;
  CubeBatch& operator=(const CubeBatch&) = delete;

  void Draw(std::span<const CubeInstance> cubes);

 private:
  GLuint vertex_array_ = 0;
  GLuint vertex_buffer_ = 0;
  GLuint index_buffer_ = 0;
  GLuint instance_buffer_ = 0;
};

}  // namespace quadrop
