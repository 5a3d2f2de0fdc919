#include "render/gl/scene_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/gl/draw_order.h"
#include "render/gl/mesh_buffer.h"
#include "render/gl/picture_texture.h"
#include "render/gl/scene_shaders.h"
#include "render/gl/shader_program.h"
#include "render/gl/unit_meshes.h"
#include "render/gl/view_projection.h"
#include "render/pictures/pictures.h"

namespace quadrop {
namespace {

// Every view adds this much white light to the material's ambient colour.
constexpr glm::vec4 kGlobalAmbient{0.2f, 0.2f, 0.2f, 1.0f};

glm::vec4 ColorOf(PanelColor color) {
  return {static_cast<float>((color >> 16) & 0xFF) / 255.0f,
          static_cast<float>((color >> 8) & 0xFF) / 255.0f,
          static_cast<float>(color & 0xFF) / 255.0f, 1.0f};
}

// Opaque replaces the pixel; the two blended modes weigh the source by its alpha and drop
// fragments whose alpha is 0.
bool ApplyBlending(BlendingMode mode) {
  switch (mode) {
    case BlendingMode::bmOpaque:
      glDisable(GL_BLEND);
      return false;
    case BlendingMode::bmTransparency:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      return true;
    case BlendingMode::bmAdditive:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      return true;
  }
  return false;
}

struct Uniforms {
  GLint model, normal_matrix, view_projection;
  GLint lit, unlit_color;
  GLint emission, ambient, diffuse, specular, shininess, global_ambient, towards_viewer;
  GLint light_count, light_position, light_ambient, light_diffuse, light_specular;
  GLint textured, picture, alpha_test;
};

Uniforms FindUniforms(const ShaderProgram& p) {
  return {
      p.Uniform("u_model"),         p.Uniform("u_normal_matrix"),  p.Uniform("u_view_projection"),
      p.Uniform("u_lit"),           p.Uniform("u_unlit_color"),    p.Uniform("u_emission"),
      p.Uniform("u_ambient"),       p.Uniform("u_diffuse"),        p.Uniform("u_specular"),
      p.Uniform("u_shininess"),     p.Uniform("u_global_ambient"), p.Uniform("u_towards_viewer"),
      p.Uniform("u_light_count"),   p.Uniform("u_light_position"), p.Uniform("u_light_ambient"),
      p.Uniform("u_light_diffuse"), p.Uniform("u_light_specular"), p.Uniform("u_textured"),
      p.Uniform("u_picture"),       p.Uniform("u_alpha_test")};
}

// A full-client picture kept on the GPU with a copy of the pixels it was made from.
struct CachedImage {
  PictureTexture texture;
  RgbaImage uploaded;
  bool valid = false;
};

}  // namespace

class SceneRenderer::Impl {
 public:
  Impl()
      : program_(kSceneVertexShader, kSceneFragmentShader),
        u_(FindUniforms(program_)),
        cube_(kUnitCubeVertices, kUnitCubeIndices),
        quad_(kUnitQuadVertices, kUnitQuadIndices) {}

  void DrawView(const SceneViewer& viewer, const Scene& scene, int client_height) {
    if (viewer.Width <= 0 || viewer.Height <= 0) return;
    const int bottom = client_height - viewer.Top - viewer.Height;
    glViewport(viewer.Left, bottom, viewer.Width, viewer.Height);
    glScissor(viewer.Left, bottom, viewer.Width, viewer.Height);
    glEnable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    const glm::vec4 background = ColorOf(viewer.Background);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (viewer.Camera != nullptr) DrawScene(*viewer.Camera, scene, viewer.Width, viewer.Height);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }

  void DrawClientImage(ClientLayer layer, const RgbaImage& image, int client_height) {
    if (image.Width <= 0 || image.Height <= 0) return;
    CachedImage& cached = layers_[layer == ClientLayer::Under ? 0 : 1];
    if (!cached.valid || cached.uploaded.Width != image.Width ||
        cached.uploaded.Height != image.Height || cached.uploaded.Pixels != image.Pixels) {
      cached.texture.Upload(image);
      cached.uploaded = image;
      cached.valid = true;
    }
    if (cached.texture.Empty()) return;
    glViewport(0, client_height - image.Height, image.Width, image.Height);
    glUseProgram(program_.Id());
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    DrawFlat(&cached.texture, glm::vec4(1.0f), BlendingMode::bmTransparency, 0.0f, 0.0f,
             static_cast<float>(image.Width), static_cast<float>(image.Height), image.Width,
             image.Height);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }

 private:
  void DrawScene(const Camera& camera, const Scene& scene, int width, int height) {
    // The destination keeps the clear's alpha of 1: blending weighs colours only.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glUseProgram(program_.Id());
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(u_.picture, 0);
    glUniform4fv(u_.global_ambient, 1, glm::value_ptr(kGlobalAmbient));
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LESS);

    const glm::mat4 view = ViewMatrix(camera);
    const glm::mat4 view_projection = ProjectionMatrix(FrustumFor(camera, width, height)) * view;
    const glm::vec3 towards_viewer(view[0][2], view[1][2], view[2][2]);
    glUniform3fv(u_.towards_viewer, 1, glm::value_ptr(towards_viewer));
    SetLights(SceneLights(scene.Root()));

    for (const DrawItem& item : DrawOrder(scene.Root(), EyePosition(camera))) {
      if (item.Object->Kind() == ObjectKind::Cube) {
        DrawCube(static_cast<const Cube&>(*item.Object), item.World, view_projection);
      } else {
        const auto& sprite = static_cast<const HudSprite&>(*item.Object);
        DrawSprite(sprite, width, height);
      }
    }
  }

  void SetLights(const std::vector<PlacedLight>& lights) {
    const int count = std::min(static_cast<int>(lights.size()), kMaxLights);
    std::array<glm::vec3, kMaxLights> position{};
    std::array<glm::vec4, kMaxLights> ambient{}, diffuse{}, specular{};
    for (int i = 0; i < count; ++i) {
      position[i] = lights[i].Position;
      ambient[i] = lights[i].Light->Ambient;
      diffuse[i] = lights[i].Light->Diffuse;
      specular[i] = lights[i].Light->Specular;
    }
    glUniform1i(u_.light_count, count);
    glUniform3fv(u_.light_position, kMaxLights, glm::value_ptr(position[0]));
    glUniform4fv(u_.light_ambient, kMaxLights, glm::value_ptr(ambient[0]));
    glUniform4fv(u_.light_diffuse, kMaxLights, glm::value_ptr(diffuse[0]));
    glUniform4fv(u_.light_specular, kMaxLights, glm::value_ptr(specular[0]));
  }

  void DrawCube(const Cube& cube, const glm::mat4& world, const glm::mat4& view_projection) {
    if (cube.CubeWidth == 0.0f || cube.CubeHeight == 0.0f || cube.CubeDepth == 0.0f) return;
    const Material& m = cube.Material;
    const glm::mat4 model =
        glm::scale(world, glm::vec3(cube.CubeWidth, cube.CubeHeight, cube.CubeDepth));
    const glm::mat3 normal_matrix = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(u_.normal_matrix, 1, GL_FALSE, glm::value_ptr(normal_matrix));
    glUniformMatrix4fv(u_.view_projection, 1, GL_FALSE, glm::value_ptr(view_projection));
    glUniform1i(u_.lit, 1);
    glUniform4fv(u_.emission, 1, glm::value_ptr(m.Emission));
    glUniform4fv(u_.ambient, 1, glm::value_ptr(m.Ambient));
    glUniform4fv(u_.diffuse, 1, glm::value_ptr(m.Diffuse));
    glUniform4fv(u_.specular, 1, glm::value_ptr(m.Specular));
    glUniform1f(u_.shininess, std::clamp(m.Shininess, 0.0f, 128.0f));
    const PictureTexture* texture = TextureFor(m.Texture);
    glUniform1i(u_.textured, texture != nullptr ? 1 : 0);
    if (texture != nullptr) texture->Bind();
    glUniform1i(u_.alpha_test, ApplyBlending(m.BlendingMode) ? 1 : 0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    cube_.Draw();
  }

  // Overlays show their picture's own colours, unlit; a blended overlay's opacity is its
  // diffuse alpha, an opaque one covers fully.
  void DrawSprite(const HudSprite& sprite, int view_width, int view_height) {
    const Material& m = sprite.Material;
    const float opacity =
        m.BlendingMode == BlendingMode::bmOpaque ? 1.0f : std::clamp(m.Diffuse.a, 0.0f, 1.0f);
    const PictureTexture* texture = TextureFor(m.Texture);
    const glm::vec4 color = texture != nullptr
                                ? glm::vec4(1.0f, 1.0f, 1.0f, opacity)
                                : glm::vec4(glm::clamp(glm::vec3(m.Diffuse), 0.0f, 1.0f), opacity);
    DrawFlat(texture, color, m.BlendingMode, sprite.Position.x - sprite.Width / 2.0f,
             sprite.Position.y - sprite.Height / 2.0f, sprite.Width, sprite.Height, view_width,
             view_height);
  }

  void DrawFlat(const PictureTexture* texture, const glm::vec4& color, BlendingMode mode,
                float left, float top, float width, float height, int view_width, int view_height) {
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(view_width),
                                        static_cast<float>(view_height), 0.0f, -1.0f, 1.0f);
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(left, top, 0.0f)),
                                       glm::vec3(width, height, 1.0f));
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix4fv(u_.view_projection, 1, GL_FALSE, glm::value_ptr(pixels));
    glUniform1i(u_.lit, 0);
    glUniform4fv(u_.unlit_color, 1, glm::value_ptr(color));
    glUniform1i(u_.textured, texture != nullptr ? 1 : 0);
    if (texture != nullptr) {
      glActiveTexture(GL_TEXTURE0);
      texture->Bind();
    }
    glUniform1i(u_.alpha_test, ApplyBlending(mode) ? 1 : 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    quad_.Draw();
  }

  // The game's pictures never change, so each is sent to the GPU once. Null for no picture.
  const PictureTexture* TextureFor(Picture picture) {
    if (picture == Picture::None) return nullptr;
    auto found = pictures_.find(picture);
    if (found == pictures_.end()) {
      auto texture = std::make_unique<PictureTexture>();
      texture->Upload(PictureImage(picture));
      found = pictures_.emplace(picture, std::move(texture)).first;
    }
    return found->second->Empty() ? nullptr : found->second.get();
  }

  ShaderProgram program_;
  Uniforms u_;
  MeshBuffer cube_;
  MeshBuffer quad_;
  std::map<Picture, std::unique_ptr<PictureTexture>> pictures_;
  std::array<CachedImage, 2> layers_;
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::DrawView(const SceneViewer& viewer, const Scene& scene, int client_height) {
  impl_->DrawView(viewer, scene, client_height);
}

void SceneRenderer::DrawClientImage(ClientLayer layer, const RgbaImage& image, int client_height) {
  impl_->DrawClientImage(layer, image, client_height);
}

}  // namespace quadrop
