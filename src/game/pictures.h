#pragma once

#include <array>

#include "core/scene/picture.h"

namespace quadrop {

// The pictures the game shows, by their files under assets/ (drawn by tools/make-pictures).
inline constexpr Picture kPauseBanner{"pause-banner.png"};         // "PAUZA"
inline constexpr Picture kGameOverBanner{"game-over-banner.png"};  // "KONIEC GRY"
inline constexpr Picture kBlack{"black.png"};                      // the full-view fade
inline constexpr Picture kAuthorCredit{"author-credit.png"};    // "CODE BY" and the author's handle
inline constexpr Picture kLibraryCredit{"library-credit.png"};  // "based on:" and the libraries
inline constexpr Picture kTitleSplash{"title-splash.png"};      // "Quadrop" in script
inline constexpr Picture kPanelTitle{"panel-title.png"};        // the side panel's title
inline constexpr Picture kHeadingNext{"heading-next.png"};      // "NASTĘPNY"
inline constexpr Picture kHeadingLevel{"heading-level.png"};    // "POZIOM" over a navy band
inline constexpr Picture kHeadingLines{"heading-lines.png"};    // "LINIE" over a navy band
inline constexpr Picture kHeadingPoints{"heading-points.png"};  // "PUNKTY" over a navy band

// Every picture of the game.
inline constexpr std::array<Picture, 11> kGamePictures{
    kPauseBanner, kGameOverBanner, kBlack,        kAuthorCredit, kLibraryCredit, kTitleSplash,
    kPanelTitle,  kHeadingNext,    kHeadingLevel, kHeadingLines, kHeadingPoints};

}  // namespace quadrop
