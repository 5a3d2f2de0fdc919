/*
 * Turns raw mouse and key events into program actions. A press is resolved to a Target, by
 * position in TargetAt or by focus and letter in KeyDown, and Activate passes it to Click or
 * Answer, which tell the listener only when the program took it. Mouse presses wait in captured_
 * and Space presses in space_held_, so that the matching release decides whether anything is
 * clicked; ReleaseAll drops both. The same fields feed PanelLook and QuestionLook, which say what
 * is drawn pushed or focused.
 */
#include "shell/window_input.h"

#include <array>

#include "render/panel/accelerator.h"
#include "render/panel/panel_painter.h"

namespace quadrop {

WindowInput::WindowInput(Program& program, const QuestionBoxLayout& question)
    : program_(program), question_(question) {}

// An open question covers the panel: each case of the switch returns, so no panel button or link
// is found beneath or beside the box. Otherwise visible buttons are tried before the link. Once
// the program has ended there are no targets, so a mouse press captures nothing.
WindowInput::Target WindowInput::TargetAt(int x, int y) const {
  if (program_.Ended()) return Target::None;
  const TForm1& form = program_.Form1;
  if (QuestionOpen()) {
    switch (question_.ButtonAt(x, y)) {
      case QuestionButton::Yes:
        return Target::Yes;
      case QuestionButton::No:
        return Target::No;
      case QuestionButton::Close:
        return Target::Close;
      case QuestionButton::None:
        return Target::None;
    }
  }
  for (const Button* button : form.FocusOrder()) {
    if (button->Visible && button->Contains(x, y)) return TargetOf(button);
  }
  const Label& link = form.WebLink();
  if (link.Visible && LabelBounds(link).Contains(x, y)) return Target::Link;
  return Target::None;
}

void WindowInput::Activate(Target target) {
  switch (target) {
    case Target::Start:
      Click(Clickable::Start);
      break;
    case Target::Pause:
      Click(Clickable::Pause);
      break;
    case Target::Link:
      Click(Clickable::Link);
      break;
    case Target::Yes:
      Answer(QuestionAnswer::Yes);
      break;
    case Target::No:
      Answer(QuestionAnswer::No);
      break;
    case Target::Close:
      Answer(QuestionAnswer::Dismissed);
      break;
    case Target::None:
      break;
  }
}

// The listener is called after the program has acted, so it sees the new state, and a refused
// click is not reported.
void WindowInput::Click(Clickable target) {
  if (program_.Click(target) && listener_ != nullptr) listener_->Clicked(target);
}

void WindowInput::Answer(QuestionAnswer answer) {
  if (program_.AnswerQuestion(answer) && listener_ != nullptr) listener_->Answered(answer);
}

// Both presses end without activating their targets. The focus and the last pointer position stay,
// so Tab and PointerOverLink carry on from where they were.
void WindowInput::ReleaseAll() {
  captured_ = Target::None;
  pointer_inside_ = false;
  space_held_ = Target::None;
}

void WindowInput::MouseDown(int x, int y) {
  pointer_x_ = x;
  pointer_y_ = y;
  // A second press while one is held does not replace the captured target.
  if (captured_ != Target::None) return;
  captured_ = TargetAt(x, y);
  pointer_inside_ = captured_ != Target::None;
  // A button takes the keyboard focus when it is pressed.
  if (captured_ == Target::Start) panel_focus_ = PanelButton::Start;
  // The link and the question's close button are captured too, but take no focus.
  if (captured_ == Target::Pause) panel_focus_ = PanelButton::Pause;
  if (captured_ == Target::Yes) question_focus_ = QuestionButton::Yes;
  if (captured_ == Target::No) question_focus_ = QuestionButton::No;
}

void WindowInput::MouseMove(int x, int y) {
  pointer_x_ = x;
  pointer_y_ = y;
  // Dragging off the target lifts it and dragging back pushes it again; the capture itself stays.
  if (captured_ != Target::None) pointer_inside_ = TargetAt(x, y) == captured_;
}

// The capture is cleared before Activate runs, because the click may change what the window shows
// and must not find a press still held. A press on Start released over Pause leaves `inside` false
// and clicks nothing.
void WindowInput::MouseUp(int x, int y) {
  MouseMove(x, y);
  const Target target = captured_;
  const bool inside = target != Target::None && TargetAt(x, y) == target;
  captured_ = Target::None;
  pointer_inside_ = false;
  if (inside) Activate(target);
}

// The capture survives, so a pointer that comes back with the button still down can finish its
// click. The position (-1, -1) stops PointerOverLink from answering for the old place.
void WindowInput::MouseLeft() {
  pointer_x_ = -1;
  pointer_y_ = -1;
  pointer_inside_ = false;
}

// Gathers the visible buttons in the form's focus order, finds the focused one and steps from it
// with wrap-around. With no visible button the focus is cleared.
void WindowInput::MoveFocus(bool backwards) {
  std::array<PanelButton, 2> order{};
  int count = 0;
  for (const Button* button : program_.Form1.FocusOrder()) {
    if (button->Visible && count < static_cast<int>(order.size()))
      order[count++] = PanelButtonOf(TargetOf(button));
  }
  if (count == 0) {
    panel_focus_ = PanelButton::None;
    return;
  }
  int current = -1;
  for (int k = 0; k < count; ++k) {
    if (order[k] == panel_focus_) current = k;
  }
  int next = 0;
  // The focus is on nothing or on a hidden button: Tab enters at the first button, Shift+Tab at
  // the last.
  if (current < 0) {
    next = backwards ? count - 1 : 0;
  } else {
    // Stepping back adds count - 1 instead of subtracting 1, so the dividend is never negative:
    // with two buttons, going back from 0 gives (0 + 1) % 2 = 1.
    next = (current + (backwards ? count - 1 : 1)) % count;
  }
  panel_focus_ = order[next];
}

void WindowInput::KeyDown(WindowKey key, bool shift, bool alt, char letter) {
  if (program_.Ended()) return;
  if (QuestionOpen()) {
    switch (key) {
      case WindowKey::Enter:
        Activate(question_focus_ == QuestionButton::No ? Target::No : Target::Yes);
        break;
      case WindowKey::Escape:
        Activate(Target::No);
        break;
      case WindowKey::Tab:
      case WindowKey::Left:
      case WindowKey::Right:
      case WindowKey::Up:
      case WindowKey::Down:
        // With two buttons, Tab and the arrows all come to the same toggle.
        question_focus_ =
            question_focus_ == QuestionButton::No ? QuestionButton::Yes : QuestionButton::No;
        break;
      case WindowKey::Space:
        // Space only arms the button here; KeyUp clicks it if the focus is still there.
        space_held_ = question_focus_ == QuestionButton::No ? Target::No : Target::Yes;
        break;
      case WindowKey::Letter:
        // A message box's buttons answer to their letters with or without Alt.
        if (letter == ParseAccelerator(kYesCaption).Key) Activate(Target::Yes);
        if (letter == ParseAccelerator(kNoCaption).Key) Activate(Target::No);
        break;
      default:
        break;
    }
    // An answer that closed the question also drops what was held, so a later release cannot click
    // a button of the closed box.
    if (!QuestionOpen()) ReleaseAll();
    return;
  }
  switch (key) {
    case WindowKey::Tab:
      MoveFocus(shift);
      break;
    case WindowKey::Space:
      // A button hidden since it took the focus is not armed.
      if (const Button* focused = ButtonOf(panel_focus_); focused != nullptr && focused->Visible)
        space_held_ = TargetOf(focused);
      break;
    case WindowKey::Enter:
      // Enter clicks the focused button at once, as a focused desktop button is clicked.
      if (const Button* focused = ButtonOf(panel_focus_); focused != nullptr && focused->Visible)
        Activate(TargetOf(focused));
      break;
    case WindowKey::Letter:
      // Panel letters need Alt, unlike the question's. The search ends at the first visible match,
      // so one key press clicks at most one button.
      if (!alt || letter == 0) break;
      for (const Button* button : program_.Form1.FocusOrder()) {
        if (button->Visible && letter == ParseAccelerator(button->Caption).Key) {
          Activate(TargetOf(button));
          break;
        }
      }
      break;
    default:
      break;
  }
}

void WindowInput::KeyUp(WindowKey key) {
  if (key != WindowKey::Space || space_held_ == Target::None) return;
  const Target target = space_held_;
  // Cleared before the click, so that whatever it sets off finds no key held.
  space_held_ = Target::None;
  // The focus may have moved to the other button meanwhile: Space then clicks nothing.
  const bool still_focused = (target == Target::Start && panel_focus_ == PanelButton::Start) ||
                             (target == Target::Pause && panel_focus_ == PanelButton::Pause) ||
                             (target == Target::Yes && question_focus_ == QuestionButton::Yes) ||
                             (target == Target::No && question_focus_ == QuestionButton::No);
  if (still_focused) Activate(target);
}

// On an open question the close button dismisses it. Otherwise the focus goes to Yes before the
// request, so a new question starts there whichever button the last one left focused. Held presses
// are dropped in both cases, so a button pressed before the question came up cannot click
// afterwards.
void WindowInput::CloseRequested() {
  if (program_.Ended()) return;
  if (QuestionOpen()) {
    Activate(Target::Close);
  } else {
    question_focus_ = QuestionButton::Yes;
    program_.RequestClose();
    if (listener_ != nullptr) listener_->CloseRequested();
  }
  ReleaseAll();
}

void WindowInput::FocusLost() {
  ReleaseAll();
}

void WindowInput::ClickPanelButton(PanelButton button) {
  if (button == PanelButton::Start) Activate(Target::Start);
  if (button == PanelButton::Pause) Activate(Target::Pause);
}

bool WindowInput::PointerOverLink() const {
  // Worked out from the last known position, so the answer follows a link that appears or hides
  // under a still pointer.
  return !QuestionOpen() && TargetAt(pointer_x_, pointer_y_) == Target::Link;
}

PanelUiState WindowInput::PanelLook(bool window_active) const {
  PanelUiState look;
  if (QuestionOpen()) return look;
  if (window_active) look.Focused = ButtonOf(panel_focus_);
  // A mouse press over its target wins; when the pointer is dragged off, a held Space, if there is
  // one, shows instead.
  const Target held = pointer_inside_ ? captured_ : space_held_;
  if (held == Target::Start) look.Pushed = ButtonOf(PanelButton::Start);
  if (held == Target::Pause) look.Pushed = ButtonOf(PanelButton::Pause);
  return look;
}

const Button* WindowInput::ButtonOf(PanelButton button) const {
  if (button == PanelButton::Start) return program_.Form1.ButtonOf(Clickable::Start);
  if (button == PanelButton::Pause) return program_.Form1.ButtonOf(Clickable::Pause);
  return nullptr;
}

// Compares addresses, so only the form's own two buttons are recognised; another pointer gives
// None.
WindowInput::Target WindowInput::TargetOf(const Button* button) const {
  if (button == program_.Form1.ButtonOf(Clickable::Start)) return Target::Start;
  if (button == program_.Form1.ButtonOf(Clickable::Pause)) return Target::Pause;
  return Target::None;
}

PanelButton WindowInput::PanelButtonOf(Target target) {
  if (target == Target::Start) return PanelButton::Start;
  if (target == Target::Pause) return PanelButton::Pause;
  return PanelButton::None;
}

QuestionUiState WindowInput::QuestionLook() const {
  QuestionUiState look;
  look.Focused = question_focus_;
  const Target held = pointer_inside_ ? captured_ : space_held_;
  if (held == Target::Yes) look.Pushed = QuestionButton::Yes;
  if (held == Target::No) look.Pushed = QuestionButton::No;
  if (held == Target::Close) look.Pushed = QuestionButton::Close;
  return look;
}

}  // namespace quadrop
