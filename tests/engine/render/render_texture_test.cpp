/*
 * Renders a red square into textures with and without depth and compares the memory they hold.
 */
#include "engine/render/render_texture.h"

#include "engine/render/camera.h"
#include "stage.h"

namespace engine {
namespace {

using RenderTextureTest = Stage;

TEST_F(RenderTextureTest, AColourOnlyTextureKeepsNoDepthWhenACameraDrawsIntoIt) {
    Square(Unlit(kRed));
    const auto full = New<RenderTexture>(RenderTextureDescriptor{.width = 64, .height = 32});
    const auto flat =
        New<RenderTexture>(RenderTextureDescriptor{.width = 64, .height = 32, .depth = false});
    // Memory is taken on first use, not on construction.
    EXPECT_EQ(flat->GpuBytes(), 0U);
    for (const auto& target : {full, flat}) {
        camera->targetTexture = target;
        camera->Render();
        camera->targetTexture = nullptr;
        // Drawn all the same.
        EXPECT_EQ(target->ReadPixels({0, 0, 64, 32}).At(32, 16), kRed);
    }
    // Colour takes 4 bytes a pixel, 8192 here; depth takes 4 more, 16384 in all.
    EXPECT_EQ(flat->GpuBytes(), 64U * 32 * 4);
    EXPECT_EQ(full->GpuBytes(), 64U * 32 * 8);
    flat->Release();
    EXPECT_EQ(flat->GpuBytes(), 0U);
}

}  // namespace
}  // namespace engine
