#include "engine/render/texture.h"

#include <GLES3/gl31.h>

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

}  // namespace

Texture::Texture(Image image) {
    SetImage(std::move(image));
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
    size_ = dirty_.Size();
}

void Texture::SetPixels(const Image& patch, int x, int y) {
    image_.Paste(patch, x, y);
    ++revision_;
    dirty_ = dirty_.Union(image_.Area().Intersection({x, y, patch.Width(), patch.Height()}));
}

void Texture::SetPixel(int x, int y, const Color& color) {
    image_.At(x, y) = Color32::From(color);
    ++revision_;
    dirty_ = dirty_.Union({x, y, 1, 1});
}

Image Texture::ReadPixels(const PixelRect& area) {
    return image_.Cropped(area);
}

void Texture::Bind(int unit) {
    if (!texture_.Exists() || uploadedSrgb_ != srgb) {
        dirty_ = image_.Area();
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
    if (changed && mipmaps && size_.x * size_.y > 1) glGenerateMipmap(GL_TEXTURE_2D);
}

bool Texture::Upload() {
    const PixelRect area = std::exchange(dirty_, {});
    if (area.Empty()) return false;
    const Color32* first = &image_.At(area.x, area.y);
    if (area == image_.Area()) {
        uploadedSrgb_ = srgb;
        glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, area.width, area.height,
                     0, GL_RGBA, GL_UNSIGNED_BYTE, first);
    } else {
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
