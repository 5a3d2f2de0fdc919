/*
 * Keeps the drawn client area in a framebuffer and redraws just the parts that changed.
 * SetClientImage collects the areas that new pictures touch, PlanFrame joins them with the
 * differences between the views and the last drawn frame, and Draw carries out the plan and makes
 * its frame the new reference. Pictures have to be set before PlanFrame: one set between it and
 * Draw would be missing from the plan, yet Draw clears its pending area.
 */
#include "render/gl/client_composer.h"

#include <stdexcept>
#include <utility>

#include "render/gl/client_area.h"
#include "render/gl/frame_difference.h"
#include "render/gl/scene_digest.h"

namespace quadrop {

ClientComposer::ClientComposer(SceneRenderer& renderer, int width, int height)
    : renderer_(renderer), framebuffer_(width, height) {
  if (!framebuffer_.Complete()) {
    throw std::runtime_error("the OpenGL driver cannot draw into an RGBA framebuffer with depth");
  }
  // It starts black, and its memory is in place before the first frame needs it.
  framebuffer_.BindForDrawing();
  renderer_.FillRegion({0, 0, width, height}, {0.0f, 0.0f, 0.0f, 1.0f}, height);
}

void ClientComposer::SetClientImage(ClientLayer layer, const RgbaImage* image) {
  pending_.Add(renderer_.SetClientImage(layer, image));
}

ClientComposer::Plan ClientComposer::PlanFrame(const ClientWindow& window) const {
  Plan plan;
  plan.Frame = ListFrame(window);
  // Before the first Draw there is no frame to compare with, so the whole area is planned.
  if (!drawn_) {
    plan.Region.Add({0, 0, framebuffer_.Width(), framebuffer_.Height()});
    return plan;
  }
  plan.Region = ChangedRegion(*drawn_, plan.Frame);
  for (const PixelRect& r : pending_.Rects())
    plan.Region.Add(r);
  return plan;
}

ClientFrame ClientComposer::ListFrame(const ClientWindow& window) const {
  ClientFrame frame;
  frame.Width = window.ClientWidth();
  frame.Height = window.ClientHeight();
  for (const auto& [viewer, scene] : window.Views()) {
    if (!viewer->Visible || viewer->Width <= 0 || viewer->Height <= 0) continue;
    // A view whose digest is what it was shows what the framebuffer holds: its list is kept.
    const uint64_t digest = ViewDigest(*viewer, *scene);
    const ViewDrawList* drawn = DrawnView(*viewer);
    if (drawn != nullptr && drawn->Digest == digest) {
      frame.Views.push_back(*drawn);
      continue;
    }
    frame.Views.push_back(ListView(*viewer, *scene));
    frame.Views.back().Digest = digest;
  }
  return frame;
}

// Views are matched by the address of their viewer. The pointer returned leads into drawn_ and
// holds until Draw replaces that frame.
const ViewDrawList* ClientComposer::DrawnView(const SceneViewer& viewer) const {
  if (!drawn_) return nullptr;
  for (const ViewDrawList& view : drawn_->Views) {
    if (view.Viewer == &viewer) return &view;
  }
  return nullptr;
}

void ClientComposer::Draw(Plan plan) {
  framebuffer_.BindForDrawing();
  for (const PixelRect& r : plan.Region.Rects())
    DrawClientRegion(plan.Frame, renderer_, r);
  drawn_ = std::move(plan.Frame);
  pending_.Clear();
}

}  // namespace quadrop
