/*
 * Draws listed views, plain fills and client images into the framebuffer bound for drawing.
 * SceneRenderer forwards to Impl, which owns the shader programs, meshes and textures. A view is
 * clipped to the region, cleared, then drawn item by item in list order: plain cubes gather in
 * batch_ and are flushed before anything else is drawn, while sprites and client images share
 * DrawFlat. Each draw sets the blending, depth test and culling it needs; the scissor test and
 * colour mask are set for a whole operation and put back at its end.
 */
#include "render/gl/scene_renderer.h"

#include "render/gl/frame_copy.h"
#include "render/pictures/pictures.h"

#include "render/gl/gl_api.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/gl/client_image_texture.h"
#include "render/gl/cube_batch.h"
#include "render/gl/mesh_buffer.h"
#include "render/gl/picture_cache.h"
#include "render/gl/pixel_regions.h"
#include "render/gl/region_clear.h"
#include "render/gl/scene_shaders.h"
#include "render/gl/shader_interface.h"
#include "render/gl/shader_program.h"
#include "render/gl/texture_framebuffer.h"
#include "render/gl/unit_meshes.h"
#include "render/gl/view_occlusion.h"
#include "render/pictures/pictures.h"

namespace quadrop {
namespace {

// Every view adds this much white light to the material's ambient colour.
constexpr glm::vec4 kGlobalAmbient{0.2f, 0.2f, 0.2f, 1.0f};

// Opaque replaces the pixel; the two blended modes weigh the source by its alpha and drop
// fragments whose alpha is 0.
bool ApplyBlending(BlendingMode mode) {
  // The result tells the caller whether to switch on u_alpha_test, so the blend state and the
  // discard in the shader stay in step.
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
  // Reached only by a value outside the enum; the blend state then stays as it was.
  return false;
}

// Uniform locations of one program; they mean nothing in another, so each program has its own set.
// OpenGL reports -1 for a name the linked program does not use, and ignores glUniform calls at -1.
// That matters for the batch program, which takes model and material from attributes and has no
// picture.
struct Uniforms {
  GLint model, normal_matrix, view_projection;
  GLint lit, unlit_color;
  GLint emission, ambient, diffuse, specular, shininess, global_ambient, towards_viewer;
  GLint light_count, light_position, light_ambient, light_diffuse, light_specular;
  GLint picture, alpha_test;
};

Uniforms FindUniforms(const ShaderProgram& p) {
  // Filled by position: the order here must follow the order of the fields in Uniforms. All of
  // them are GLint, so the compiler would not notice two swapped.
  return {
      p.Uniform("u_model"),         p.Uniform("u_normal_matrix"),  p.Uniform("u_view_projection"),
      p.Uniform("u_lit"),           p.Uniform("u_unlit_color"),    p.Uniform("u_emission"),
      p.Uniform("u_ambient"),       p.Uniform("u_diffuse"),        p.Uniform("u_specular"),
      p.Uniform("u_shininess"),     p.Uniform("u_global_ambient"), p.Uniform("u_towards_viewer"),
      p.Uniform("u_light_count"),   p.Uniform("u_light_position"), p.Uniform("u_light_ambient"),
      p.Uniform("u_light_diffuse"), p.Uniform("u_light_specular"), p.Uniform("u_picture"),
      p.Uniform("u_alpha_test")};
}

}  // namespace

class SceneRenderer::Impl {
 public:
  // Members are built in the order of their declaration, not of this list, so program_ must stay
  // declared before u_ and batch_program_ before bu_, or the locations would be looked up in a
  // program not yet built.
  Impl()
      : program_(ShaderSource(kSceneVertexShader).c_str(),
                 ShaderSource(kSceneFragmentShader, {kTexturedDefinition}).c_str()),
        u_(FindUniforms(program_)),
        batch_program_(ShaderSource(kSceneVertexShader, {kPerCubeDefinition}).c_str(),
                       ShaderSource(kSceneFragmentShader).c_str()),
        bu_(FindUniforms(batch_program_)),
        cube_(kUnitCubeVertices, kUnitCubeIndices),
        quad_(kUnitQuadVertices, kUnitQuadIndices) {}

  void DrawView(const ViewDrawList& view, const PixelRect& region, int client_height) {
    const PixelRect area = Intersection(region, view.Rect);
    if (IsEmpty(area)) return;
    const PixelRect gl_view = FromBottom(view.Rect, client_height);
    const PixelRect gl_area = FromBottom(area, client_height);
    // The viewport spans the whole view even when only a part is redrawn, so that everything lands
    // on the same pixels as in a whole drawing. The scissor alone limits what is written.
    glViewport(gl_view.X, gl_view.Y, gl_view.Width, gl_view.Height);

    size_t first = 0;
    glm::vec4 background = view.Background;
    if (const std::optional<Cover> cover = FindCover(view, area, pictures_)) {
      // Nothing drawn before the cover shows; a cover of one colour is that colour.
      first = cover->index;
      // With a cover at index 3, a fill clears to its colour and starts at item 4; without a fill,
      // drawing starts at item 3 itself.
      if (cover->fill) {
        background = {glm::vec3(cover->color), 1.0f};
        ++first;
      }
    }
    // This also leaves the scissor test on at gl_area, which DrawItems relies on to stay inside
    // the region. Depth is cleared too, since cubes are tested against it.
    clear_(gl_area, background, true);
    // Without a camera the view shows its background alone.
    if (view.HasCamera && first < view.Items.size()) DrawItems(view, first, area);

    // A later glClear or blit obeys the scissor, and a clear the colour mask as well, so neither
    // may stay behind.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }

  void FillRegion(const PixelRect& region, const glm::vec4& color, int client_height) {
    clear_(FromBottom(region, client_height), color, false);
    // clear_ leaves the scissor test on.
    glDisable(GL_SCISSOR_TEST);
  }

  PixelRect SetClientImage(ClientLayer layer, const RgbaImage* image) {
    return layers_[Slot(layer)].Update(image);
  }

  void DrawClientImage(ClientLayer layer, const PixelRect& region, int client_height) {
    const ClientImageTexture& image = layers_[Slot(layer)];
    if (!image.Present()) return;
    const PixelRect area = Intersection(region, image.VisibleBounds());
    if (IsEmpty(area)) return;
    const PixelRect gl_area = FromBottom(area, client_height);
    glScissor(gl_area.X, gl_area.Y, gl_area.Width, gl_area.Height);
    glEnable(GL_SCISSOR_TEST);
    // The image hangs from the client's top edge: with a client 600 high and an image 580 high,
    // the viewport starts at row 20 from the bottom.
    glViewport(0, client_height - image.Height(), image.Width(), image.Height());
    // Alpha is not written, so the image's own transparency does not get into the framebuffer.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    const PixelRect& part = image.TexturePart();
    // The quad covers just the part of the image that the texture stands for, while the projection
    // spans the whole image, so the part keeps its place.
    DrawFlat(image.Texture().Id(), glm::vec4(1.0f), BlendingMode::bmTransparency,
             static_cast<float>(part.X), static_cast<float>(part.Y), static_cast<float>(part.Width),
             static_cast<float>(part.Height), image.Width(), image.Height());
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }

  void WarmUp();
  void SendPictures();

 private:
  static size_t Slot(ClientLayer layer) { return layer == ClientLayer::Under ? 0 : 1; }

  void DrawItems(const ViewDrawList& view, size_t first, const PixelRect& area) {
    // The destination keeps the clear's alpha of 1: blending weighs colours only.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LESS);
    // Uniform values belong to a program, so what is common to the view is set in both. The
    // program without a picture is left out: DrawFlat uses it unlit and sets what it needs.
    for (const auto& [program, u] : {std::pair{&program_, &u_}, std::pair{&batch_program_, &bu_}}) {
      glUseProgram(program->Id());
      glUniform1i(u->picture, 0);
      glUniform4fv(u->global_ambient, 1, glm::value_ptr(kGlobalAmbient));
      glUniform3fv(u->towards_viewer, 1, glm::value_ptr(view.TowardsViewer));
      SetLights(*u, view.Lights);
    }
    // Set once per view here, because DrawBatch alone draws with this program. program_ gets its
    // projection at each draw instead, since cubes and flat drawings want different ones.
    glUniformMatrix4fv(bu_.view_projection, 1, GL_FALSE, glm::value_ptr(view.ViewProjection));
    glUniform1i(bu_.lit, 1);

    // Plain cubes in a row with the same blending go in one batch; anything else on its own.
    for (size_t k = first; k < view.Items.size(); ++k) {
      const ViewItem& item = view.Items[k];
      // Skipped items do not break a batch: the cubes on either side of one can still go together.
      if (!Meet(item.Box, area) || DrawsNothing(item)) continue;
      const bool plain_cube = item.Object->Kind() == ObjectKind::Cube &&
                              pictures_.TextureFor(item.Look.Texture) == nullptr;
      if (plain_cube) {
        // A batch has one blend state, so the cubes gathered so far must go out before the mode
        // changes.
        if (!batch_.empty() && item.Look.BlendingMode != batch_blending_) DrawBatch();
        batch_blending_ = item.Look.BlendingMode;
        batch_.push_back(InstanceOf(item));
        continue;
      }
      // Drawing the waiting cubes first keeps the list's order, on which blending depends. Cube,
      // cube, sprite, cube gives a batch of two, the sprite, then a batch of one.
      DrawBatch();
      if (item.Object->Kind() == ObjectKind::Cube) {
        DrawCube(item, view.ViewProjection);
      } else {
        DrawSprite(item, view.Rect.Width, view.Rect.Height);
      }
    }
    // Cubes at the end of the list have nothing after them to flush them.
    DrawBatch();
  }

  static CubeInstance InstanceOf(const ViewItem& cube) {
    // The size goes into the model matrix, so one cube mesh serves for every size.
    const glm::mat4 model = glm::scale(cube.World, cube.Size);
    return {model,
            glm::inverseTranspose(glm::mat3(model)),
            cube.Look.Emission,
            cube.Look.Ambient,
            cube.Look.Diffuse,
            cube.Look.Specular,
            std::clamp(cube.Look.Shininess, 0.0f, kMaxShininess)};
  }

  void DrawBatch() {
    // Callers flush without checking, so an empty batch must cost nothing and change no state.
    if (batch_.empty()) return;
    glUseProgram(batch_program_.Id());
    glUniform1i(bu_.alpha_test, ApplyBlending(batch_blending_) ? 1 : 0);
    // Set at each flush, because a sprite drawn in between turns both off.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    cube_batch_.Draw(batch_);
    // Emptying the vector keeps its memory for the next batch.
    batch_.clear();
  }

  static void SetLights(const Uniforms& u, const std::vector<ViewLight>& lights) {
    // Lights past the limit are ignored: of ten, the first eight count.
    const int count = std::min(static_cast<int>(lights.size()), kMaxLights);
    std::array<glm::vec3, kMaxLights> position{};
    std::array<glm::vec4, kMaxLights> ambient{}, diffuse{}, specular{};
    for (int i = 0; i < count; ++i) {
      position[i] = lights[i].Position;
      ambient[i] = lights[i].Ambient;
      diffuse[i] = lights[i].Diffuse;
      specular[i] = lights[i].Specular;
    }
    glUniform1i(u.light_count, count);
    // The arrays are sent whole, with zeros in the unused places; the shader stops at light_count
    // and does not read those.
    glUniform3fv(u.light_position, kMaxLights, glm::value_ptr(position[0]));
    glUniform4fv(u.light_ambient, kMaxLights, glm::value_ptr(ambient[0]));
    glUniform4fv(u.light_diffuse, kMaxLights, glm::value_ptr(diffuse[0]));
    glUniform4fv(u.light_specular, kMaxLights, glm::value_ptr(specular[0]));
  }

  // The program for an object with or without a picture, made current. The one without serves
  // only overlays without a picture (plain cubes go in batches), which the game has none of: it
  // is built when first needed.
  const Uniforms& UseProgramFor(GLuint texture) {
    // The caller must set its uniforms after this call, through the set returned: glUniform writes
    // to the current program.
    if (texture != 0) {
      glUseProgram(program_.Id());
      // Unit 0 is what u_picture reads. DrawItems sets that, and it is also a sampler's starting
      // value, so a client image can be drawn before any view.
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, texture);
      return u_;
    }
    if (!plain_program_) {
      plain_program_.emplace(ShaderSource(kSceneVertexShader).c_str(),
                             ShaderSource(kSceneFragmentShader).c_str());
      pu_ = FindUniforms(*plain_program_);
    }
    glUseProgram(plain_program_->Id());
    return pu_;
  }

  // A cube with a picture (the others are drawn in batches).
  void DrawCube(const ViewItem& cube, const glm::mat4& view_projection) {
    const Material& m = cube.Look;
    const glm::mat4 model = glm::scale(cube.World, cube.Size);
    const glm::mat3 normal_matrix = glm::inverseTranspose(glm::mat3(model));
    const PictureTexture* texture = pictures_.TextureFor(m.Texture);
    const Uniforms& u = UseProgramFor(texture != nullptr ? texture->Id() : 0);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(u.normal_matrix, 1, GL_FALSE, glm::value_ptr(normal_matrix));
    // DrawFlat uses the same program with a pixel projection and lighting off, so both are set
    // again for each cube.
    glUniformMatrix4fv(u.view_projection, 1, GL_FALSE, glm::value_ptr(view_projection));
    glUniform1i(u.lit, 1);
    glUniform4fv(u.emission, 1, glm::value_ptr(m.Emission));
    glUniform4fv(u.ambient, 1, glm::value_ptr(m.Ambient));
    glUniform4fv(u.diffuse, 1, glm::value_ptr(m.Diffuse));
    glUniform4fv(u.specular, 1, glm::value_ptr(m.Specular));
    glUniform1f(u.shininess, std::clamp(m.Shininess, 0.0f, kMaxShininess));
    glUniform1i(u.alpha_test, ApplyBlending(m.BlendingMode) ? 1 : 0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    cube_.Draw();
  }

  // Overlays show their picture's own colours, unlit; a blended overlay's opacity is its
  // diffuse alpha, an opaque one covers fully.
  void DrawSprite(const ViewItem& sprite, int view_width, int view_height) {
    const Material& m = sprite.Look;
    const float opacity =
        m.BlendingMode == BlendingMode::bmOpaque ? 1.0f : std::clamp(m.Diffuse.a, 0.0f, 1.0f);
    const PictureTexture* texture = pictures_.TextureFor(m.Texture);
    // A picture is multiplied by white, which leaves its colours alone. Without one, the diffuse
    // colour is shown, clamped to 0..1.
    const glm::vec4 color = texture != nullptr
                                ? glm::vec4(1.0f, 1.0f, 1.0f, opacity)
                                : glm::vec4(glm::clamp(glm::vec3(m.Diffuse), 0.0f, 1.0f), opacity);
    // Position is the sprite's centre: at x 100 with a width of 40, the left edge is at 80.
    DrawFlat(texture != nullptr ? texture->Id() : 0, color, m.BlendingMode,
             sprite.Position.x - sprite.Size.x / 2.0f, sprite.Position.y - sprite.Size.y / 2.0f,
             sprite.Size.x, sprite.Size.y, view_width, view_height);
  }

  // `texture` 0 for none.
  void DrawFlat(GLuint texture, const glm::vec4& color, BlendingMode mode, float left, float top,
                float width, float height, int view_width, int view_height) {
    // Bottom and top are given as height and 0, so y runs downwards in pixels: in a view 600 high,
    // y 0 is the top edge and y 600 the bottom.
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(view_width),
                                        static_cast<float>(view_height), 0.0f, -1.0f, 1.0f);
    // Scaled first, then moved: with left 80 and width 40, x 0 of the quad goes to 80 and x 1 to
    // 120.
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(left, top, 0.0f)),
                                       glm::vec3(width, height, 1.0f));
    const Uniforms& u = UseProgramFor(texture);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix4fv(u.view_projection, 1, GL_FALSE, glm::value_ptr(pixels));
    glUniform1i(u.lit, 0);
    glUniform4fv(u.unlit_color, 1, glm::value_ptr(color));
    glUniform1i(u.alpha_test, ApplyBlending(mode) ? 1 : 0);
    // With the test off OpenGL writes no depth either, so flat drawings neither are hidden by
    // cubes nor hide later ones: only the order of drawing counts.
    glDisable(GL_DEPTH_TEST);
    // The downward y axis mirrors the quad and so reverses its winding; without culling that does
    // not matter.
    glDisable(GL_CULL_FACE);
    quad_.Draw();
  }

  // Objects with a picture; objects without; plain cubes in batches.
  ShaderProgram program_;
  Uniforms u_;
  std::optional<ShaderProgram> plain_program_;
  // Holds real locations only once UseProgramFor has built plain_program_.
  Uniforms pu_{};
  ShaderProgram batch_program_;
  Uniforms bu_;
  CubeBatch cube_batch_;
  // Cubes waiting to be drawn; empty again whenever DrawItems returns.
  std::vector<CubeInstance> batch_;
  // The mode shared by every cube in batch_; it has no meaning while batch_ is empty.
  BlendingMode batch_blending_ = BlendingMode::bmOpaque;
  MeshBuffer cube_;
  MeshBuffer quad_;
  RegionClear clear_;
  PictureCache pictures_;
  // Indexed by Slot: the layer under the views, then the one over them.
  std::array<ClientImageTexture, 2> layers_;
};

void SceneRenderer::Impl::WarmUp() {
  // A scene with one of each kind of object the game draws, drawn into a few pixels of a
  // framebuffer of the same kind as the game's.
  Scene scene("warm-up");
  LightSource& light = scene.Create<LightSource>("light", scene.Root());
  light.Position = {0.0f, 0.0f, 5.0f};
  Camera& camera = scene.Create<Camera>("camera", scene.Root());
  camera.Position = {0.0f, 0.0f, 11.0f};
  camera.SetOrientation({0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f});
  // One cube and one sprite for each mode, so that both kinds are listed with all three blend
  // states.
  for (BlendingMode mode :
       {BlendingMode::bmOpaque, BlendingMode::bmTransparency, BlendingMode::bmAdditive}) {
    scene.Create<Cube>("cube", scene.Root()).Material.BlendingMode = mode;
    HudSprite& sprite = scene.Create<HudSprite>("sprite", scene.Root());
    sprite.Material.BlendingMode = mode;
    sprite.Material.Texture = AnyPicture();
    // Half opacity for the two blended modes; DrawSprite ignores it for the opaque one.
    sprite.Material.Diffuse.a = 0.5f;
  }
  SceneViewer viewer;
  viewer.Width = 4;
  viewer.Height = 4;
  viewer.Camera = &camera;

  GLint previous = 0;
  // Read before BindForDrawing replaces it, so that it can be bound again below.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  const TextureFramebuffer target(viewer.Width, viewer.Height);
  target.BindForDrawing();
  const ViewDrawList view = ListView(viewer, scene);
  DrawView(view, view.Rect, viewer.Height);
  // And a frame copied out, into a pixel of the framebuffer that was bound.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  const PixelRect pixel{0, 0, 1, 1};
  CopyFrame(target, {&pixel, 1});
  // Waits until the GPU is done, so that the cost falls here and not on the first real frame.
  glFinish();
}

void SceneRenderer::Impl::SendPictures() {
  // Only the work behind FactsFor is wanted; what it returns is dropped.
  for (const Picture picture : BuiltInPictures())
    pictures_.FactsFor(picture);
  // Without this wait the uploads could still be pending on return.
  glFinish();
}

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete: unique_ptr cannot delete a type that is only declared, as
// it is in the header.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::DrawView(const SceneViewer& viewer, const Scene& scene, int client_height) {
  // An empty view is dropped before its scene is listed.
  if (viewer.Width <= 0 || viewer.Height <= 0) return;
  const ViewDrawList view = ListView(viewer, scene);
  // The region is the view's whole rectangle, so nothing of it is left out.
  impl_->DrawView(view, view.Rect, client_height);
}

void SceneRenderer::DrawView(const ViewDrawList& view, const PixelRect& region, int client_height) {
  impl_->DrawView(view, region, client_height);
}

void SceneRenderer::FillRegion(const PixelRect& region, const glm::vec4& color, int client_height) {
  impl_->FillRegion(region, color, client_height);
}

PixelRect SceneRenderer::SetClientImage(ClientLayer layer, const RgbaImage* image) {
  return impl_->SetClientImage(layer, image);
}

void SceneRenderer::DrawClientImage(ClientLayer layer, const PixelRect& region, int client_height) {
  impl_->DrawClientImage(layer, region, client_height);
}

void SceneRenderer::WarmUp() {
  impl_->WarmUp();
}

void SceneRenderer::SendPictures() {
  impl_->SendPictures();
}

}  // namespace quadrop
