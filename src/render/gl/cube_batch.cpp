/*
 * Draws many cubes in one call by instancing. The constructor loads the shared cube mesh once and
 * records in a vertex array how the shader reads the mesh and the per-cube data; Draw then
 * replaces the instance buffer's contents and issues the draw. An OpenGL context must be current
 * for construction, drawing and destruction.
 */
#include "render/gl/cube_batch.h"

#include <cstddef>

#include "render/gl/shader_interface.h"
#include "render/gl/unit_meshes.h"

namespace quadrop {
namespace {

void VertexAttribute(GLuint location, GLint size, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));
}

void InstanceAttribute(GLuint location, GLint size, size_t offset) {
  VertexAttribute(location, size, sizeof(CubeInstance), offset);
  // A divisor of 1 moves the attribute on once per cube instead of once per vertex.
  glVertexAttribDivisor(location, 1);
}

}  // namespace

CubeBatch::CubeBatch() {
  glGenVertexArrays(1, &vertex_array_);
  glGenBuffers(1, &vertex_buffer_);
  glGenBuffers(1, &index_buffer_);
  glGenBuffers(1, &instance_buffer_);
  // Bound first, because the vertex array records the attribute setup and the index buffer binding
  // that follow.
  glBindVertexArray(vertex_array_);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kUnitCubeVertices), kUnitCubeVertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kUnitCubeIndices), kUnitCubeIndices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  VertexAttribute(attribute::kPosition, 3, stride, offsetof(MeshVertex, Position));
  VertexAttribute(attribute::kNormal, 3, stride, offsetof(MeshVertex, Normal));
  VertexAttribute(attribute::kUv, 2, stride, offsetof(MeshVertex, Uv));
  // glVertexAttribPointer ties an attribute to the buffer bound at that moment, so the instance
  // buffer must be bound before the attributes below.
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  // A matrix attribute takes one location per column: column 2 of Model sits at kModel + 2, 2 * 16
  // = 32 bytes into the matrix.
  for (GLuint column = 0; column < 4; ++column)
    InstanceAttribute(attribute::kModel + column, 4,
                      offsetof(CubeInstance, Model) + column * sizeof(glm::vec4));
  for (GLuint column = 0; column < 3; ++column) {
    InstanceAttribute(attribute::kNormalMatrix + column, 3,
                      offsetof(CubeInstance, NormalMatrix) + column * sizeof(glm::vec3));
  }
  InstanceAttribute(attribute::kEmission, 4, offsetof(CubeInstance, Emission));
  InstanceAttribute(attribute::kAmbient, 4, offsetof(CubeInstance, Ambient));
  InstanceAttribute(attribute::kDiffuse, 4, offsetof(CubeInstance, Diffuse));
  InstanceAttribute(attribute::kSpecular, 4, offsetof(CubeInstance, Specular));
  InstanceAttribute(attribute::kShininess, 1, offsetof(CubeInstance, Shininess));
  glBindVertexArray(0);
}

CubeBatch::~CubeBatch() {
  glDeleteBuffers(1, &instance_buffer_);
  glDeleteBuffers(1, &index_buffer_);
  glDeleteBuffers(1, &vertex_buffer_);
  glDeleteVertexArrays(1, &vertex_array_);
}

void CubeBatch::Draw(std::span<const CubeInstance> cubes) {
  if (cubes.empty()) return;
  glBindVertexArray(vertex_array_);
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  // The storage is specified anew here, so the number of cubes may differ from one Draw to the
  // next; the vertex array refers to the buffer by name and needs no new setup.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cubes.size_bytes()), cubes.data(),
               GL_STREAM_DRAW);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(kUnitCubeIndices.size()),
                          GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(cubes.size()));
  glBindVertexArray(0);
}

}  // namespace quadrop
