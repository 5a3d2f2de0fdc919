#pragma once

#include <map>
#include <memory>

#include <glm/vec4.hpp>

#include "core/scene/picture.h"
#include "render/gl/picture_texture.h"

namespace quadrop {

// What a picture's pixels allow: whether it hides everything beneath it at full opacity, and
// whether it is one colour all over.
struct PictureFacts {
  bool opaque = true;
  bool uniform = true;
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
};

// The game's pictures as textures, each sent to the GPU once (they never change), and what
// their pixels allow. Needs the renderer's OpenGL context to be current.
class PictureCache {
 public:
  // Null for no picture, or one that does not draw.
  const PictureTexture* TextureFor(Picture picture);
  // Null where TextureFor is null.
  const PictureFacts* FactsFor(Picture picture);

 private:
  std::map<std::string_view, std::unique_ptr<PictureTexture>> textures_;
  std::map<std::string_view, PictureFacts> facts_;
};

}  // namespace quadrop
