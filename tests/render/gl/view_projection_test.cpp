// The lens of both cameras: the near and far planes, the frustum's half-extents and the aim.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "core/scene/scene.h"
#include "render/gl/view_projection.h"

namespace quadrop {
namespace {

struct LensCase {
  const char* name;
  int width;
  int height;
  float scene_scale;
  float near;
  float far;
  float half_width;
  float half_height;
  double horizontal_degrees;
  double vertical_degrees;
};

constexpr LensCase kLensCases[] = {
    {"playfield", 600, 600, 0.95f, 0.629921f, 100.629921f, 0.526316f, 0.526316f, 79.76, 79.76},
    {"intro", 800, 600, 0.95f, 0.472441f, 100.472441f, 0.526316f, 0.394737f, 96.18, 79.76},
    {"preview", 169, 169, 1.0f, 2.236407f, 102.236407f, 0.5f, 0.5f, 25.21, 25.21},
};

double FieldOfView(float half_extent, float near) {
  return 2.0 * std::atan(static_cast<double>(half_extent) / near) * 180.0 / M_PI;
}

TEST(ViewProjection, FrustumFollowsTheViewSizeAt96PixelsPerInch) {
  for (const LensCase& c : kLensCases) {
    SCOPED_TRACE(c.name);
    Camera camera("camera");
    camera.SceneScale = c.scene_scale;
    const ViewFrustum f = FrustumFor(camera, c.width, c.height);
    EXPECT_NEAR(f.Near, c.near, 1e-6);
    EXPECT_NEAR(f.Far, c.far, 1e-4);
    EXPECT_NEAR(f.HalfWidth, c.half_width, 1e-6);
    EXPECT_NEAR(f.HalfHeight, c.half_height, 1e-6);
    EXPECT_NEAR(FieldOfView(f.HalfWidth, f.Near), c.horizontal_degrees, 0.01);
    EXPECT_NEAR(FieldOfView(f.HalfHeight, f.Near), c.vertical_degrees, 0.01);
  }
}

// The framing relies on these exact single-precision values (0.629921257, 0.472440958 and
// 2.23640728), not merely near ones.
TEST(ViewProjection, NearPlaneIsExactToTheLastBit) {
  const struct {
    int width, height;
    float near;
  } cases[] = {{600, 600, 0x1.42850ap-1f}, {800, 600, 0x1.e3c79p-2f}, {169, 169, 0x1.1e4294p+1f}};
  for (const auto& c : cases) {
    Camera camera("camera");
    EXPECT_EQ(FrustumFor(camera, c.width, c.height).Near, c.near) << c.width << "x" << c.height;
  }
}

TEST(ViewProjection, EmptyViewGivesNoFrustum) {
  Camera camera("camera");
  EXPECT_EQ(FrustumFor(camera, 0, 0).Near, 0.0f);
}

// Where a world point lands in a W x H view, in pixels from the top-left.
glm::vec2 ToPixels(const Camera& camera, int width, int height, glm::vec3 point) {
  const glm::vec4 clip = ProjectionMatrix(FrustumFor(camera, width, height)) * ViewMatrix(camera) *
                         glm::vec4(point, 1.0f);
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return {(ndc.x + 1.0f) * width / 2.0f, (1.0f - ndc.y) * height / 2.0f};
}

class PlayfieldCamera : public ::testing::Test {
 protected:
  PlayfieldCamera() {
    target_.Position = {0.0f, 0.0f, 0.0f};
    camera_.Position = {0.0f, 0.0f, 13.0f};
    camera_.TargetObject = &target_;
    camera_.SceneScale = 0.95f;
    // The stored direction points elsewhere: with a target it must not count.
    camera_.SetOrientation({0.0f, 0.7071068f, -0.7071068f}, {0.0f, 0.7071068f, 0.7071068f});
  }
  Cube target_{"target"};
  Camera camera_{"camera"};
};

TEST_F(PlayfieldCamera, LooksAtItsTargetWithYUpAndXRight) {
  const glm::vec2 centre = ToPixels(camera_, 600, 600, {0, 0, 0});
  EXPECT_NEAR(centre.x, 300.0f, 1e-3);
  EXPECT_NEAR(centre.y, 300.0f, 1e-3);
  const glm::vec2 up = ToPixels(camera_, 600, 600, {0, 1, 0});
  EXPECT_NEAR(up.x, 300.0f, 1e-3);
  EXPECT_LT(up.y, 290.0f);
  const glm::vec2 right = ToPixels(camera_, 600, 600, {1, 0, 0});
  EXPECT_GT(right.x, 310.0f);
  EXPECT_NEAR(right.y, 300.0f, 1e-3);
}

TEST_F(PlayfieldCamera, FrameTopEdgeLiesAbout13PixelsBelowTheTop) {
  // The front face of the frame's top bar: y 10, z 0.5.
  EXPECT_NEAR(ToPixels(camera_, 600, 600, {0, 10, 0.5f}).y, 12.75f, 0.05f);
  EXPECT_NEAR(ToPixels(camera_, 600, 600, {0, -10, 0.5f}).y, 587.25f, 0.05f);
  // The wider intro view keeps the vertical framing and shows more to the sides.
  EXPECT_NEAR(ToPixels(camera_, 800, 600, {0, 10, 0.5f}).y, 12.75f, 0.05f);
  EXPECT_NEAR(ToPixels(camera_, 800, 600, {-6, 0, 0.5f}).x,
              ToPixels(camera_, 600, 600, {-6, 0, 0.5f}).x + 100.0f, 0.05f);
}

TEST_F(PlayfieldCamera, TargetMovesTheAim) {
  target_.Position = {2.0f, 0.0f, 0.0f};
  const glm::vec2 target = ToPixels(camera_, 600, 600, {2, 0, 0});
  EXPECT_NEAR(target.x, 300.0f, 1e-3);
  EXPECT_NEAR(target.y, 300.0f, 1e-3);
}

TEST(ViewProjection, WithoutTargetTheCameraLooksAlongItsDirection) {
  Camera camera("camera");
  camera.Position = {0.0f, 0.0f, 11.0f};
  camera.SetOrientation({0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f});
  const glm::vec2 centre = ToPixels(camera, 169, 169, {0, 0, 0});
  EXPECT_NEAR(centre.x, 84.5f, 1e-3);
  EXPECT_NEAR(centre.y, 84.5f, 1e-3);
  // Preview cube centres at +-1.5 fill about four fifths of the view with the cubes' edges.
  const glm::vec2 corner = ToPixels(camera, 169, 169, {1.95f, 1.95f, 0.0f});
  EXPECT_NEAR((corner.x - 84.5f) / 84.5f, 1.95 / 2.46, 0.01);
  EXPECT_LT(corner.y, 84.5f);
}

TEST(ViewProjection, UpAlongTheLineOfSightStillGivesAnAim) {
  Camera camera("camera");
  camera.Position = {0.0f, 0.0f, 13.0f};
  camera.SetOrientation({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f});
  const glm::mat4 view = ViewMatrix(camera);
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row)
      EXPECT_FALSE(std::isnan(view[column][row]));
  }
}

}  // namespace
}  // namespace quadrop
