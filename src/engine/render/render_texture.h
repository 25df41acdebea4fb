#pragma once

#include "engine/render/gl/render_target.h"
#include "engine/render/texture.h"

namespace engine {

enum class RenderTextureFormat {
    Color,   ///< 8-bit RGBA.
    Shadow,  ///< Depth alone, sampled by comparison.
};

struct RenderTextureDescriptor {
    int width = 1;
    int height = 1;
    int samples = 1;  ///< Above 1, edges are smoothed; held to what the device can do.
    RenderTextureFormat format = RenderTextureFormat::Color;
    /// Without it, a camera that renders to the texture gets no depth and stencil buffer: for
    /// pictures drawn back to front, which would otherwise take 4 bytes a pixel more.
    bool depth = true;

    bool operator==(const RenderTextureDescriptor&) const = default;
};

/// A texture that is drawn into. It starts transparent black, and gets a depth and stencil buffer
/// when a camera first renders to it, unless its descriptor says it has none. If it is to have
/// `mipmaps`, say so before it is first used.
class RenderTexture : public Texture {
public:
    /// Throws Error if a side is below 1 or the size is beyond the limits of an Image.
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    RenderTexture(int width, int height) : RenderTexture({.width = width, .height = height}) {}

    /// One from the pool, transparent black. Dropping the last reference gives it back; one that
    /// then lies unused for a second or so is freed.
    static Ref<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    static Ref<RenderTexture> GetTemporary(int width, int height) {
        return GetTemporary({.width = width, .height = height});
    }

    /// Ages the pool. The pipeline calls it once a frame.
    static void TrimPool();

    const RenderTextureDescriptor& Descriptor() const { return descriptor_; }

    /// Frees the GPU's memory, and with it the picture. The texture can be drawn into again.
    void Release();
    /// What its buffers take of the GPU's memory now: none before its first use, and with mipmaps
    /// only the top level is counted.
    std::size_t GpuBytes() const;

    void Clear(const Color& color);

    using Texture::ReadPixels;
    Image ReadPixels(const PixelRect& area) override;

    /// For the renderer: binds all of it for drawing. With `overwritten`, the caller writes every
    /// pixel before any is read, so one that is still to be cleared is not.
    RenderTarget BindTarget(bool needsDepth, bool overwritten = false);

    /// For the renderer: what has been drawn, with one sample a pixel.
    RenderTarget Resolved();

private:
    bool Upload() override;
    void UploadMipmaps() override;
    void TearDown() override;

    void CreateFramebuffers();
    void AttachBuffer(GlObject& buffer, unsigned format, unsigned attachment);
    RenderTarget Whole(GlObject& framebuffer) const;

    RenderTextureDescriptor descriptor_;
    GlObject framebuffer_{GlObject::Kind::Framebuffer};
    GlObject sampledFramebuffer_{GlObject::Kind::Framebuffer};
    GlObject sampledColor_{GlObject::Kind::Renderbuffer};
    GlObject depth_{GlObject::Kind::Renderbuffer};
    bool allocated_ = false;
    bool needsClear_ = true;
    bool needsResolve_ = false;
    bool drawnSinceSampled_ = false;
};

}  // namespace engine
