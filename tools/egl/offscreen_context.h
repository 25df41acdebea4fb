#pragma once

namespace tools {

/// An OpenGL ES 3.1 context that needs neither a GPU nor a display. It is made current on the
/// thread that makes it, until another context is made or `MakeCurrent` is called on another,
/// and its default framebuffer is RGBA8 with depth and stencil. The constructor throws
/// std::runtime_error if there is no such context to be had.
class OffscreenContext {
public:
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    /// Makes it current on this thread again; throws std::runtime_error if that fails.
    void MakeCurrent();

private:
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace tools
