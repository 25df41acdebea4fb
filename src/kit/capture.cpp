/*
 * Renders a camera into a temporary target and reads the pixels back into a new texture. The
 * camera's own target is replaced just for the render; the material and then the alpha fill are
 * applied to the result.
 */
#include "kit/capture.h"

#include "base/connection.h"
#include "base/numbers.h"
#include "engine/platform/platform.h"
#include "engine/render/blit.h"

namespace diorama {

using engine::RenderTexture;
using engine::Texture;

Ref<Texture> CameraExtension::Capture(const Ref<engine::Camera>& camera, const Rect& rect,
                                      const CaptureOptions& options) {
    // Fractions are dropped: a width of 99.9 reads 99 pixels.
    const engine::PixelRect area{TruncateToInt(rect.x), TruncateToInt(rect.y),
                                 TruncateToInt(rect.width), TruncateToInt(rect.height)};
    const engine::ScreenFacts& screen = engine::Platform::Get().screen;
    const auto target = options.screenSized
                            ? RenderTexture::GetTemporary(screen.width, screen.height)
                            : RenderTexture::GetTemporary(area.width, area.height);
    {
        // Puts the previous target back when this block ends, also when Render throws.
        const Connection restore([&, previous = std::exchange(camera->targetTexture, target)] {
            camera->targetTexture = previous;
        });
        camera->Render();
    }
    if (options.material) engine::Blit(target, *target, options.material);

    engine::Image image = target->ReadPixels(area);
    if (options.opaque) {
        // Done after the blit, so alpha written by the material is overwritten too.
        for (engine::Color32& pixel : image.Pixels()) pixel.a = 255;
    }
    return New<Texture>(std::move(image));
}

Ref<Texture> TextureExtension::ToTexture2D(const Ref<Texture>& texture) {
    return New<Texture>(texture->ReadPixels());
}

}  // namespace diorama
