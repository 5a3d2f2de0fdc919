/*
 * Uploads a mesh once into GPU buffers and records its layout in a vertex array, so that drawing
 * needs only that one object bound. A current OpenGL context is needed to construct, draw and
 * destroy it.
 */
#include "render/gl/mesh_buffer.h"

#include <tuple>

#include "render/gl/shader_interface.h"

#include <cstddef>

namespace quadrop {

MeshBuffer::MeshBuffer(std::span<const MeshVertex> vertices, std::span<const uint16_t> indices)
    : index_count_(static_cast<GLsizei>(indices.size())) {
  glGenVertexArrays(1, &vertex_array_);
  glGenBuffers(1, &vertex_buffer_);
  glGenBuffers(1, &index_buffer_);
  glBindVertexArray(vertex_array_);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array remembers this binding, so it must be bound before this line; Draw relies on
  // that when it passes a null index offset.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()),
               indices.data(), GL_STATIC_DRAW);
  // A vertex is eight floats, 32 bytes with 4-byte floats, and its parts start at bytes 0, 12 and
  // 24.
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  for (const auto& [location, size, offset] :
       {std::tuple{attribute::kPosition, 3, offsetof(MeshVertex, Position)},
        std::tuple{attribute::kNormal, 3, offsetof(MeshVertex, Normal)},
        std::tuple{attribute::kUv, 2, offsetof(MeshVertex, Uv)}}) {
    glEnableVertexAttribArray(location);
    // This call ties the attribute to the buffer now bound to GL_ARRAY_BUFFER, so the vertex
    // buffer has to be bound by then.
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
  }
  glBindVertexArray(0);
}

MeshBuffer::~MeshBuffer() {
  glDeleteBuffers(1, &index_buffer_);
  glDeleteBuffers(1, &vertex_buffer_);
  glDeleteVertexArrays(1, &vertex_array_);
}

void MeshBuffer::Draw() const {
  glBindVertexArray(vertex_array_);
  // GL_UNSIGNED_SHORT must match the uint16_t indices the constructor uploaded.
  glDrawElements(GL_TRIANGLES, index_count_, GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
}

}  // namespace quadrop
