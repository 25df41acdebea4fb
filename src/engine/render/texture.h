#pragma once

#include "base/record.h"
#include "engine/render/gl/gl_object.h"
#include "engine/render/image.h"
#include "engine/scene/engine_object.h"

namespace engine {

BOOST_DEFINE_ENUM_CLASS(FilterMode, Point, Bilinear, Trilinear)
BOOST_DEFINE_ENUM_CLASS(WrapMode, Repeat, Clamp, Mirror)

/// An image that shaders can sample. Its pixels stay readable and writable; what has changed goes
/// to the GPU when it is next drawn with.
class Texture : public EngineObject {
public:
    explicit Texture(Image image);

    /// A texture of `size` whose pixels are transparent black until they are set, and whose copy
    /// on the GPU holds only those that have been set: for an atlas whose unfilled part is never
    /// sampled. Neither copy touches memory for the rest.
    static Ref<Texture> Unfilled(Vector2Int size);

    /// Shared textures of one pixel.
    static Ref<Texture> White();
    static Ref<Texture> Black();  ///< Transparent.
    static Ref<Texture> Gray();
    static Ref<Texture> FlatNormal();

    int Width() const { return size_.x; }
    int Height() const { return size_.y; }
    Vector2Int Size() const { return size_; }

    /// Empty for a render texture, and once destroyed.
    const Image& Pixels() const { return image_; }

    /// Replaces all pixels, and with them the size.
    void SetImage(Image image);

    /// Replaces the pixels under `patch`, its corner at (x, y). Only those are uploaded again.
    void SetPixels(const Image& patch, int x, int y);
    void SetPixel(int x, int y, const Color& color);

    /// A copy of the pixels, of any kind of texture. Outside it they are transparent black.
    virtual Image ReadPixels(const PixelRect& area);
    Image ReadPixels() { return ReadPixels({0, 0, size_.x, size_.y}); }

    /// For the renderer: brings the GPU's copy up to date and binds it to a texture unit.
    virtual void Bind(int unit);

    /// For the renderer: the GL name, once bound.
    unsigned GlName() { return texture_.Name(); }

    /// What a rasteriser that generates sampling code for each kind of texture may tell apart, in
    /// nine bits: whether both sides are powers of two, whether it has smaller levels, its filter,
    /// its wrapping each way, and whether it is sRGB. Its size beyond that does not count.
    std::uint32_t SamplingShape() const;

    /// Counts the changes of its pixels, and for a render texture each time it is drawn into, so
    /// that a picture drawn with it can tell whether it still holds.
    std::uint64_t Revision() const { return revision_; }

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;
    std::optional<WrapMode> wrapModeV;  ///< Along v, if it differs from `wrapMode`.
    bool mipmaps = false;               ///< For pictures that are drawn much smaller than they are.
    /// Whether its pixels are sRGB colours, which the GPU makes linear as it samples them, before
    /// it filters. A shader that knows it reads them through its "SRGB<texture>" keyword.
    bool srgb = false;

protected:
    explicit Texture(Vector2Int size) : size_(size) {}

    /// Brings the bound GL texture up to date, and tells whether its pixels changed.
    virtual bool Upload();
    /// Remakes the levels below the first of the bound GL texture from it.
    virtual void UploadMipmaps();

    void TearDown() override;

    GlObject texture_{GlObject::Kind::Texture};
    std::uint64_t revision_ = 0;

private:
    using Sampling = std::tuple<FilterMode, WrapMode, WrapMode, bool>;

    Image image_;
    Vector2Int size_;
    PixelRect dirty_;
    /// What of the pixels the GPU's copy must hold: all but in an unfilled texture.
    PixelRect filled_;
    /// Whether the bound GL texture has storage of the current size and kind.
    bool allocated_ = false;
    std::optional<Sampling> applied_;
    bool uploadedSrgb_ = false;
};

}  // namespace engine
