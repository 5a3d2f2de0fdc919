// What the presenter draws between two ticks, when the scenes stand still: only a change of the
// panel or of the close question, and that without waiting for a scene to change.
#include "shell/frame_presenter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "recording_surface.h"
#include "render/gl/client_composer.h"
#include "render/panel/question_box.h"
#include "shell/window_input.h"
#include "sim/sim_platform.h"

namespace quadrop {
namespace {

using std::chrono::milliseconds;
using testing::RecordingSurface;

class FramePresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      surface_ = std::make_unique<RecordingSurface>();
    } catch (const std::exception& error) {
      GTEST_SKIP() << error.what();
    }
    surface_->MakeCurrent();
    renderer_ = std::make_unique<SceneRenderer>();
    composer_ = std::make_unique<ClientComposer>(*renderer_, kClientWidth, kClientHeight);
    // The intro is over and the program's time stands still: no tick comes in this test.
    AdvanceVirtualTime(program_, machine_.Clock, milliseconds(7000));
    presenter_ = std::make_unique<FramePresenter>(*surface_, program_, input_, *composer_, clock_,
                                                  milliseconds(16), nullptr);
  }

  // Something happened; a refresh later the presenter looks. True when it presented a frame.
  bool Look() {
    const size_t before = surface_->presents.size();
    presenter_->SomethingHappened();
    clock_.Set(clock_.Now() + milliseconds(100));
    presenter_->PresentIfDue();
    return surface_->presents.size() > before;
  }

  SimMachine machine_;
  Platform platform_ = machine_.AsPlatform();
  Program program_{platform_};
  QuestionBoxLayout layout_ = LayOutQuestionBox(kCloseQuestion);
  WindowInput input_{program_, layout_};
  VirtualClock clock_;
  std::unique_ptr<RecordingSurface> surface_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<ClientComposer> composer_;
  std::unique_ptr<FramePresenter> presenter_;
};

TEST_F(FramePresenterTest, APictureThatChangedIsPresentedThoughNoSceneDid) {
  ASSERT_TRUE(Look()) << "the first frame";
  EXPECT_TRUE(surface_->presents.back().whole);
  Look();  // finds the scenes unchanged
  ASSERT_FALSE(Look()) << "nothing changed";
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"the focus moves to a button",
       [&] {
         input_.KeyDown(WindowKey::Tab, false, false);
         input_.KeyUp(WindowKey::Tab);
       }},
      {"the close question opens", [&] { program_.RequestClose(); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    ASSERT_TRUE(Look());
    EXPECT_FALSE(surface_->presents.back().whole);
    EXPECT_FALSE(Look()) << "presented once";
  }
}

}  // namespace
}  // namespace quadrop
