// The two scenes as the window creates them, the block grids and the well's depth.
#include <cmath>
#include <string>

#include "game/form1.h"
#include "game/pictures.h"

namespace quadrop {
namespace {

void Size(Cube& cube, float width, float height, float depth) {
  cube.CubeWidth = width;
  cube.CubeHeight = height;
  cube.CubeDepth = depth;
}

void SetUpSprite(HudSprite& sprite, glm::vec3 position, float width, float height, Picture picture,
                 BlendingMode blending, bool visible) {
  sprite.Position = position;
  sprite.Width = width;
  sprite.Height = height;
  sprite.Material.Texture = picture;
  sprite.Material.BlendingMode = blending;
  sprite.Visible = visible;
}

// Blocks sit one unit apart, so a width of 0.9 leaves a gap of 0.1 between neighbours.
constexpr float kBlockSize = 0.9f;
constexpr float kBlockDepth = 0.4f;

}  // namespace

void TForm1::SetUpScenes() {
  // The playfield: the camera's target doubles as the empty-cell template.
  GLCube5.Material.BlendingMode = BlendingMode::bmTransparency;
  GLCube5.Visible = false;
  GLLightSource1.Position = {0.0f, 0.0f, 5.0f};

  // The frame: 12 x 20 outside, a 10 x 18 opening, 1 deep.
  GLCube1.Position = {0.0f, 9.5f, 0.0f};
  // The top bar spans y from 9 to 10 and the bottom bar -10 to -9, both between x = -5 and 5. The
  // side bars, centred at x = -5.5 and 5.5, are 20 high and so close the corners.
  Size(GLCube1, 10.0f, 1.0f, 1.0f);
  GLCube1.Material.BlendingMode = BlendingMode::bmAdditive;
  GLCube2.Position = {0.0f, -9.5f, 0.0f};
  Size(GLCube2, 10.0f, 1.0f, 1.0f);
  GLCube2.Material.Emission = {0.0f, 0.0f, 0.0f, 0.5f};
  GLCube2.Material.BlendingMode = BlendingMode::bmTransparency;
  GLCube3.Position = {-5.5f, 0.0f, 0.0f};
  Size(GLCube3, 1.0f, 20.0f, 1.0f);
  GLCube4.Position = {5.5f, 0.0f, 0.0f};
  Size(GLCube4, 1.0f, 20.0f, 1.0f);

  const auto opaque = BlendingMode::bmOpaque;
  const auto transparent = BlendingMode::bmTransparency;
  SetUpSprite(GLHUDSprite1, {300, 300, 0}, 512, 96, kPauseBanner, opaque, false);
  SetUpSprite(GLHUDSprite2, {300, 300, 0}, 540, 96, kGameOverBanner, opaque, false);
  // The black overlay starts visible; the intro fades it off in frames 580 to 605 and hides it in
  // frame 607.
  SetUpSprite(GLHUDSprite3, {400, 300, 0}, 820, 620, kBlack, transparent, true);
  SetUpSprite(GLHUDSprite6, {400, 300, 1}, 512, 150, kTitleSplash, transparent, true);
  SetUpSprite(GLHUDSprite4, {400, 300, 0}, 570, 260, kAuthorCredit, transparent, true);
  SetUpSprite(GLHUDSprite5, {400, 300, 0}, 200, 82, kLibraryCredit, transparent, false);
  // Fades add to the stored alpha, so each splash has to start from 0 to come in gradually.
  for (HudSprite* splash : {&GLHUDSprite6, &GLHUDSprite4, &GLHUDSprite5}) {
    splash->Material.Diffuse.a = 0.0f;
  }

  GLCamera1.Position = {0.0f, 0.0f, 13.0f};
  GLCamera1.TargetObject = &GLCube5;
  GLCamera1.SceneScale = 0.95f;
  // The two vectors have unit length and meet at a right angle (0.5 - 0.5 = 0), so change them
  // together.
  GLCamera1.SetOrientation({0.0f, 0.7071068f, -0.7071068f}, {0.0f, 0.7071068f, 0.7071068f});

  // The preview.
  GLLightSource2.Position = {0.0f, 0.0f, 5.0f};
  GLCamera2.Position = {0.0f, 0.0f, 11.0f};
  GLCamera2.SetOrientation({0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f});
}

// Fills the pointer arrays that painting, flashing and the game-over fill dereference, so it must
// run before any of them. Indices start at 1, as on the board; slot 0 is not set here.
void TForm1::BuildBlockGrids() {
  for (int c = 1; c <= kWellColumns; ++c) {
    for (int r = 1; r <= kWellRows; ++r) {
      Cube& cube = GLScene1.CreateDetached<Cube>("BoardCubes[" + std::to_string(c) + "," +
                                                 std::to_string(r) + "]");
      BoardCubes[c][r] = &cube;
      cube.Position.x = static_cast<float>(c) - 5.5f;
      // Rows count downwards while y points up: row 1 is centred at y = 8.5 and row 18 at -8.5,
      // which fills the frame's opening.
      cube.Position.y = static_cast<float>(19 - r) - 9.5f;
      Size(cube, kBlockSize, kBlockSize, kBlockDepth);
      cube.Material = EmptyCellTemplate();
      // The wobble pitches GLDummyCube1, so the blocks hang from it to turn with the board.
      GLDummyCube1.AddChild(cube);
    }
  }
  for (int i = 1; i <= kMaskSize; ++i) {
    for (int j = 1; j <= kMaskSize; ++j) {
      Cube& cube = GLScene2.CreateDetached<Cube>("PreviewCubes[" + std::to_string(i) + "," +
                                                 std::to_string(j) + "]");
      PreviewCubes[i][j] = &cube;
      // Indices 1 to 4 give centres from -1.5 to 1.5, which puts the preview grid around its
      // parent's origin.
      cube.Position.x = static_cast<float>(i) - 2.5f;
      cube.Position.y = static_cast<float>(j) - 2.5f;
      Size(cube, kBlockSize, kBlockSize, kBlockDepth);
      cube.Material = EmptyCellTemplate();
      GLDummyCube3.AddChild(cube);
    }
  }
}

// Moves the board back as it pitches away from flat, by 0.1 for each degree. The depth is computed
// from the current pitch and not accumulated, so repeated calls change nothing, but every change
// of pitch needs a new call.
void TForm1::AdjustBoardDepth() {
  float a = std::fabs(GLDummyCube1.PitchAngle());
  // Past 90 degrees the angle folds back, since upside down is flat again: a pitch of -130 becomes
  // 130, then 50, and z = -5, while 180 gives 0.
  if (a > 90.0f) a = 90.0f - (a - 90.0f);
  GLDummyCube2.Position.z = static_cast<float>(0.0 - 0.1 * static_cast<double>(a));
}

}  // namespace quadrop
