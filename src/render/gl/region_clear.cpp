/*
 * Fills a rectangle of the draw framebuffer with one colour and, if asked, resets its depth to the
 * farthest value. It writes straight into the attached textures where the driver and the
 * attachments allow it, and otherwise uses a scissored glClear. Rectangles count rows from the
 * bottom, as OpenGL does.
 */
#include "render/gl/region_clear.h"

#include "render/gl/gl_api.h"

#include <glm/gtc/type_ptr.hpp>

#include "render/gl/pixel_regions.h"

namespace quadrop {

#ifndef __EMSCRIPTEN__
namespace {

// The texture attached at `attachment` of the draw framebuffer, or 0 for none or a renderbuffer.
GLuint AttachedTexture(GLenum attachment) {
  GLint type = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  if (type != GL_TEXTURE) return 0;
  GLint level = -1;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                        GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL, &level);
  // The fill below writes to level 0, so an attachment of another level cannot be served by it.
  if (level != 0) return 0;
  GLint name = 0;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
  return static_cast<GLuint>(name);
}

}  // namespace

// OpenGL 4.5 brings both calls FillTextures needs: the texture clear of 4.4 and the size query by
// texture name.
RegionClear::RegionClear() : texture_clear_(epoxy_gl_version() >= 45) {}
#else
// WebGL 2 has no texture clears: glClear it is.
RegionClear::RegionClear() : texture_clear_(false) {}
#endif

// The scissor is set before anything can return, and it stays enabled afterwards, so later drawing
// is confined to the same rectangle.
void RegionClear::operator()(const PixelRect& rect, const glm::vec4& color, bool with_depth) const {
  glScissor(rect.X, rect.Y, rect.Width, rect.Height);
  glEnable(GL_SCISSOR_TEST);
  if (rect.Width <= 0 || rect.Height <= 0) return;
  if (texture_clear_ && FillTextures(rect, color, with_depth)) return;
  // glClear obeys the colour and depth masks, so both are opened first; they stay open afterwards.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(color.r, color.g, color.b, color.a);
#ifdef __EMSCRIPTEN__
  glClearDepthf(1.0f);
#else
  glClearDepth(1.0);
#endif
  glClear(GL_COLOR_BUFFER_BIT | (with_depth ? GL_DEPTH_BUFFER_BIT : 0));
}

// False means nothing was written and the caller must clear the ordinary way.
bool RegionClear::FillTextures(const PixelRect& rect, const glm::vec4& color,
                               bool with_depth) const {
#ifdef __EMSCRIPTEN__
  (void)rect;
  (void)color;
  (void)with_depth;
  return false;
#else
  GLint framebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  // The default framebuffer has no textures attached.
  if (framebuffer == 0) return false;
  const GLuint colors = AttachedTexture(GL_COLOR_ATTACHMENT0);
  const GLuint depths = with_depth ? AttachedTexture(GL_DEPTH_ATTACHMENT) : 0;
  // Decided before the first write, so colour and depth go the same way together.
  if (colors == 0 || (with_depth && depths == 0)) return false;
  // Unlike glClear, a texture fill must stay within the texture.
  GLint width = 0;
  GLint height = 0;
  glGetTextureLevelParameteriv(colors, 0, GL_TEXTURE_WIDTH, &width);
  glGetTextureLevelParameteriv(colors, 0, GL_TEXTURE_HEIGHT, &height);
  const PixelRect inside = Intersection(rect, {0, 0, width, height});
  // Nothing of the rectangle lies in the texture, so the work counts as done and no glClear
  // follows.
  if (IsEmpty(inside)) return true;
  glClearTexSubImage(colors, 0, inside.X, inside.Y, 0, inside.Width, inside.Height, 1, GL_RGBA,
                     GL_FLOAT, glm::value_ptr(color));
  if (with_depth) {
    const float farthest = 1.0f;
    glClearTexSubImage(depths, 0, inside.X, inside.Y, 0, inside.Width, inside.Height, 1,
                       GL_DEPTH_COMPONENT, GL_FLOAT, &farthest);
  }
  return true;
#endif
}

}  // namespace quadrop
