#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/scene/picture.h"

namespace quadrop {

class Camera;

// An RGB colour of the side panel, 0xRRGGBB.
using PanelColor = uint32_t;
inline constexpr PanelColor clBlack = 0x000000;
inline constexpr PanelColor clWhite = 0xFFFFFF;
inline constexpr PanelColor clNavy = 0x000080;
inline constexpr PanelColor clBlue = 0x0000FF;

// A child control of the main window, placed in client-area pixels.
struct Control {
  std::string Name;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Visible = true;

  bool Contains(int x, int y) const {
    return x >= Left && y >= Top && x < Left + Width && y < Top + Height;
  }
};

struct FontSpec {
  std::string Family;  // Tahoma, Arial, Courier New
  int PixelHeight = 11;
  bool Bold = false;
  bool Underline = false;
};

// A text that sizes itself to its caption.
struct Label : Control {
  std::string Caption;
  FontSpec Font;
  PanelColor Color = clWhite;       // text colour
  PanelColor Background = clBlack;  // fills the label's own rectangle
  bool HandCursor = false;
};

// A picture drawn at its natural size from the top-left corner and cut at the control's edges.
struct Image : Control {
  quadrop::Picture Picture;
};

// A one-pixel lowered frame.
struct Bevel : Control {};

// A push button; "&" in the caption underlines the next letter, the accelerator.
struct Button : Control {
  std::string Caption;
};

// A yes/no message box with an information icon, asked over the window's client area.
struct YesNoQuestion {
  std::string_view Title;
  std::string_view Text;
  // The client area the box is shown over, centred.
  int ClientWidth = 0;
  int ClientHeight = 0;
};

// A rectangle of the window in which a scene is drawn through a camera.
struct SceneViewer : Control {
  const quadrop::Camera* Camera = nullptr;
  PanelColor Background = clBlack;
};

}  // namespace quadrop
