#pragma once

#include "render/gl/gl_api.h"

#include <cstdint>
#include <span>

namespace quadrop {

// One vertex of the meshes the renderer draws: position, outward normal, picture coordinate.
struct MeshVertex {
  float Position[3];
  float Normal[3];
  float Uv[2];
};

// Triangles kept on the GPU, drawn with one call.
class MeshBuffer {
 public:
  MeshBuffer(std::span<const MeshVertex> vertices, std::span<const uint16_t> indices);
  ~MeshBuffer();
  MeshBuffer(const MeshBuffer&) = delete;
  MeshBuffer& operator=(const MeshBuffer&) = delete;

  void Draw() const;

 private:
  GLuint vertex_array_ = 0;
  GLuint vertex_buffer_ = 0;
  GLuint index_buffer_ = 0;
  GLsizei index_count_ = 0;
};

}  // namespace quadrop
