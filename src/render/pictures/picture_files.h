#pragma once

#include <array>
#include <string_view>

#include "core/scene/picture.h"

namespace quadrop {

// Where each picture lives under assets/. The generator writes these files and the build embeds
// them into the binary.
struct PictureFile {
  Picture Id;
  std::string_view FileName;
};

inline constexpr std::array<PictureFile, 11> kPictureFiles = {{
    {Picture::PauseBanner, "pause-banner.png"},
    {Picture::GameOverBanner, "game-over-banner.png"},
    {Picture::Black, "black.png"},
    {Picture::AuthorCredit, "author-credit.png"},
    {Picture::LibraryCredit, "library-credit.png"},
    {Picture::TitleSplash, "title-splash.png"},
    {Picture::PanelTitle, "panel-title.png"},
    {Picture::HeadingNext, "heading-next.png"},
    {Picture::HeadingLevel, "heading-level.png"},
    {Picture::HeadingLines, "heading-lines.png"},
    {Picture::HeadingPoints, "heading-points.png"},
}};

}  // namespace quadrop
