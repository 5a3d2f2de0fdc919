/*
 * Digests a window in two independent halves. FramePresenter repaints the panel picture when the
 * controls' digest changes, and can skip planning a frame when the scenes' digest is unchanged.
 */
#include "shell/frame_fingerprint.h"

#include "render/gl/scene_digest.h"

namespace quadrop {

uint64_t ControlsFingerprint(const ClientWindow& window) {
  Digest digest;
  for (const Label* label : window.Labels()) {
    digest.AddControl(*label);
    digest.AddText(label->Caption);
  }
  for (const Image* image : window.Images())
    digest.AddControl(*image);
  for (const Bevel* bevel : window.Bevels())
    digest.AddControl(*bevel);
  for (const Button* button : window.Buttons()) {
    digest.AddControl(*button);
    digest.AddText(button->Caption);
  }
  return digest.Value();
}

uint64_t ScenesFingerprint(const ClientWindow& window) {
  Digest digest;
  // Each view needs both Viewer and Shown set, since both are dereferenced here.
  for (const SceneView& view : window.Views())
    digest.AddValue(ViewDigest(*view.Viewer, *view.Shown));
  return digest.Value();
}

}  // namespace quadrop
