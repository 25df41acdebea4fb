/*
 * Draws a texture over a whole target, through the caller's material or a shared plain copy. Blit
 * binds the destination and leaves the drawing to BlitToBoundTarget, which reuses one global
 * property block.
 */
#include "engine/render/blit.h"

#include "base/global.h"
#include "engine/render/gl/painter.h"

namespace engine {
namespace {

const PropertyId kMainTex = "_MainTex";
const PropertyId kTexelSize = "_MainTex_TexelSize";

struct Blitter {
    Ref<Material> copy = New<Material>(Shader::Find("Blit"));
    PropertyBlock input;
};

}  // namespace

void Blit(const Ref<Texture>& source, RenderTexture& destination, const Ref<Material>& material,
          int pass) {
    if (!HasGlContext()) return;
    // GL leaves it undefined to sample a texture while drawing into it, so the source is copied
    // first.
    if (source == &destination) {
        const auto copy = RenderTexture::GetTemporary(source->Width(), source->Height());
        Blit(source, *copy);
        return Blit(copy, destination, material, pass);
    }
    const TargetScope scope;
    destination.BindTarget(false);
    detail::BlitToBoundTarget(source, material, pass, nullptr);
}

void detail::BlitToBoundTarget(const Ref<Texture>& source, const Ref<Material>& material, int pass,
                               const PropertyBlock* view) {
    auto& [copy, input] = Global<Blitter>::Get();
    const Vector2 size = source ? source->Size() : Vector2Int(1);
    input.SetTexture(kMainTex, source);
    // A 256 by 128 source gives (1/256, 1/128, 256, 128).
    input.SetVector(kTexelSize, {1.f / size, size});
    Painter(view).DrawFullScreen(material ? *material : *copy, pass, &input, false);
    // The block is global and would otherwise keep referring to the source after the draw.
    input.SetTexture(kMainTex, nullptr);
}

}  // namespace engine
