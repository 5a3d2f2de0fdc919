#include "render/gl/client_area.h"

#include <epoxy/gl.h>

namespace quadrop {

void DrawClientArea(const TForm1& form, SceneRenderer& renderer, const RgbaImage* under,
                    const RgbaImage* over) {
  const int width = form.ClientWidth();
  const int height = form.ClientHeight();
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (under != nullptr) renderer.DrawClientImage(ClientLayer::Under, *under, height);
  if (form.GLSceneViewer1.Visible) renderer.DrawView(form.GLSceneViewer1, form.GLScene1, height);
  if (form.GLSceneViewer2.Visible) renderer.DrawView(form.GLSceneViewer2, form.GLScene2, height);
  if (over != nullptr) renderer.DrawClientImage(ClientLayer::Over, *over, height);
}

}  // namespace quadrop
