/*
 * Builds an OpenGL ES context on Mesa's surfaceless platform, with an off-screen pbuffer as its
 * drawing surface. The constructor opens the display, chooses a format, makes the surface and the
 * context and makes them current, each step using the handles of those before. Require turns a
 * failed step into an exception that names it.
 */
#include "egl/offscreen_context.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <stdexcept>
#include <string>

namespace tools {
namespace {

void Require(bool success, const char* step) {
    if (success) return;
    // eglGetError reports the latest EGL call of this thread, so no other EGL call may come
    // between the failure and this line.
    throw std::runtime_error(std::string("no OpenGL ES 3.1 context: ") + step +
                             " failed with EGL error " + std::to_string(eglGetError()));
}

}  // namespace

OffscreenContext::OffscreenContext(int width, int height) {
    display_ = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // A null display stops the condition before eglInitialize is called.
    Require(display_ && eglInitialize(display_, nullptr, nullptr), "opening the display");

    // clang-format off
    const EGLint format[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
    // clang-format on
    EGLConfig config = nullptr;
    EGLint found = 0;
    // eglChooseConfig also succeeds when nothing matches, so the number found has to be checked
    // too.
    Require(eglChooseConfig(display_, format, &config, 1, &found) && found, "choosing a format");

    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display_, config, size);
    Require(surface_, "making the surface");

    const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 1, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, version);
    Require(context_, "making it");
    MakeCurrent();
}

void OffscreenContext::MakeCurrent() {
    Require(eglMakeCurrent(display_, surface_, surface_, context_), "making it current");
}

// The display stays initialised: it is the process's, and other contexts may be using it.
OffscreenContext::~OffscreenContext() {
    // Another context may have become current since; it must stay so, and only this one is
    // released.
    if (eglGetCurrentContext() == context_) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(display_, context_);
    eglDestroySurface(display_, surface_);
}

}  // namespace tools
