#include "engine/render/texture.h"

#include <GLES3/gl31.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "base/global.h"

namespace engine {
namespace {

struct StockTextures {
    static Ref<Texture> Make(const char* name, Color32 color) {
        auto texture = New<Texture>(Image(1, 1, color));
        texture->SetName(name);
        texture->filterMode = FilterMode::Point;
        return texture;
    }

    Ref<Texture> white = Make("white", {255, 255, 255, 255});
    Ref<Texture> black = Make("black", {0, 0, 0, 0});
    Ref<Texture> gray = Make("gray", {128, 128, 128, 255});
    Ref<Texture> flatNormal = Make("bump", {128, 128, 255, 255});
};

GLint EdgeOf(WrapMode wrap) {
    return wrap == WrapMode::Repeat   ? GL_REPEAT
           : wrap == WrapMode::Mirror ? GL_MIRRORED_REPEAT
                                      : GL_CLAMP_TO_EDGE;
}

void ApplySampling(FilterMode filter, WrapMode wrapU, WrapMode wrapV, bool mipmaps) {
    const GLint magnify = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint withMipmaps = filter == FilterMode::Point      ? GL_NEAREST_MIPMAP_NEAREST
                              : filter == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                               : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? withMipmaps : magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, EdgeOf(wrapU));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, EdgeOf(wrapV));
}

/// Bytes to linear light and back, for the levels of an sRGB texture.
struct SrgbTables {
    SrgbTables() {
        const auto toLinear = [](double srgb) {
            return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
        };
        for (int byte = 0; byte < 256; ++byte) linear[byte] = float(toLinear(byte / 255.0));
        for (int byte = 0; byte < 255; ++byte) {
            rounding[byte] = float(toLinear((byte + 0.5) / 255.0));
        }
    }

    /// The nearest byte in sRGB of a linear value.
    std::uint8_t Encode(float value) const {
        return std::uint8_t(std::upper_bound(rounding.begin(), rounding.end(), value) -
                            rounding.begin());
    }

    std::array<float, 256> linear;
    /// Entry n is the linear value halfway in sRGB between bytes n and n + 1.
    std::array<float, 255> rounding;
};

/// Where a texel of a level takes its two texels from along one side of the level above, and the
/// weight of the second: the level's texel centre sampled bilinearly in the one above, clamped to
/// its edge. That is what the GPU's mipmap generation does, so a level made here is the one
/// glGenerateMipmap makes, within rounding; on sides of even length it is the mean of two.
struct Taps {
    int first;
    int second;
    float weight;
    /// The weight in 256ths, as a rasteriser filters bytes: the place is cut to 8 bits of fraction.
    int weight256;
};

std::vector<Taps> TapsAlong(int above, int below) {
    std::vector<Taps> taps(below);
    for (int at = 0; at < below; ++at) {
        const float place = (float(at) + 0.5f) / float(below) * float(above);
        const float centre = place - 0.5f;
        const float floor = std::floor(centre);
        const int fixed = int(place * 256) - 128;
        taps[at] = {std::clamp(int(floor), 0, above - 1), std::clamp(int(floor) + 1, 0, above - 1),
                    centre - floor, fixed & 255};
    }
    return taps;
}

/// The next level below `above`: half its size, rounded down, and no side below 1. Bytes are
/// blended in 256ths, each blend rounded, first across and then up, as the rasteriser does; an
/// sRGB texture is filtered in linear light, as the GPU samples it.
Image NextLevel(const Image& above, bool srgb) {
    const SrgbTables& tables = Global<SrgbTables>::Get();
    Image below(std::max(above.Width() / 2, 1), std::max(above.Height() / 2, 1));
    const std::vector<Taps> across = TapsAlong(above.Width(), below.Width());
    const std::vector<Taps> up = TapsAlong(above.Height(), below.Height());
    const std::span<const Color32> pixels = above.Pixels();
    Color32* out = below.Pixels().data();
    for (const Taps& row : up) {
        const Color32* lower = &pixels[std::size_t(row.first) * above.Width()];
        const Color32* upper = &pixels[std::size_t(row.second) * above.Width()];
        for (const Taps& column : across) {
            const Color32 texels[4] = {lower[column.first], lower[column.second],
                                       upper[column.first], upper[column.second]};
            const auto filter = [&](std::uint8_t Color32::* channel, bool colour) {
                if (!srgb) {
                    const auto blend = [](int from, int to, int weight) {
                        return (from * (256 - weight) + to * weight + 128) >> 8;
                    };
                    return std::uint8_t(
                        blend(blend(texels[0].*channel, texels[1].*channel, column.weight256),
                              blend(texels[2].*channel, texels[3].*channel, column.weight256),
                              row.weight256));
                }
                const auto value = [&](int tap) {
                    const std::uint8_t byte = texels[tap].*channel;
                    return colour ? tables.linear[byte] : float(byte) / 255.0f;
                };
                const float lowerValue = std::lerp(value(0), value(1), column.weight);
                const float upperValue = std::lerp(value(2), value(3), column.weight);
                const float filtered = std::lerp(lowerValue, upperValue, row.weight);
                return colour ? tables.Encode(filtered)
                              : std::uint8_t(std::clamp(filtered, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            *out++ = {filter(&Color32::r, true), filter(&Color32::g, true),
                      filter(&Color32::b, true), filter(&Color32::a, false)};
        }
    }
    return below;
}

}  // namespace

Texture::Texture(Image image) {
    SetImage(std::move(image));
}

Ref<Texture> Texture::Unfilled(Vector2Int size) {
    auto texture = New<Texture>(Image(size.x, size.y));
    texture->filled_ = {};
    texture->dirty_ = {};
    return texture;
}

Ref<Texture> Texture::White() {
    return Global<StockTextures>::Get().white;
}

Ref<Texture> Texture::Black() {
    return Global<StockTextures>::Get().black;
}

Ref<Texture> Texture::Gray() {
    return Global<StockTextures>::Get().gray;
}

Ref<Texture> Texture::FlatNormal() {
    return Global<StockTextures>::Get().flatNormal;
}

void Texture::SetImage(Image image) {
    image_ = std::move(image);
    ++revision_;
    dirty_ = image_.Area();
    filled_ = dirty_;
    size_ = dirty_.Size();
    allocated_ = false;
}

void Texture::SetPixels(const Image& patch, int x, int y) {
    image_.Paste(patch, x, y);
    ++revision_;
    const PixelRect area = image_.Area().Intersection({x, y, patch.Width(), patch.Height()});
    dirty_ = dirty_.Union(area);
    filled_ = filled_.Union(area);
}

void Texture::SetPixel(int x, int y, const Color& color) {
    image_.At(x, y) = Color32::From(color);
    ++revision_;
    dirty_ = dirty_.Union({x, y, 1, 1});
    filled_ = filled_.Union({x, y, 1, 1});
}

Image Texture::ReadPixels(const PixelRect& area) {
    return image_.Cropped(area);
}

std::uint32_t Texture::SamplingShape() const {
    const auto even = [](int side) { return side > 0 && (side & (side - 1)) == 0; };
    const bool levels = mipmaps && size_.x * size_.y > 1;
    return std::uint32_t(even(size_.x) && even(size_.y)) | std::uint32_t(levels) << 1 |
           std::uint32_t(filterMode) << 2 | std::uint32_t(wrapMode) << 4 |
           std::uint32_t(wrapModeV.value_or(wrapMode)) << 6 | std::uint32_t(srgb) << 8;
}

void Texture::Bind(int unit) {
    if (!texture_.Exists() || uploadedSrgb_ != srgb) {
        dirty_ = filled_;
        allocated_ = false;
        applied_.reset();
    }
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture_.Name());

    bool changed = Upload();
    const WrapMode wrapV = wrapModeV.value_or(wrapMode);
    if (const Sampling sampling{filterMode, wrapMode, wrapV, mipmaps}; applied_ != sampling) {
        applied_ = sampling;
        ApplySampling(filterMode, wrapMode, wrapV, mipmaps);
        changed = true;
    }
    if (changed && mipmaps && size_.x * size_.y > 1) UploadMipmaps();
}

// The levels are made here rather than by glGenerateMipmap: a software rasteriser makes those
// with a program of its own for each format and shape of texture, which it compiles anew in each
// process, tens of milliseconds each on the first frame that shows them.
void Texture::UploadMipmaps() {
    const GLenum format = uploadedSrgb_ ? GL_SRGB8_ALPHA8 : GL_RGBA8;
    Image level = NextLevel(image_, uploadedSrgb_);
    for (int index = 1;; ++index) {
        glTexImage2D(GL_TEXTURE_2D, index, GLint(format), level.Width(), level.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.Pixels().data());
        if (level.Width() == 1 && level.Height() == 1) break;
        level = NextLevel(level, uploadedSrgb_);
    }
}

bool Texture::Upload() {
    const PixelRect area = std::exchange(dirty_, {});
    if (area.Empty() && allocated_) return false;
    const bool whole = area == image_.Area();
    if (!std::exchange(allocated_, true) || whole) {
        // An unfilled texture's storage is made empty, and only what is filled goes in.
        uploadedSrgb_ = srgb;
        glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, size_.x, size_.y, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, whole ? image_.Pixels().data() : nullptr);
    }
    if (area.Empty()) return true;
    if (!whole) {
        const Color32* first = &image_.At(area.x, area.y);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, image_.Width());
        glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, first);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    return true;
}

void Texture::TearDown() {
    image_ = {};
    texture_.Delete();
}

}  // namespace engine
