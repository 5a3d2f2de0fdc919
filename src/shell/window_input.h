#pragma once

#include "game/program.h"
#include "render/panel/panel_ui_state.h"
#include "render/panel/question_box.h"
#include "shell/window_keys.h"

namespace quadrop {

// Told what the window's input did to the program, right after it was done: a click that acted,
// a close request, an answer to the open question.
class InputActionListener {
 public:
  virtual void Clicked(Clickable target) = 0;
  virtual void CloseRequested() = 0;
  virtual void Answered(QuestionAnswer answer) = 0;

 protected:
  ~InputActionListener() = default;
};

// Turns the mouse and the keyboard of the game window into clicks, close requests and answers,
// the way desktop buttons behave: a click is a press and a release on the same button; Tab
// moves the focus, Space presses the focused button, Alt and the underlined letter press its
// button. While the close question is open, only the question's box takes input.
class WindowInput {
 public:
  WindowInput(Program& program, const QuestionBoxLayout& question);
  void SetActionListener(InputActionListener* listener) { listener_ = listener; }

  void MouseDown(int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(int x, int y);
  void MouseLeft();
  // `letter` is the key's upper-case ASCII letter or digit for WindowKey::Letter.
  void KeyDown(WindowKey key, bool shift, bool alt, char letter = 0);
  void KeyUp(WindowKey key);
  // The window's close button (or the desktop's close key).
  void CloseRequested();
  // The window lost the keyboard focus: whatever is held is let go without a click.
  void FocusLost();
  // A button of the panel clicked by other means than the mouse or the keyboard (a game pad).
  void ClickPanelButton(PanelButton button);
  // Answers the open question by other means than its box (a script, the page's own box).
  void Answer(QuestionAnswer answer);

  bool PointerOverLink() const;
  // How to draw the panel's buttons; the focus rectangle shows only in the active window.
  PanelUiState PanelLook(bool window_active) const;
  QuestionUiState QuestionLook() const;

 private:
  enum class Target { None, Start, Pause, Link, Yes, No, Close };

  Target TargetAt(int x, int y) const;
  const Button* ButtonOf(PanelButton button) const;
  Target TargetOf(const Button* button) const;
  static PanelButton PanelButtonOf(Target target);
  void Activate(Target target);
  void ReleaseAll();
  bool QuestionOpen() const { return program_.Form1.QuestionOpen(); }
  void MoveFocus(bool backwards);

  void Click(Clickable target);

  Program& program_;
  QuestionBoxLayout question_;
  InputActionListener* listener_ = nullptr;
  Target captured_ = Target::None;  // the mouse went down on it and is still down
  bool pointer_inside_ = false;     // the pointer is over the captured target
  Target space_held_ = Target::None;
  int pointer_x_ = -1;
  int pointer_y_ = -1;
  PanelButton panel_focus_ = PanelButton::None;
  QuestionButton question_focus_ = QuestionButton::Yes;
};

}  // namespace quadrop
