// The game window draws only the parts of its client area that changed since its last frame.
// Whatever a frame leaves out must look exactly as a drawing from scratch would: these tests play
// a game, bring the composed client area up to date after each step and compare it, pixel for
// pixel, with the whole client area drawn anew.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "render/gl/client_composer.h"
#include "render/panel/panel_painter.h"
#include "render/panel/question_box.h"
#include "render_fixture.h"

namespace quadrop::testing {
namespace {

// A second client area for the drawings from scratch, so that the composer's pictures and the
// reference's never mix.
OffscreenClientArea& Reference() {
  static OffscreenClientArea area(kClientWidth, kClientHeight);
  return area;
}

// Empty when both images are the same; otherwise how many pixels differ and the first of them.
std::string Difference(const RgbaImage& actual, const RgbaImage& expected) {
  if (actual.Width != expected.Width || actual.Height != expected.Height) return "other size";
  int count = 0;
  std::ostringstream first;
  for (int y = 0; y < actual.Height; ++y) {
    for (int x = 0; x < actual.Width; ++x) {
      if (PixelAt(actual, x, y) == PixelAt(expected, x, y)) continue;
      if (count++ == 0) {
        first << " first at (" << x << ", " << y << "): " << PixelAt(actual, x, y) << " instead of "
              << PixelAt(expected, x, y);
      }
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels differ," + first.str();
}

class IncrementalFrames : public RenderFixture {
 protected:
  IncrementalFrames() {
    Offscreen().Context().MakeCurrent();
    composer_ = std::make_unique<ClientComposer>(Offscreen().Renderer(), 800, 600);
  }

  // One frame of the game window: the pictures as the window paints them, then what changed.
  // Returns the region the frame drew.
  PixelRegion Frame() {
    panel_.reset();
    if (AnyControlVisible(form())) panel_ = PaintClientControls(form(), PanelUiState{});
    question_.reset();
    if (form().QuestionOpen()) question_ = PaintQuestion(kCloseQuestion, QuestionUiState{});
    Offscreen().Context().MakeCurrent();
    composer_->SetClientImage(ClientLayer::Under, panel_ ? &*panel_ : nullptr);
    composer_->SetClientImage(ClientLayer::Over, question_ ? &*question_ : nullptr);
    ClientComposer::Plan plan = composer_->PlanFrame(form());
    PixelRegion drawn = plan.Region;
    composer_->Draw(std::move(plan));
    return drawn;
  }

  RgbaImage Composed() {
    Offscreen().Context().MakeCurrent();
    RgbaImage image;
    composer_->Framebuffer().ReadPixels(image);
    return image;
  }

  RgbaImage Whole() {
    return Reference().Draw(form(), panel_ ? &*panel_ : nullptr, question_ ? &*question_ : nullptr);
  }

  std::unique_ptr<ClientComposer> composer_;
  std::optional<RgbaImage> panel_;
  std::optional<RgbaImage> question_;
};

TEST_F(IncrementalFrames, EveryFrameOfAGameLooksAsIfDrawnWhole) {
  struct Step {
    const char* name;
    std::function<void()> act;
  };
  auto fill_row = [this](int row, const char* cells) {
    for (int c = 0; c < kWellColumns; ++c)
      program().Game.Board[c + 2][row] = cells[c] == '.' ? 0 : cells[c] - '0';
  };
  const Step steps[] = {
      {"the intro's first frame", [] {}},
      {"the author credit fading in", [this] { Wait(700); }},
      {"one tick later", [this] { Wait(10); }},
      {"the cross-fade to the library credit", [this] { Wait(1800); }},
      {"the title fading in", [this] { Wait(1900); }},
      {"the side panel revealed", [this] { Wait(1350); }},
      {"the black fading off", [this] { Wait(100); }},
      {"the intro over", [this] { Wait(300); }},
      {"the preview spun", [this] { Wait(10); }},
      {"START", [this] { ASSERT_TRUE(program().Click(Clickable::Start)); }},
      {"the first piece falling", [this] { Wait(1500); }},
      {"the piece shifted", [this] { form().HandleKey(VK_LEFT); }},
      {"the piece turned", [this] { form().HandleKey(VK_UP); }},
      {"the piece dropped a row", [this] { form().HandleKey(VK_DOWN); }},
      {"the well starting to wobble", [this] { Wait(1100); }},
      {"the wobble going on", [this] { Wait(30); }},
      {"the wobble further on", [this] { Wait(70); }},
      {"paused", [this] { ASSERT_TRUE(program().Click(Clickable::Pause)); }},
      {"resumed", [this] { ASSERT_TRUE(program().Click(Clickable::Pause)); }},
      {"a full row under the piece",
       [&] {
         fill_row(18, "1111111111");
         fill_row(17, "2222.22222");
         form().RedrawBoard(true);
       }},
      {"the piece landing and the row flashing", [this] { Wait(3000); }},
      {"the row fading", [this] { Wait(120); }},
      {"the counters changed", [this] { Wait(600); }},
      {"the close question", [this] { program().RequestClose(); }},
      {"the question answered",
       [this] { ASSERT_TRUE(program().AnswerQuestion(QuestionAnswer::No)); }},
      {"the playfield fading out", [this] { Wait(400); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    Frame();
    EXPECT_EQ(Difference(Composed(), Whole()), "");
  }
}

TEST_F(IncrementalFrames, AtRestOnlyTheSpinningPreviewIsDrawnAgain) {
  EndIntro();
  Frame();
  EXPECT_TRUE(Frame().Empty()) << "nothing changed, nothing to draw";
  Wait(10);
  const PixelRegion drawn = Frame();
  ASSERT_FALSE(drawn.Empty());
  const PixelRect preview{form().GLSceneViewer2.Left, form().GLSceneViewer2.Top,
                          form().GLSceneViewer2.Width, form().GLSceneViewer2.Height};
  for (const PixelRect& r : drawn.Rects())
    EXPECT_TRUE(Encloses(preview, r)) << r.X << ", " << r.Y << " " << r.Width << " x " << r.Height;
}

TEST_F(IncrementalFrames, AMovingPieceIsDrawnAgainOnlyAroundIt) {
  StartEmptyWell();
  Wait(3000);
  Frame();
  form().HandleKey(VK_RIGHT);
  const PixelRegion drawn = Frame();
  ASSERT_FALSE(drawn.Empty());
  EXPECT_LT(drawn.Pixels(), 600 * 600 / 10) << "a piece is four cells of the well";
  for (const PixelRect& r : drawn.Rects())
    EXPECT_LE(r.Right(), 600) << "the side panel stays as it was";
}

}  // namespace
}  // namespace quadrop::testing
