/*
 * Condenses the form into two separate 64-bit values, one for the side panel's controls and one
 * for the two 3D views, so that a caller can tell a change of the panel, whose picture must be
 * painted again, from a change of the scenes alone.
 */
#include "platform/sdl/frame_fingerprint.h"

#include "render/gl/scene_digest.h"

namespace quadrop {

uint64_t ControlsFingerprint(const TForm1& form) {
  Digest digest;
  for (const Label* label :
       {&form.Label4, &form.Label6, &form.Label8, &form.Label9, &form.Label10, &form.Label11}) {
    digest.AddControl(*label);
    digest.AddText(label->Caption);
  }
  for (const Image* image : {&form.Image1, &form.Image2, &form.Image3, &form.Image4, &form.Image5})
    digest.AddControl(*image);
  for (const Bevel* bevel : {&form.Bevel1, &form.Bevel2, &form.Bevel3, &form.Bevel4})
    digest.AddControl(*bevel);
  for (const Button* button : {&form.Button1, &form.Button6}) {
    digest.AddControl(*button);
    digest.AddText(button->Caption);
  }
  return digest.Value();
}

uint64_t ScenesFingerprint(const TForm1& form) {
  Digest digest;
  digest.AddValue(ViewDigest(form.GLSceneViewer1, form.GLScene1));
  digest.AddValue(ViewDigest(form.GLSceneViewer2, form.GLScene2));
  return digest.Value();
}

}  // namespace quadrop
