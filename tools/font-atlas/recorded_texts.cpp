#include "recorded_texts.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "core/clock.h"
#include "game/program.h"
#include "render/panel/panel_painter.h"
#include "render/panel/question_box.h"

namespace quadrop::font_atlas {
namespace {

bool SameFont(const FontSpec& a, const FontSpec& b) {
  return a.Family == b.Family && a.PixelHeight == b.PixelHeight && a.Bold == b.Bold &&
         a.Underline == b.Underline;
}

// Passes every request on to the real fonts and notes the font and the text.
class RecordingFonts final : public FontLibrary {
 public:
  explicit RecordingFonts(FontLibrary& real) : real_(real) {}

  // A text that is only measured is recorded as well, not just the rendered ones.
  TextSize Measure(const FontSpec& font, std::string_view utf8) override {
    Note(font, utf8);
    return real_.Measure(font, utf8);
  }
  int Ascent(const FontSpec& font) override {
    // An empty text records the font alone, so a font asked only for its ascent still gets an
    // entry.
    Note(font, {});
    return real_.Ascent(font);
  }
  RgbaImage Render(const FontSpec& font, std::string_view utf8, PanelColor color) override {
    Note(font, utf8);
    return real_.Render(font, utf8, color);
  }

  std::vector<RecordedFont> Recorded;

 private:
  // Fonts and texts keep the order of their first request, and repeats are dropped. The searches
  // are linear.
  void Note(const FontSpec& font, std::string_view text) {
    auto found = std::find_if(Recorded.begin(), Recorded.end(),
                              [&](const RecordedFont& r) { return SameFont(r.Font, font); });
    // The insertion may move the whole vector, so `found` takes the iterator it returns.
    if (found == Recorded.end()) found = Recorded.insert(Recorded.end(), {font, false, {}});
    if (text.empty()) return;
    if (std::find(found->Texts.begin(), found->Texts.end(), text) == found->Texts.end())
      found->Texts.emplace_back(text);
  }

  FontLibrary& real_;
};

// The machine the game is created on here: no keys, no browser, a fixed seed.
struct StillMachine final : KeyState, WindowState, UrlOpener, SeedSource {
  bool IsKeyDown(int32_t) const override { return false; }
  bool IsActive() const override { return true; }
  void OpenUrl(std::string_view) override {}
  uint32_t ReadSeed() override { return 1; }
};

}  // namespace

std::vector<RecordedFont> RecordPanelTexts(FontLibrary& fonts, const FontSpec& cell_font,
                                           const std::string& cell_characters) {
  VirtualClock clock;
  // One object fills four of the platform's roles. It and the clock are declared before the
  // program, so they outlive it.
  StillMachine machine;
  // The program keeps the platform by reference.
  const Platform platform{clock, machine, machine, machine, machine};
  Program program(platform);
  // Past the intro, when the panel has come up with all its controls.
  AdvanceVirtualTime(program, clock, std::chrono::seconds(10));
  const TForm1& form = program.Form1;
  // A hidden control might not be painted, and its caption would then be missing without notice,
  // so this stops the run instead.
  const auto hidden = [](const Control* control) { return !control->Visible; };
  if (std::ranges::any_of(form.Labels(), hidden) || std::ranges::any_of(form.Buttons(), hidden))
    throw std::runtime_error("not every label and button of the panel shows after the intro");

  RecordingFonts recording(fonts);
  PaintClientControls(form, PanelUiState{}, recording);
  PaintQuestion(kCloseQuestion, QuestionUiState{}, recording);

  std::vector<RecordedFont> recorded = std::move(recording.Recorded);
  for (RecordedFont& font : recorded) {
    // If no recorded font equals `cell_font`, the loop changes nothing and no cells are added.
    if (!SameFont(font.Font, cell_font)) continue;
    font.Cells = true;
    font.Texts.clear();
    // Each char becomes its own text, so the cell characters must be single bytes: "-01" gives
    // "-", "0" and "1".
    for (char c : cell_characters)
      font.Texts.emplace_back(1, c);
  }
  return recorded;
}

}  // namespace quadrop::font_atlas
