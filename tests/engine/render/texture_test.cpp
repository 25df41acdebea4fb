#include "engine/render/texture.h"

#include <GLES3/gl31.h>

#include <algorithm>
#include <cstdlib>

#include "stage.h"

namespace engine {
namespace {

using TextureTest = test::GlTest;

/// Pixels that no filter can smooth into agreement by chance.
Image Noise(int width, int height, unsigned seed) {
    Image image(width, height);
    for (Color32& pixel : image.Pixels()) {
        seed = seed * 1103515245u + 12345u;
        pixel = {std::uint8_t(seed >> 24), std::uint8_t(seed >> 16), std::uint8_t(seed >> 8),
                 std::uint8_t(seed >> 4)};
    }
    return image;
}

/// A level of a GL texture as it is stored, through a framebuffer.
Image ReadLevel(GLuint texture, int level, int width, int height) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    Image pixels(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Pixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

int LargestDifference(const Image& one, const Image& other) {
    int largest = 0;
    for (std::size_t at = 0; at < one.Pixels().size(); ++at) {
        const Color32 a = one.Pixels()[at];
        const Color32 b = other.Pixels()[at];
        largest = std::max({largest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                            std::abs(a.a - b.a)});
    }
    return largest;
}

/// Each level of `texture`, bound, beside those that glGenerateMipmap makes of the same pixels: the
/// same within a step or two of a byte, where the rasteriser's interpolated places and its sRGB
/// conversion differ from exact ones in their last bits, and each level is made from the last.
void ExpectTheGpusLevels(Texture& texture) {
    texture.Bind(0);
    GLuint reference = 0;
    glGenTextures(1, &reference);
    glBindTexture(GL_TEXTURE_2D, reference);
    glTexImage2D(GL_TEXTURE_2D, 0, texture.srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, texture.Width(),
                 texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels().Pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);

    int width = texture.Width();
    int height = texture.Height();
    for (int level = 0;; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level << ", " << width << " x " << height);
        EXPECT_LE(LargestDifference(ReadLevel(texture.GlName(), level, width, height),
                                    ReadLevel(reference, level, width, height)),
                  2);
        if (width == 1 && height == 1) break;
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
    glDeleteTextures(1, &reference);
}

TEST_F(TextureTest, ItsMipmapsAreTheOnesTheGpuMakes) {
    const Vector2Int sizes[] = {{64, 64}, {380, 100}, {5, 3}, {1, 7}};
    for (const bool srgb : {false, true}) {
        for (const Vector2Int& size : sizes) {
            SCOPED_TRACE(testing::Message() << size.x << " x " << size.y << (srgb ? " sRGB" : ""));
            const auto texture = New<Texture>(Noise(size.x, size.y, size.x * 31 + size.y));
            texture->mipmaps = true;
            texture->srgb = srgb;
            ExpectTheGpusLevels(*texture);

            // A patch is carried down to every level.
            texture->SetPixels(Noise(3, 2, 7), size.x / 2, size.y / 2);
            ExpectTheGpusLevels(*texture);
        }
    }
}

TEST_F(TextureTest, MipmapsTurnedOnLateAreMadeAtTheNextDraw) {
    const auto texture = New<Texture>(Noise(16, 8, 3));
    texture->Bind(0);
    texture->mipmaps = true;
    ExpectTheGpusLevels(*texture);
}

TEST_F(TextureTest, AnUnfilledOneHoldsWhatWasSetAndComesBackWithTheContext) {
    const auto texture = Texture::Unfilled({256, 128});
    EXPECT_TRUE(std::ranges::all_of(texture->Pixels().Pixels(),
                                    [](Color32 pixel) { return pixel == Color32{}; }));

    // Set before the first draw, set between draws, and a patch that runs past the corner.
    texture->SetPixels(Noise(20, 10, 1), 3, 4);
    texture->Bind(0);
    texture->SetPixels(Noise(30, 12, 2), 100, 60);
    texture->SetPixels(Noise(16, 16, 3), 248, 120);
    const auto expectSet = [&] {
        texture->Bind(0);
        const Image held = ReadLevel(texture->GlName(), 0, 256, 128);
        for (const PixelRect& patch :
             {PixelRect{3, 4, 20, 10}, PixelRect{100, 60, 30, 12}, PixelRect{248, 120, 8, 8}}) {
            EXPECT_EQ(held.Cropped(patch), texture->Pixels().Cropped(patch));
        }
    };
    expectSet();

    GlObject::ForgetAll();
    expectSet();
}

}  // namespace
}  // namespace engine
