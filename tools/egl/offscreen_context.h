#pragma once

namespace tools {

/// An OpenGL ES 3.1 context that needs neither a GPU nor a display. It is current on the thread
/// that made it for as long as it lives, and its default framebuffer is RGBA8 with depth and
/// stencil. The constructor throws std::runtime_error if there is no such context to be had.
class OffscreenContext {
public:
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

private:
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace tools
