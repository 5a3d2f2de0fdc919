/*
 * Sets up an OpenGL context on a display that needs no window system, and gives it a texture
 * framebuffer to draw into. Setup runs in a fixed order: display, API, context, making it current,
 * version check, framebuffer. Any step that fails throws with a message saying which one it was,
 * and the constructor undoes what was done before passing the exception on.
 */
#include "render/gl/offscreen_context.h"

#include <stdexcept>
#include <string>

namespace quadrop {
namespace {

constexpr const char* kFix =
    "install Mesa's EGL and software OpenGL (apt-get install libegl-mesa0 libgl1-mesa-dri, as "
    "scripts/install-deps does)";

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error("no OpenGL 3.3 for offscreen drawing (" + what + "): " + kFix);
}

EGLDisplay OpenDisplay() {
  // The extension is asked for without a display, since it decides whether the display below can
  // be requested at all.
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    Fail("EGL without surfaceless rendering");
  }
  EGLDisplay display =
      eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) Fail("no surfaceless EGL display");
  EGLint major = 0;
  EGLint minor = 0;
  if (eglInitialize(display, &major, &minor) != EGL_TRUE) Fail("EGL does not initialise");
  return display;
}

EGLConfig ChooseConfig(EGLDisplay display) {
  const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (eglChooseConfig(display, attributes, &config, 1, &count) == EGL_TRUE && count > 0) {
    return config;
  }
  // With no matching configuration a context can still be made without one, if the driver has this
  // extension; the framebuffer object brings its own colour and depth formats.
  if (epoxy_has_egl_extension(display, "EGL_KHR_no_config_context")) return EGL_NO_CONFIG_KHR;
  Fail("no EGL configuration for desktop OpenGL");
}

}  // namespace

OffscreenContext::OffscreenContext(int width, int height) : width_(width), height_(height) {
  display_ = OpenDisplay();
  try {
    // eglCreateContext makes a context for the API bound at that moment, so this must come before
    // it.
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) Fail("EGL offers no desktop OpenGL");
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    context_ = eglCreateContext(display_, ChooseConfig(display_), EGL_NO_CONTEXT, attributes);
    if (context_ == EGL_NO_CONTEXT) Fail("EGL refuses a 3.3 core context");
    if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) != EGL_TRUE) {
      Fail("EGL cannot draw without a surface");
    }
    // The version can be read only once a context is current. It comes as ten times the major
    // number plus the minor, so 3.3 is 33.
    if (epoxy_gl_version() < 33) Fail("the driver offers OpenGL below 3.3");

    framebuffer_ = std::make_unique<TextureFramebuffer>(width_, height_);
    if (!framebuffer_->Complete()) {
      Fail("the driver cannot draw into an RGBA framebuffer with depth");
    }
  } catch (...) {
    // The destructor does not run for an object whose constructor threw, so the context has to be
    // given back here.
    Release();
    throw;
  }
}

OffscreenContext::~OffscreenContext() {
  Release();
}

// Works on a half-built object and does nothing harmful when called twice, because the context
// handle is reset at the end.
void OffscreenContext::Release() {
  if (context_ != EGL_NO_CONTEXT) {
    // The framebuffer's GPU objects can be deleted only while their context is current. The
    // context is then detached, because EGL puts off destroying one that is still current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    framebuffer_.reset();
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    context_ = EGL_NO_CONTEXT;
  }
  // The surfaceless display is shared by every context of the process and stays initialised
  // until the process ends: terminating it would pull it from under another context, and unloads
  // Mesa's driver, which then leaves allocations behind that the leak checker reports.
  display_ = EGL_NO_DISPLAY;
}

void OffscreenContext::MakeCurrent() {
  // EGL_NO_SURFACE leaves no default framebuffer to draw into, so the context's own one is bound
  // right after.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
  framebuffer_->BindForDrawing();
}

RgbaImage OffscreenContext::ReadPixels() const {
  RgbaImage image;
  ReadPixels(image);
  return image;
}

void OffscreenContext::ReadPixels(RgbaImage& image) const {
  framebuffer_->ReadPixels(image);
}

}  // namespace quadrop
