#pragma once

namespace quadrop {

// The pictures the game shows. The core names them; the renderer and the panel painter
// know what they look like.
enum class Picture {
  None,
  PauseBanner,     // "PAUZA"
  GameOverBanner,  // "KONIEC GRY"
  Black,           // the full-view fade
  AuthorCredit,    // "CODE BY" and the author's handle
  LibraryCredit,   // "based on:" and the libraries the game stands on
  TitleSplash,     // "Quadrop" in script
  PanelTitle,      // the side panel's title picture
  HeadingNext,     // "NASTĘPNY"
  HeadingLevel,    // "POZIOM" over a navy band
  HeadingLines,    // "LINIE" over a navy band
  HeadingPoints,   // "PUNKTY" over a navy band
};

}  // namespace quadrop
