#pragma once

#include <cstdint>

#include "host/shell/page_canvas.h"

namespace host {

/// Draws the host's layer over the default framebuffer of the current GL context, as one texture
/// blended over the frame. It leaves the GL state that it touches as it found it, so that the
/// library's next frame starts from what it left. Its objects belong to the context that is
/// current when it first draws, which must still be current when it is destroyed.
class LayerPainter {
public:
    LayerPainter() = default;
    ~LayerPainter();
    LayerPainter(const LayerPainter&) = delete;
    LayerPainter& operator=(const LayerPainter&) = delete;

    /// `version` tells whether the canvas has changed since the last draw.
    void Draw(const PageCanvas& canvas, std::uint64_t version, int width, int height);

private:
    void Prepare();

    unsigned program_ = 0;
    unsigned texture_ = 0;
    unsigned vertexArray_ = 0;
    std::uint64_t uploaded_ = ~std::uint64_t(0);
};

}  // namespace host
