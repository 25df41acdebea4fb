#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_texture.h"

namespace engine {

/// What a camera that keeps its still picture needs of the frame's shadow map.
struct ShadowFrame {
    /// The depths of the casters that stood still alone, once they have stood still for a frame;
    /// else empty, and the map was drawn whole.
    Ref<RenderTexture> stillDepths;
    /// Tells apart the set of still casters, with the map's fit.
    std::uint64_t stillCasters = 0;
    /// The way the light goes, in the world.
    Vector3 direction;
    /// How far beyond a caster, in world units, its shadow's soft edge and bias may reach.
    float reach = 0;
    /// In the world: the casters drawn over the still depths, whose shadows change the picture.
    std::vector<Bounds> movingCasters;
};

/// Draws the main light's shadow map for one camera and writes to `view` what lighting.glsl needs
/// of it. Returns the shader features for receivers: none if no shadow can be seen.
///
/// The map is fitted around the shadows that the camera sees, unless the app has published a fit of
/// its own as shader globals: orthographic matrices "_CustomShadowMaticesProject" and
/// "_CustomShadowMaticesView" (neither zero nor the identity), and optionally the map's size as
/// "_CustomizedShadowResolution" and a blur radius in texels as "_ShadowBlurParam". A fit made for
/// one camera names it in "_CustomShadowCamera" (PublishShadowCamera): any other camera fits a map
/// of its own. Any "_GlobalShadowIntensity" scales the light's shadow strength.
/// If `frame` is given, it learns what a kept picture needs; its buffers are reused.
std::uint32_t DrawShadowMap(const DrawList& list, const Light& light,
                            const PipelineSettings& settings, PropertyBlock& view,
                            ShadowFrame* frame = nullptr);

/// Names the camera that the published fit is for, or with null leaves it to every camera.
void PublishShadowCamera(const Camera* camera);

/// Has `view` let go of the map, which goes back to the pool.
void ReleaseShadowMap(PropertyBlock& view);

/// Gives back the depths kept for cameras that drew no shadow map since the last call. The
/// pipeline calls it once a frame.
void ForgetUnusedShadowDepths();

}  // namespace engine
