#pragma once

#include <span>

#include "core/controls.h"
#include "core/scene/scene.h"

namespace quadrop {

// A 3D view of a window together with the scene it shows.
struct SceneView {
  const SceneViewer* Viewer = nullptr;
  const Scene* Shown = nullptr;
};

// A window as everything that draws or digests it reads it: the client area's size, its
// controls of each kind in the order they are painted, and its 3D views in drawing order.
// Painters and renderers know a window only through this, never the game behind it.
class ClientWindow {
 public:
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  virtual std::span<const Bevel* const> Bevels() const = 0;
  virtual std::span<const Image* const> Images() const = 0;
  virtual std::span<const Label* const> Labels() const = 0;
  virtual std::span<const Button* const> Buttons() const = 0;
  virtual std::span<const SceneView> Views() const = 0;

 protected:
  ClientWindow() = default;
  ClientWindow(const ClientWindow&) = default;
  ~ClientWindow() = default;
};

}  // namespace quadrop
