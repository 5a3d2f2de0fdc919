#pragma once

#include "core/controls.h"
#include "core/pixel_rect.h"
#include "core/rgba_image.h"
#include "render/panel/font_library.h"
#include "render/panel/panel_ui_state.h"

namespace quadrop {

// Where the parts of the close question's box lie, in client-area pixels. The box is centred
// on the window and sized to its text.
struct QuestionBoxLayout {
  PixelRect Box;
  PixelRect TitleBar;
  PixelRect CloseButton;
  PixelRect Icon;
  PixelRect Text;
  PixelRect Yes;
  PixelRect No;

  // The button under a point, or None.
  QuestionButton ButtonAt(int x, int y) const;
};

QuestionBoxLayout LayOutQuestionBox(const YesNoQuestion& question, FontLibrary& fonts);
QuestionBoxLayout LayOutQuestionBox(const YesNoQuestion& question);

// The box as an image of the client area, transparent around it, to be drawn over the window.
RgbaImage PaintQuestion(const YesNoQuestion& question, const QuestionUiState& ui,
                        FontLibrary& fonts);
RgbaImage PaintQuestion(const YesNoQuestion& question, const QuestionUiState& ui);

// Opens the fonts of the box, and with them the machine's fonts: a machine without any is
// found out at start-up. Throws std::runtime_error then.
void LoadQuestionFonts(const YesNoQuestion& question);

inline constexpr std::string_view kYesCaption = "&Yes";
inline constexpr std::string_view kNoCaption = "&No";

}  // namespace quadrop
