/*
 * Holds a cube map's GL texture, whose storage is made on first use instead of in the constructor.
 * Bind and CopyFace both go through Allocate, so either may come first. TearDown returns the
 * object to its unallocated state.
 */
#include "engine/render/cubemap.h"

#include <GLES3/gl31.h>

#include <bit>

#include "base/global.h"

namespace engine {
namespace {

// One pixel a face is enough, as Allocate fills new faces with zeros.
struct StockCubemaps {
    Ref<Cubemap> black = [] {
        auto cube = New<Cubemap>(1);
        cube->SetName("black cube");
        cube->filterMode = FilterMode::Point;
        return cube;
    }();
};

}  // namespace

Cubemap::Cubemap(int side) : Texture(Vector2Int(side)) {
    if (side < 1) throw Error("a cube map of side {}", side);
    filterMode = FilterMode::Trilinear;
    wrapMode = WrapMode::Clamp;
    mipmaps = true;
}

Ref<Cubemap> Cubemap::Black() {
    return Global<StockCubemaps>::Get().black;
}

Quaternion Cubemap::FaceRotation(int face) {
    // With z negated, GL's face n looks along these, its rows running up the second.
    static const std::array<std::pair<Vector3, Vector3>, 6> kFaces{{{kRight, -kUp},
                                                                    {-kRight, -kUp},
                                                                    {kUp, -kForward},
                                                                    {-kUp, kForward},
                                                                    {-kForward, -kUp},
                                                                    {kForward, -kUp}}};
    const auto& [forward, up] = At(kFaces, face);
    return LookRotation(forward, up);
}

// Counts levels down to a single pixel: a side of 256 has 9, from 256 to 1, and a side of 1 has 1.
int Cubemap::MipCount() const {
    return std::bit_width(unsigned(Width()));
}

void Cubemap::Allocate() {
    // The flag alone is not enough: if the texture no longer exists, its storage must be made
    // again, and its faces start out clear. Otherwise this must return, since glTexStorage2D may
    // be called only once for a texture.
    if (allocated_ && texture_.Exists()) return;
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture_.Name());
    glTexStorage2D(GL_TEXTURE_CUBE_MAP, MipCount(), GL_RGBA8, Width(), Height());
    // The filter mode takes effect here, when the storage is made; Bind does not apply it again.
    const GLint minify = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER,
                    filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) {
        glTexParameteri(GL_TEXTURE_CUBE_MAP, axis, GL_CLAMP_TO_EDGE);
    }
    // Transparent black until drawn into: a face that was never drawn reflects nothing.
    const std::vector<Color32> clear(std::size_t(Width()) * Height());
    // GL numbers the six face targets in a row from +x, so adding the index picks the face.
    for (int face = 0; face < 6; ++face) {
        glTexSubImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, 0, 0, Width(), Height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, clear.data());
    }
    if (MipCount() > 1) glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    allocated_ = true;
}

void Cubemap::Bind(int unit) {
    // The unit is chosen first because Allocate may bind the texture too, and would otherwise
    // disturb whichever unit was active.
    glActiveTexture(GL_TEXTURE0 + unit);
    Allocate();
    // Still needed after Allocate, which returns without binding when the storage already exists.
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture_.Name());
}

void Cubemap::CopyFace(int face, const RenderTarget& source, bool last) {
    Allocate();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture_.Name());
    const PixelRect& area = source.viewport;
    glCopyTexSubImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, 0, 0, area.x, area.y,
                        std::min(area.width, Width()), std::min(area.height, Height()));
    // Waits for the last face, since the smaller levels are made from all six.
    if (last && MipCount() > 1) glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
}

void Cubemap::TearDown() {
    texture_.Delete();
    allocated_ = false;
}

}  // namespace engine
