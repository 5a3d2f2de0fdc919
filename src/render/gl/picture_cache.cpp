/*
 * Looks pictures up by file name, uploading each on first use and scanning its pixels only when
 * its facts are first asked for. The map keys are views that own no characters, so the names must
 * outlive the cache.
 */
#include "render/gl/picture_cache.h"

#include "render/pictures/pictures.h"

namespace quadrop {
namespace {

PictureFacts FactsOf(const RgbaImage& image) {
  PictureFacts facts;
  if (image.Width <= 0 || image.Height <= 0) return {false, false, {}};
  const uint8_t* first = image.At(0, 0);
  // Both flags start true and one differing pixel clears them. Only red, green and blue count for
  // uniform, so a single colour with varying alpha still passes.
  for (size_t k = 0; k + 4 <= image.Pixels.size(); k += 4) {
    const uint8_t* p = &image.Pixels[k];
    if (p[3] != 255) facts.opaque = false;
    if (p[0] != first[0] || p[1] != first[1] || p[2] != first[2]) facts.uniform = false;
  }
  facts.color = {first[0] / 255.0f, first[1] / 255.0f, first[2] / 255.0f, 1.0f};
  return facts;
}

}  // namespace

const PictureTexture* PictureCache::TextureFor(Picture picture) {
  if (picture.Empty()) return nullptr;
  auto found = textures_.find(picture.File);
  if (found == textures_.end()) {
    auto texture = std::make_unique<PictureTexture>();
    texture->Upload(PictureImage(picture));
    // Stored even if the upload left it empty, so a picture that cannot be drawn is not tried
    // again on each call.
    found = textures_.emplace(picture.File, std::move(texture)).first;
  }
  return found->second->Empty() ? nullptr : found->second.get();
}

const PictureFacts* PictureCache::FactsFor(Picture picture) {
  if (TextureFor(picture) == nullptr) return nullptr;
  auto found = facts_.find(picture.File);
  if (found == facts_.end()) {
    found = facts_.emplace(picture.File, FactsOf(PictureImage(picture))).first;
  }
  // Map entries do not move when others are added, so the pointer stays valid while the cache
  // lives.
  return &found->second;
}

}  // namespace quadrop
