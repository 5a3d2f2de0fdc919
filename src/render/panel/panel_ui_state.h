#pragma once

#include "core/controls.h"

namespace quadrop {

// What the window shows of the mouse and the keyboard focus, beyond what the game itself holds.

struct PanelUiState {
  const Button* Focused = nullptr;  // drawn with the focus rectangle
  const Button* Pushed = nullptr;   // drawn pushed in (mouse held on it, or Space held)

  bool operator==(const PanelUiState&) const = default;
};

enum class QuestionButton { None, Yes, No, Close };

struct QuestionUiState {
  QuestionButton Focused = QuestionButton::Yes;
  QuestionButton Pushed = QuestionButton::None;

  bool operator==(const QuestionUiState&) const = default;
};

}  // namespace quadrop
