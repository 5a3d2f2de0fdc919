#pragma once

#include <iosfwd>
#include <set>
#include <string>

namespace quadrop {

// A font file on this machine and the face inside it.
struct FontFile {
  std::string Path;
  int Index = 0;
  std::string Family;  // the family the file belongs to
  bool Bold = false;   // whether the face itself is bold
  // A bold face whose strokes are no heavier than its family's regular face (Wine's Tahoma
  // Bold has bold widths but regular strokes): drawn struck twice to look bold.
  bool ThinBold = false;
  // The face's line metrics as the desktop lays out text: the cell of a line reaches from
  // WinAscent above the baseline to WinDescent below it, in font units of UnitsPerEm.
  int UnitsPerEm = 0;
  int WinAscent = 0;
  int WinDescent = 0;
};

// Finds the font files of the panel's families through fontconfig. Wine's fonts directory is
// added, so that "Tahoma" finds Wine's metric-compatible face. A family that is missing falls
// back to the closest face fontconfig has, with one warning per family.
class FontLocator {
 public:
  explicit FontLocator(std::ostream& warnings);

  // Throws std::runtime_error when there is no usable font at all.
  FontFile Find(const std::string& family, bool bold);

 private:
  std::ostream& warnings_;
  std::set<std::string> warned_;
};

}  // namespace quadrop
