// The lit colour of block faces, checked against the lighting equation worked out here on the CPU,
// and the well's orientation when it is turned over.
#include <gtest/gtest.h>

#include <array>

#include <glm/glm.hpp>

#include "render_fixture.h"

namespace quadrop::testing {
namespace {

// The playfield camera at (0, 0, 13) looking down -Z: pixels per world unit at distance 1.
// near = 50 * 2 * 96 / (25.4 * 600); half-extent at near = 600 / (2 * 600 * 0.95).
constexpr float kNear = 50.0f * 2.0f * 96.0f / (25.4f * 600.0f);
constexpr float kHalfExtent = 600.0f / (2.0f * 600.0f * 0.95f);
constexpr float kPixelsAtUnitDistance = 300.0f * kNear / kHalfExtent;

glm::vec2 ScreenOf(const glm::vec3& world) {
  const float distance = 13.0f - world.z;
  return {300.0f + world.x * kPixelsAtUnitDistance / distance,
          300.0f - world.y * kPixelsAtUnitDistance / distance};
}

// Emission + 0.2 x ambient + max(0, N.L) x diffuse for the white light at (0, 0, 5), clamped.
glm::vec3 LitAt(const Material& m, const glm::vec3& point, const glm::vec3& normal) {
  const glm::vec3 to_light = glm::normalize(glm::vec3(0.0f, 0.0f, 5.0f) - point);
  const float n_dot_l = std::max(0.0f, glm::dot(normal, to_light));
  const glm::vec3 c =
      glm::vec3(m.Emission) + 0.2f * glm::vec3(m.Ambient) + n_dot_l * glm::vec3(m.Diffuse);
  return glm::clamp(c, 0.0f, 1.0f);
}

// The colour at the centre of a block's camera-facing face: lit at the four corners and
// interpolated, as the face is shaded smoothly between its vertices.
struct FaceSample {
  glm::vec2 pixel;
  Rgb expected;
};

FaceSample FrontFaceCentre(const Cube& cube, float face_z) {
  const glm::mat4 world = cube.WorldMatrix();
  const glm::vec3 normal = glm::normalize(glm::vec3(world * glm::vec4(0, 0, face_z, 0)));
  const float hx = cube.CubeWidth / 2.0f;
  const float hy = cube.CubeHeight / 2.0f;
  const float z = face_z * cube.CubeDepth / 2.0f;
  glm::vec3 sum(0.0f);
  for (const glm::vec2 corner :
       {glm::vec2(-hx, -hy), glm::vec2(hx, -hy), glm::vec2(hx, hy), glm::vec2(-hx, hy)}) {
    sum += LitAt(cube.Material, glm::vec3(world * glm::vec4(corner, z, 1.0f)), normal);
  }
  const glm::vec3 colour = sum / 4.0f;
  return {ScreenOf(glm::vec3(world * glm::vec4(0.0f, 0.0f, z, 1.0f))),
          ToRgb(colour.r, colour.g, colour.b)};
}

struct LitCase {
  const char* name;
  int column;
  int row;
  int code;  // as PaintCell paints it: 0 grey, 1..7 piece types, -1 the falling piece
};

constexpr LitCase kLitCases[] = {
    {"grey block near the centre", 6, 9, 0},       {"red block at the top left", 1, 1, 1},
    {"blue block at the bottom right", 10, 18, 5}, {"yellow falling block, saturating", 3, 4, -1},
    {"cyan block off to the side", 9, 5, 2},
};

class Lighting : public RenderFixture {
 protected:
  // Paints the sample blocks, draws, and compares each front face's centre with the lighting
  // equation worked out on the CPU.
  void ExpectFrontFacesLitAsComputed() {
    for (const LitCase& c : kLitCases)
      form().PaintCell(c.column, c.row, c.code, false);
    const RgbaImage image = Draw();
    for (const LitCase& c : kLitCases) {
      SCOPED_TRACE(c.name);
      const FaceSample face = FrontFaceCentre(*form().BoardCubes[c.column][c.row], 1.0f);
      EXPECT_TRUE(
          Near(PixelAt(image, static_cast<int>(face.pixel.x), static_cast<int>(face.pixel.y)),
               face.expected, 2));
    }
  }
};

TEST_F(Lighting, UprightBlocksMatchTheLightingEquation) {
  StartEmptyWell();
  ExpectFrontFacesLitAsComputed();
}

TEST_F(Lighting, TiltedWellIsLitFromTheLightsWorldPosition) {
  StartEmptyWell();
  // Top towards the viewer, pushed back as the wobble does it, and turned in the screen plane.
  form().GLDummyCube1.SetPitchAngle(-40.0f);
  form().AdjustBoardDepth();
  form().GLDummyCube2.SetRollAngle(30.0f);
  ExpectFrontFacesLitAsComputed();
}

// A well turned over shows the blocks' back faces, which then face the camera and the light.
TEST_F(Lighting, UpsideDownWellShowsBackFacesLit) {
  StartEmptyWell();
  form().GLDummyCube1.SetPitchAngle(180.0f);
  form().AdjustBoardDepth();
  form().PaintCell(4, 7, 3, false);
  const RgbaImage image = Draw();
  const FaceSample face = FrontFaceCentre(*form().BoardCubes[4][7], -1.0f);
  EXPECT_TRUE(Near(PixelAt(image, static_cast<int>(face.pixel.x), static_cast<int>(face.pixel.y)),
                   face.expected, 2));
}

struct TurnCase {
  const char* name;
  float pitch;
  float roll;
  bool row1_at_bottom;
  bool column1_on_left;
};

constexpr TurnCase kTurnCases[] = {
    {"upright", 0.0f, 0.0f, false, true},
    {"pitched over", 180.0f, 0.0f, true, true},
    {"rolled over", 0.0f, 180.0f, true, false},
    {"pitched and rolled over", 180.0f, 180.0f, false, false},
};

// The red block against the black of the empty well.
bool IsRed(const Rgb& c) {
  return c.r > 200 && c.r > c.g + 40 && c.r > c.b + 40;
}

TEST_F(Lighting, TurnedOverWellShowsRowOneAndColumnOneWhereTheyGo) {
  StartEmptyWell();
  form().PaintCell(1, 1, 1, false);  // red, at the top left of an upright well
  for (const TurnCase& c : kTurnCases) {
    SCOPED_TRACE(c.name);
    form().GLDummyCube1.SetPitchAngle(c.pitch);
    form().GLDummyCube2.SetRollAngle(c.roll);
    form().AdjustBoardDepth();
    const RgbaImage image = Draw();
    // Block centres at x +-4.5, y +-8.5, 12.8 from the camera.
    const glm::vec2 expected =
        ScreenOf({c.column1_on_left ? -4.5f : 4.5f, c.row1_at_bottom ? -8.5f : 8.5f, 0.2f});
    for (const float x : {-4.5f, 4.5f}) {
      for (const float y : {-8.5f, 8.5f}) {
        const glm::vec2 corner = ScreenOf({x, y, 0.2f});
        const bool here = corner == expected;
        EXPECT_EQ(IsRed(PixelAt(image, static_cast<int>(corner.x), static_cast<int>(corner.y))),
                  here)
            << "block corner at " << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace quadrop::testing
