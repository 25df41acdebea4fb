/*
 * Manages the GPU storage of textures that are drawn into, and a pool that reuses them. Storage is
 * made at the first BindTarget, and clearing waits until then too. With several samples, drawing
 * goes to a multisampled renderbuffer, which Resolved copies into the texture before it is read or
 * sampled. The flags for clearing, resolving and sampling carry this state between calls.
 */
#include "engine/render/render_texture.h"

#include <GLES3/gl31.h>

#include <bit>

#include "base/global.h"

namespace engine {
namespace {

// Compared with "greater than", so a texture goes at the 31st TrimPool in a row that finds it
// idle.
constexpr int kFramesKeptIdle = 30;

struct TexturePool {
    struct Entry {
        Ref<RenderTexture> texture;
        int idleFrames = 0;

        // The pool's own reference is the one counted; a second means that somebody still uses the
        // texture.
        bool Idle() const { return texture && texture->ReferenceCount() == 1; }
    };

    std::vector<Entry> entries;
};

}  // namespace

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor)
    : Texture(Vector2Int(descriptor.width, descriptor.height)), descriptor_(descriptor) {
    // The sides are tested first, so the product is formed only from values within kMaxSide.
    if (std::min(Width(), Height()) < 1 || std::max(Width(), Height()) > Image::kMaxSide ||
        Width() * Height() > Image::kMaxPixels) {
        throw Error("a render texture cannot be {} x {} pixels", Width(), Height());
    }
    wrapMode = WrapMode::Clamp;
}

Ref<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
    auto& entries = Global<TexturePool>::Get().entries;
    for (auto& entry : entries) {
        RenderTexture& texture = *entry.texture;
        if (!entry.Idle() || texture.descriptor_ != descriptor) continue;
        // The GPU storage is kept, but what the last user left is reset. The old picture is wiped
        // only when the texture is next bound or resolved.
        entry.idleFrames = 0;
        texture.needsClear_ = true;
        ++texture.revision_;
        texture.filterMode = FilterMode::Bilinear;
        texture.wrapMode = WrapMode::Clamp;
        texture.mipmaps = false;
        return entry.texture;
    }
    entries.push_back({New<RenderTexture>(descriptor)});
    return entries.back().texture;
}

void RenderTexture::TrimPool() {
    auto& entries = Global<TexturePool>::Get().entries;
    for (auto& entry : entries) entry.idleFrames = entry.Idle() ? entry.idleFrames + 1 : 0;
    std::erase_if(entries, [](const TexturePool::Entry& entry) {
        return !entry.texture || entry.idleFrames > kFramesKeptIdle;
    });
}

void RenderTexture::Release() {
    for (GlObject* object :
         {&framebuffer_, &sampledFramebuffer_, &sampledColor_, &depth_, &texture_}) {
        object->Delete();
    }
    allocated_ = needsResolve_ = false;
    needsClear_ = true;
    ++revision_;
}

std::size_t RenderTexture::GpuBytes() const {
    if (!allocated_) return 0;
    const std::size_t pixels = std::size_t(Width()) * std::size_t(Height());
    const std::size_t samples = std::size_t(std::max(descriptor_.samples, 1));
    const bool shadow = descriptor_.format == RenderTextureFormat::Shadow;
    // A 16-bit depth texel takes 2 bytes, an RGBA8 one 4. For example, 100 x 100 in colour with 4
    // samples and depth comes to 40,000 + 160,000 + 160,000 = 360,000 bytes.
    std::size_t bytes = pixels * (shadow ? 2 : 4);
    if (sampledColor_.Exists()) bytes += pixels * 4 * samples;
    if (depth_.Exists()) bytes += pixels * 4 * (sampledFramebuffer_.Exists() ? samples : 1);
    return bytes;
}

void RenderTexture::TearDown() {
    Release();
}

void RenderTexture::Clear(const Color& color) {
    if (!HasGlContext()) return;
    const TargetScope scope;
    BindTarget(false).Clear(color, true);
}

Image RenderTexture::ReadPixels(const PixelRect& area) {
    // Nothing has been drawn since the last clear was requested, so a new image of the area's size
    // will do, without touching the GPU.
    if (!allocated_ || needsClear_) return {area.width, area.height};
    return Resolved().ReadPixels(area);
}

RenderTarget RenderTexture::Whole(GlObject& framebuffer) const {
    return {framebuffer.Name(), {0, 0, Width(), Height()}};
}

// Attaches to the framebuffer bound at the time, so the caller binds it first. Without a
// multisampled framebuffer `samples` stays 0, which gives plain storage; otherwise the request is
// held to the device's limit, so 8 asked where 4 is the maximum gives 4. Colour and depth both
// come through here and so get equal counts, without which the framebuffer would be incomplete.
void RenderTexture::AttachBuffer(GlObject& buffer, unsigned format, unsigned attachment) {
    GLint samples = 0;
    if (sampledFramebuffer_.Exists()) glGetIntegerv(GL_MAX_SAMPLES, &samples);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, std::min(samples, descriptor_.samples),
                                     format, Width(), Height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
}

void RenderTexture::CreateFramebuffers() {
    const bool shadow = descriptor_.format == RenderTextureFormat::Shadow;
    glBindTexture(GL_TEXTURE_2D, texture_.Name());
    // The number of levels down to 1 x 1: a longer side of 300 needs 9 bits and so gets 9 levels,
    // 300, 150, 75, 37, 18, 9, 4, 2 and 1.
    const int levels = mipmaps ? std::bit_width(unsigned(std::max(Width(), Height()))) : 1;
    glTexStorage2D(GL_TEXTURE_2D, levels, shadow ? GL_DEPTH_COMPONENT16 : GL_RGBA8, Width(),
                   Height());
    if (shadow) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    Whole(framebuffer_).Bind();
    glFramebufferTexture2D(GL_FRAMEBUFFER, shadow ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0,
                           GL_TEXTURE_2D, texture_.Name(), 0);
    if (!shadow && descriptor_.samples > 1) {
        Whole(sampledFramebuffer_).Bind();
        AttachBuffer(sampledColor_, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    }
    allocated_ = true;
}

RenderTarget RenderTexture::BindTarget(bool needsDepth, bool overwritten) {
    if (!allocated_ || !framebuffer_.Exists()) {
        // Never made, or made in a context that has been lost with what was drawn.
        needsClear_ = true;
        CreateFramebuffers();
    }
    // Whatever is drawn into the multisampled buffer leaves the texture out of date until Resolved
    // copies it.
    needsResolve_ = sampledFramebuffer_.Exists();
    drawnSinceSampled_ = true;
    ++revision_;
    const RenderTarget target = Whole(needsResolve_ ? sampledFramebuffer_ : framebuffer_);
    target.Bind();
    // Attached only when first asked for, to the target bound just above. New storage has
    // undefined contents, hence the clear, which leaves colour alone.
    if (needsDepth && descriptor_.depth && !depth_.Exists()) {
        AttachBuffer(depth_, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
        target.Clear(std::nullopt, true);
    }
    // The exchange comes first in the condition so that the pending clear is dropped even when
    // `overwritten` makes it needless.
    if (std::exchange(needsClear_, false) && !overwritten) target.Clear(Color::Clear(), true);
    return target;
}

RenderTarget RenderTexture::Resolved() {
    if (needsClear_ || needsResolve_) {
        const TargetScope scope;
        // Binding carries out a pending clear, and sets needsResolve_ again if there is a
        // multisampled buffer, so a cleared texture is copied across as well.
        const RenderTarget drawn = BindTarget(false);
        if (std::exchange(needsResolve_, false)) drawn.CopyTo(Whole(framebuffer_));
    }
    return Whole(framebuffer_);
}

bool RenderTexture::Upload() {
    // Must come before the flag is read, since a pending clear done here sets drawnSinceSampled_
    // itself.
    Resolved();
    return std::exchange(drawnSinceSampled_, false);
}

}  // namespace engine
