/*
 * Drives the window's mouse, key and close input by hand and checks what it does to the game, to
 * the look of the buttons and to the closing question. A Session builds a simulated machine, the
 * program on it and the input in front of the program, so a test sends events to the input and
 * reads the result from the program, the machine or the look the input reports. Time moves only
 * where a Session is built past the intro, so what a test sees after an event has happened without
 * waiting. While the question is open, events go to its box and not to the panel.
 */
#include "shell/window_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "render/panel/panel_painter.h"
#include "sim/sim_platform.h"

namespace quadrop {
namespace {

struct Point {
  int x, y;
};

// Whole-number division rounds half a pixel down: Left 10 and Width 75 give x = 10 + 37 = 47,
// still inside the control.
Point Centre(const Control& c) {
  return {c.Left + c.Width / 2, c.Top + c.Height / 2};
}
Point Centre(const PixelRect& r) {
  return {r.X + r.Width / 2, r.Y + r.Height / 2};
}

// A program on a virtual clock with the window's input in front of it.
struct Session {
  // The buttons take no input until the intro is over, so by default the clock is first run on by
  // 6070 ms. Tests of the intro itself pass false and stay at its start.
  explicit Session(bool after_intro = true) {
    if (after_intro) AdvanceVirtualTime(program, machine.Clock, std::chrono::milliseconds(6070));
  }

  Point Start() const { return Centre(*program.Form1.ButtonOf(Clickable::Start)); }
  Point Pause() const { return Centre(*program.Form1.ButtonOf(Clickable::Pause)); }
  // The link is a label and not a button, so its place comes from the bounds of its text label
  // instead of ButtonOf.
  Point Link() const { return Centre(LabelBounds(program.Form1.WebLink())); }

  // Sends both halves at one point with no MouseMove before them, so a click has to work from the
  // coordinates of the press and release alone.
  void Click(Point p) {
    input.MouseDown(p.x, p.y);
    input.MouseUp(p.x, p.y);
  }
  // Takes alt before shift, while KeyDown takes shift before alt. Both are bool, so a swapped pair
  // would still compile.
  void Press(WindowKey key, char letter = 0, bool alt = false, bool shift = false) {
    input.KeyDown(key, shift, alt, letter);
    input.KeyUp(key);
  }
  bool Running() const { return program.Game.GameRunning; }
  bool Paused() const { return program.Game.Paused; }
  bool Question() const { return program.Form1.QuestionOpen(); }

  // Members are built in this order, and each needs those above it: the platform comes from the
  // machine, the program from the platform, and the input from the program and the layout. Moving
  // one up would hand an unbuilt object to the next.
  SimMachine machine;
  Platform platform = machine.AsPlatform();
  Program program{platform};
  QuestionBoxLayout layout = LayOutQuestionBox(kCloseQuestion);
  WindowInput input{program, layout};
};

TEST(WindowInputTest, ClickIsAPressAndAReleaseOnTheSameButton) {
  // The points are functions of a Session because the buttons' places are known only once a
  // program exists. The lambdas capture nothing, so they turn into plain function pointers.
  struct Case {
    const char* name;
    Point (*down)(const Session&);
    Point (*up)(const Session&);
    bool starts;
  };
  const Case cases[] = {
      {"down and up on START", [](const Session& s) { return s.Start(); },
       [](const Session& s) { return s.Start(); }, true},
      {"down on START, up on PAUZA", [](const Session& s) { return s.Start(); },
       [](const Session& s) { return s.Pause(); }, false},
      {"down beside START, up on it",
       [](const Session& s) {
         // Keeps START's x and goes up to y = 10, which lies off the button, so only the height
         // tells a hit from a miss.
         return Point{s.Start().x, 10};
       },
       [](const Session& s) { return s.Start(); }, false},
      {"down on START, up beside it", [](const Session& s) { return s.Start(); },
       [](const Session& s) {
         return Point{s.Start().x, 10};
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Session for each case, since a game started by one case would make the next one's
    // Running() true from the outset.
    Session s;
    const Point down = c.down(s);
    const Point up = c.up(s);
    s.input.MouseDown(down.x, down.y);
    s.input.MouseUp(up.x, up.y);
    EXPECT_EQ(s.Running(), c.starts);
  }
}

// Desktop buttons look pushed in only while the pointer is over them, and a release there
// clicks even after the pointer went away and came back.
TEST(WindowInputTest, HeldButtonLooksPushedOnlyWhileThePointerIsOnIt) {
  Session s;
  const Point start = s.Start();
  s.input.MouseDown(start.x, start.y);
  // The argument says whether the window is active. Pushed is compared by address with the form's
  // own button.
  EXPECT_EQ(s.input.PanelLook(true).Pushed, s.program.Form1.ButtonOf(Clickable::Start));
  s.input.MouseMove(start.x, 10);
  EXPECT_EQ(s.input.PanelLook(true).Pushed, nullptr);
  s.input.MouseMove(start.x, start.y);
  EXPECT_EQ(s.input.PanelLook(true).Pushed, s.program.Form1.ButtonOf(Clickable::Start));
  s.input.MouseUp(start.x, start.y);
  EXPECT_EQ(s.input.PanelLook(true).Pushed, nullptr);
  EXPECT_TRUE(s.Running());
  EXPECT_EQ(s.input.PanelLook(true).Focused, s.program.Form1.ButtonOf(Clickable::Start));
  EXPECT_EQ(s.input.PanelLook(false).Focused, nullptr) << "inactive window";
}

TEST(WindowInputTest, LosingTheFocusLetsGoOfAHeldButtonWithoutAClick) {
  Session s;
  const Point start = s.Start();
  s.input.MouseDown(start.x, start.y);
  // The release that follows is on the very spot of the press, so only the lost focus can keep it
  // from being a click.
  s.input.FocusLost();
  s.input.MouseUp(start.x, start.y);
  EXPECT_FALSE(s.Running());
}

TEST(WindowInputTest, HiddenButtonsTakeNoClicks) {
  // Mouse, Alt with the letter, and Tab with Space or Enter are each tried while the buttons are
  // hidden. Tab must not even give one the focus, or a later key could click it.
  Session s(/*after_intro=*/false);
  s.Click(s.Start());
  s.Press(WindowKey::Letter, 'S', true);
  s.Press(WindowKey::Tab);
  s.Press(WindowKey::Space);
  s.Press(WindowKey::Enter);
  EXPECT_FALSE(s.Running());
  EXPECT_EQ(s.input.PanelLook(true).Focused, nullptr);
}

TEST(WindowInputTest, TabMovesTheFocusAndSpaceClicksTheFocusedButton) {
  Session s;
  s.Press(WindowKey::Tab);
  EXPECT_EQ(s.input.PanelLook(true).Focused, s.program.Form1.ButtonOf(Clickable::Start));
  // KeyDown and KeyUp are sent apart here, because Press would leave no moment to see the button
  // held down.
  s.input.KeyDown(WindowKey::Space, false, false);
  EXPECT_EQ(s.input.PanelLook(true).Pushed, s.program.Form1.ButtonOf(Clickable::Start));
  EXPECT_FALSE(s.Running()) << "Space clicks on its release";
  s.input.KeyUp(WindowKey::Space);
  EXPECT_TRUE(s.Running());

  s.Press(WindowKey::Tab);
  EXPECT_EQ(s.input.PanelLook(true).Focused, s.program.Form1.ButtonOf(Clickable::Pause));
  s.Press(WindowKey::Space);
  EXPECT_TRUE(s.Paused());
  // The focus goes round: from PAUZA Tab comes back to START, and Shift+Tab from START goes to
  // PAUZA.
  s.Press(WindowKey::Tab);
  EXPECT_EQ(s.input.PanelLook(true).Focused, s.program.Form1.ButtonOf(Clickable::Start));
  s.Press(WindowKey::Tab, 0, false, /*shift=*/true);
  EXPECT_EQ(s.input.PanelLook(true).Focused, s.program.Form1.ButtonOf(Clickable::Pause));
}

TEST(WindowInputTest, EnterClicksTheFocusedButtonAtOnce) {
  Session s;
  s.Press(WindowKey::Enter);
  EXPECT_FALSE(s.Running()) << "no button has the focus yet";
  s.Press(WindowKey::Tab);
  // Only the press has been sent when the game is found running, unlike Space, which waits for the
  // release.
  s.input.KeyDown(WindowKey::Enter, false, false);
  EXPECT_TRUE(s.Running()) << "Enter clicks START on its press";
  s.input.KeyUp(WindowKey::Enter);
  s.Press(WindowKey::Tab);
  s.Press(WindowKey::Enter);
  EXPECT_TRUE(s.Paused());
}

TEST(WindowInputTest, AltAndTheUnderlinedLetterClickTheButton) {
  Session s;
  s.Press(WindowKey::Letter, 'S');
  EXPECT_FALSE(s.Running()) << "without Alt a letter does nothing";
  s.Press(WindowKey::Letter, 'S', true);
  EXPECT_TRUE(s.Running());
  s.Press(WindowKey::Letter, 'P', true);
  EXPECT_TRUE(s.Paused());
}

TEST(WindowInputTest, LinkOpensTheWebPageAndShowsTheHandOverIt) {
  Session s;
  const Point link = s.Link();
  s.input.MouseMove(link.x, link.y);
  EXPECT_TRUE(s.input.PointerOverLink());
  // 40 pixels below its centre the pointer is off the link, and the hand must go again.
  s.input.MouseMove(link.x, link.y + 40);
  EXPECT_FALSE(s.input.PointerOverLink());
  s.Click(link);
  EXPECT_EQ(s.machine.OpenedUrl(), AuthorWebAddress);
}

TEST(WindowInputTest, WhileTheQuestionIsOpenOnlyItsBoxTakesInput) {
  Session s;
  // After this the same START click, Alt+S and link click that work in the other tests must all do
  // nothing, and none of them may close the question.
  s.input.CloseRequested();
  ASSERT_TRUE(s.Question());
  s.Click(s.Start());
  s.Press(WindowKey::Letter, 'S', true);
  const Point link = s.Link();
  s.input.MouseMove(link.x, link.y);
  EXPECT_FALSE(s.input.PointerOverLink());
  s.Click(link);
  EXPECT_FALSE(s.Running());
  EXPECT_EQ(s.machine.OpenedUrl(), "");
  EXPECT_TRUE(s.Question());
}

// Every way of answering closes the question; only Yes opens the web page.
TEST(WindowInputTest, EachWayOfAnsweringTheQuestion) {
  struct Case {
    const char* name;
    std::function<void(Session&)> answer;
    bool opens_page;
  };
  // Enter and Space answer Yes at first, so Yes starts with the focus, and Tab or Right moves it
  // to No. Letters answer with or without Alt, unlike on the panel. Escape and both close buttons
  // count as No.
  const Case cases[] = {
      {"Enter", [](Session& s) { s.Press(WindowKey::Enter); }, true},
      {"Escape", [](Session& s) { s.Press(WindowKey::Escape); }, false},
      {"Tab, then Enter",
       [](Session& s) {
         s.Press(WindowKey::Tab);
         s.Press(WindowKey::Enter);
       },
       false},
      {"Right arrow, then Space",
       [](Session& s) {
         s.Press(WindowKey::Right);
         s.Press(WindowKey::Space);
       },
       false},
      {"Space", [](Session& s) { s.Press(WindowKey::Space); }, true},
      {"letter Y", [](Session& s) { s.Press(WindowKey::Letter, 'Y'); }, true},
      {"Alt+N", [](Session& s) { s.Press(WindowKey::Letter, 'N', true); }, false},
      {"click on Yes", [](Session& s) { s.Click(Centre(s.layout.Yes)); }, true},
      {"click on No", [](Session& s) { s.Click(Centre(s.layout.No)); }, false},
      {"the box's close button", [](Session& s) { s.Click(Centre(s.layout.CloseButton)); }, false},
      {"the window's close button again", [](Session& s) { s.input.CloseRequested(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.input.CloseRequested();
    ASSERT_TRUE(s.Question());
    c.answer(s);
    EXPECT_FALSE(s.Question());
    EXPECT_EQ(s.machine.OpenedUrl(), c.opens_page ? AuthorWebAddress : "");
    // No time passes between the answer and this check, so the program must still be running its
    // exit here. During the intro the same answer ends it at once.
    EXPECT_FALSE(s.program.Ended()) << "after the intro the exit sequence runs";
  }
}

TEST(WindowInputTest, PressOnAQuestionButtonAnswersOnlyWhenReleasedOnIt) {
  Session s;
  s.input.CloseRequested();
  const Point yes = Centre(s.layout.Yes);
  s.input.MouseDown(yes.x, yes.y);
  EXPECT_EQ(s.input.QuestionLook().Pushed, QuestionButton::Yes);
  // 100 pixels below the centre of Yes is off the button: the press is dropped, the question stays
  // open and nothing looks pushed.
  s.input.MouseUp(yes.x, yes.y + 100);
  EXPECT_TRUE(s.Question());
  EXPECT_EQ(s.input.QuestionLook().Pushed, QuestionButton::None);
}

TEST(WindowInputTest, AnsweringDuringTheIntroEndsTheProgram) {
  Session s(/*after_intro=*/false);
  s.input.CloseRequested();
  ASSERT_TRUE(s.Question());
  s.Press(WindowKey::Escape);
  EXPECT_TRUE(s.program.Ended());
}

}  // namespace
}  // namespace quadrop
