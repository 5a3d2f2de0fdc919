// The simulator's `screenshot`: the client area as drawn, written as an 800 x 600 PNG.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "render/gl/png_file.h"
#include "render/panel/panel_painter.h"
#include "render_fixture.h"
#include "sim/screenshot.h"
#include "sim/script_runner.h"

namespace quadrop::testing {
namespace {

RgbaImage ReadPng(const std::string& path) {
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) return {};
  RgbaImage image(width, height);
  std::copy(pixels, pixels + image.Pixels.size(), image.Pixels.begin());
  stbi_image_free(pixels);
  return image;
}

// Screenshots go into the temporary folder, under names of this process's own.
std::string TempPng(const char* name) {
  return std::string("quadrop-") + name + "-" + std::to_string(::getpid()) + ".png";
}

std::string InTemp(const std::string& name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// Runs a simulator script that may take screenshots.
void RunWithScreenshots(const std::string& text) {
  std::istringstream script(text + "\n");
  std::ostringstream out;
  std::ostringstream err;
  ScriptOptions options;
  options.screenshot = MakeScreenshotWriter();
  options.output_folder = std::filesystem::temp_directory_path().string();
  ASSERT_EQ(RunScript(script, out, err, options), 0) << err.str();
}

using Screenshot = RenderFixture;

TEST_F(Screenshot, ScriptWritesTheClientAreaAsDrawn) {
  const std::string file = TempPng("screenshot");
  ASSERT_NO_FATAL_FAILURE(
      RunWithScreenshots("wait 6070\nclick start\nwait 1500\nscreenshot " + file));

  // The same game, drawn here, with the side panel as the window paints it.
  EndIntro();
  ASSERT_TRUE(program().Click(Clickable::Start));
  Wait(1500);
  const RgbaImage panel = PaintClientControls(form(), PanelUiState{});
  const RgbaImage expected = Offscreen().Draw(form(), &panel);

  const RgbaImage written = ReadPng(InTemp(file));
  std::filesystem::remove(InTemp(file));
  ASSERT_EQ(written.Width, 800);
  ASSERT_EQ(written.Height, 600);
  EXPECT_TRUE(written.Pixels == expected.Pixels);
  // Top row first: the frame's top edge is near the top of the file.
  EXPECT_FALSE(IsBlack(PixelAt(written, 300, 20)));
  EXPECT_EQ(written.At(5, 5)[3], 255);
  // The panel is in it: the navy band of the level box.
  EXPECT_EQ(PixelAt(written, 700, 330), (Rgb{4, 2, 132}));
}

TEST_F(Screenshot, OpenCloseQuestionIsDrawnOverTheWindow) {
  const std::string file = TempPng("question");
  ASSERT_NO_FATAL_FAILURE(RunWithScreenshots("wait 6070\nclose\nscreenshot " + file));
  const RgbaImage written = ReadPng(InTemp(file));
  std::filesystem::remove(InTemp(file));
  // The box lies over the middle of the well, which is black without it.
  EXPECT_FALSE(IsBlack(PixelAt(written, 400, 300)));
}

TEST(PngFile, EncodesThePictureOrRefusesAnEmptyOne) {
  RgbaImage image(4, 4);
  image.Pixels[0] = 200;
  const std::vector<unsigned char> bytes = EncodePng(image);
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                          &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 4);
  EXPECT_EQ(pixels[0], 200);
  stbi_image_free(pixels);
  EXPECT_THROW(EncodePng(RgbaImage()), std::runtime_error);
}

}  // namespace
}  // namespace quadrop::testing
