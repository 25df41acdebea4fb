#pragma once

#include "engine/render/material.h"
#include "engine/render/render_texture.h"

namespace engine {

/// Covers `destination` with `source`: as it is, or through a pass of `material`, whose shader
/// includes "fullscreen.glsl" and samples it as "_MainTex". The two textures may be the same, and
/// with a material `source` may be empty. Without a GL context it does nothing.
void Blit(const Ref<Texture>& source, RenderTexture& destination,
          const Ref<Material>& material = nullptr, int pass = 0);

namespace detail {

/// The same onto whatever is bound. `view` has a camera's values, or is null.
void BlitToBoundTarget(const Ref<Texture>& source, const Ref<Material>& material, int pass,
                       const PropertyBlock* view);

}  // namespace detail
}  // namespace engine
