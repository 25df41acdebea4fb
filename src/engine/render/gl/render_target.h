#pragma once

#include "engine/render/image.h"

namespace engine {

/// Where drawing goes: a framebuffer and a part of it.
struct RenderTarget {
    unsigned framebuffer = 0;
    PixelRect viewport;

    /// Whatever is bound now.
    static RenderTarget Current();

    void Bind() const;

    /// Clears within the viewport; depth and stencil go together. The target must be bound.
    void Clear(const std::optional<Color>& color, bool depth) const;

    /// Stretches the viewport's colours over that of `destination`, which is left bound.
    void CopyTo(const RenderTarget& destination) const;

    /// Copies the depths of the viewport into that of `destination`, which must be of the same size
    /// and depth format, and is left bound.
    void CopyDepthTo(const RenderTarget& destination) const;

    /// `area` is in the framebuffer's pixels. What lies outside the viewport is transparent black.
    Image ReadPixels(const PixelRect& area) const;
};

/// Binds again, at the end of its scope, the target that was bound at the start.
class TargetScope {
public:
    TargetScope() = default;
    ~TargetScope() { previous_.Bind(); }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;

private:
    RenderTarget previous_ = RenderTarget::Current();
};

}  // namespace engine
