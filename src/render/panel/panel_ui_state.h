#pragma once

namespace quadrop {

// What the window shows of the mouse and the keyboard focus, beyond what the game itself holds.

enum class PanelButton { None, Start, Pause };

struct PanelUiState {
  PanelButton Focused = PanelButton::None;  // drawn with the focus rectangle
  PanelButton Pushed = PanelButton::None;   // drawn pushed in (mouse held on it, or Space held)

  bool operator==(const PanelUiState&) const = default;
};

enum class QuestionButton { None, Yes, No, Close };

struct QuestionUiState {
  QuestionButton Focused = QuestionButton::Yes;
  QuestionButton Pushed = QuestionButton::None;

  bool operator==(const QuestionUiState&) const = default;
};

}  // namespace quadrop
