/*
 * Takes one camera from its features' passes to finished pixels. Render gathers the passes, then
 * the draw list, then lights and shadows, and hands over to Draw, which runs opaque draws, sky,
 * transparent draws and the passes between them. These steps share `list_`, `passes_` and the
 * uniforms in `view_`, so their order matters: each reads what earlier ones left there. Drawing
 * goes straight to the destination, or through a texture that is copied there at the end.
 */
#include "engine/render/camera_renderer.h"

#include "base/raise_guarded.h"
#include "base/snapshot.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "engine/render/gl/painter.h"
#include "engine/render/kept_picture.h"
#include "engine/render/lighting.h"
#include "engine/render/lod_group.h"
#include "engine/render/reflection_probe.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/shadow_map.h"

namespace engine {
namespace {

const PropertyId kView = "_View";
const PropertyId kProjection = "_Projection";
const PropertyId kViewProjection = "_ViewProjection";
const PropertyId kEye = "_Eye";
const PropertyId kTargetSize = "_TargetSize";
const PropertyId kTime = "_Time";
const PropertyId kSkinWeights = "_SkinWeights";
const PropertyId kOpaqueTexture = "_CameraOpaqueTexture";

bool ClearsColor(const Camera& camera) {
    return camera.clearFlags == ClearFlags::Skybox || camera.clearFlags == ClearFlags::SolidColor;
}

bool CastsShadows(const Ref<Light>& light, const Camera& camera, const PipelineSettings& settings) {
    return light && light->shadows != LightShadows::None && light->shadowStrength > 0 &&
           camera.renderShadows && settings.mainLightCastShadows;
}

/// The texture that a camera must draw into on its way to the screen, if any.
Ref<RenderTexture> IntermediateFor(const Camera& camera, const PipelineSettings& settings) {
    // Copying a texture back covers the whole area, so a camera that draws over what is already
    // there must do so directly.
    if (camera.targetTexture || !ClearsColor(camera)) return nullptr;
    const Vector2Int full = camera.PixelArea().Size();
    // Written so that a NaN scale also ends up as 0.1. At a scale of 0.5, an area of 1920 by 1080
    // gives a texture of 960 by 540.
    const float scale = settings.renderScale > 0.1f ? std::min(settings.renderScale, 2.f) : 0.1f;
    const Vector2Int size = glm::max(Vector2Int(glm::round(Vector2(full) * scale)), 1);
    if (size == full && settings.msaaSampleCount <= 1) return nullptr;
    return RenderTexture::GetTemporary({size.x, size.y, settings.msaaSampleCount});
}

}  // namespace

void CameraRenderer::Render(Camera& camera, RenderPipeline& pipeline) {
    screenPicture_ = nullptr;
    const PixelRect area = camera.PixelArea();
    if (area.Empty()) return;
    // Declared before anything is gathered, so that the early return without a GL context also
    // empties the list and the passes.
    const Connection release([this] { Release(); });

    // Features come first because Keeps judges the camera by the passes they add.
    for (const Ref<RendererFeature>& feature : Snapshot(pipeline.features)) {
        if (feature) Guarded([&] { feature->AddRenderPasses(passes_, camera); });
    }
    const PipelineSettings settings = QualitySettings::Get().Pipeline();
    const Lighting lighting(camera, RenderSettings::Active(), settings.maxAdditionalLights);
    const Ref<Light>& sun = lighting.MainLight();
    const bool shadows = CastsShadows(sun, camera, settings);

    LodGroup::SelectAll(camera);
    // Must precede collecting: DrawList::Add tests each item against the frustum and the masks
    // that are set here.
    list_.Begin(camera, shadows ? sun->cullingMask : LayerMask());
    Renderer::CollectAll(list_);
    RaiseGuarded(pipeline.collecting, list_);
    if (!HasGlContext()) return;

    // Items have their final addresses only once the list is closed, and the lights must be known
    // before Sort, which batches by them.
    for (DrawList::Entry& entry : list_.Close()) {
        entry.lights = lighting.Reaching(*entry.item->bounds, entry.item->layer);
    }
    list_.Sort();
    lighting.Publish(view_);
    view_.SetFloat(kTime, Time::Now());
    view_.SetFloat(kSkinWeights, float(Clamp(QualitySettings::Get().Current().skinWeights, 1, 4)));

    std::uint32_t features = lighting.ExtraLightFeatures();
    if (RenderSettings::Active().fog) features |= ShaderFeature::kFog;
    features |= ReflectionProbe::Publish(list_, view_);
    // A camera that stops keeping gives its picture back at the frame's end.
    const bool keep = Keeps(camera, settings);
    // Reset for each camera, or Draw could take up the shadows of the one before.
    shadowed_ = false;
    if (shadows) {
        features |= DrawShadowMap(list_, *sun, settings, view_, keep ? &shadowFrame_ : nullptr);
        shadowed_ = features & ShaderFeature::kShadowed;
    }

    const TargetScope scope;
    const Ref<RenderTexture> texture = camera.targetTexture;
    // The framebuffer has to be read now, while the screen is still bound; binding the
    // intermediate would change what Current returns.
    const RenderTarget destination{
        (texture ? texture->BindTarget(true) : RenderTarget::Current()).framebuffer, area};
    Ref<RenderTexture> intermediate = IntermediateFor(camera, settings);
    // Keeping a picture needs a texture even at full size and one sample, where IntermediateFor
    // gives none.
    if (!intermediate && keep) intermediate = KeptPicture::FrameTexture(camera, area.Size());
    // A camera that keeps its picture clears or copies over all of its target in every frame.
    Draw(camera, intermediate ? intermediate->BindTarget(true, keep) : destination, features, keep);
    screenPicture_ = texture ? nullptr : intermediate;
    if (!intermediate) return;
    intermediate->Resolved().CopyTo(destination);
    // Depth alone is cleared: the camera's own depth went to the intermediate, so what the
    // destination holds does not belong to the copied picture.
    destination.Clear(std::nullopt, true);
}

/// Whether the camera may keep its still picture: one that clears the screen, of one sample a
/// pixel, with no pass among its opaque draws and no sky that moves.
bool CameraRenderer::Keeps(const Camera& camera, const PipelineSettings& settings) const {
    if (!settings.keepStillPicture || camera.targetTexture || !ClearsColor(camera) ||
        settings.msaaSampleCount > 1) {
        return false;
    }
    if (const auto& sky = RenderSettings::Active().skybox;
        sky && sky->shader && sky->shader->Animated() && camera.clearFlags == ClearFlags::Skybox) {
        return false;
    }
    // Passes up to this event run inside the part of Draw that DrawOpaques can replace, so they
    // would be skipped whenever it does. Later passes run in every frame and do no harm.
    return std::ranges::none_of(passes_, [](const Ref<RenderPass>& pass) {
        return pass && pass->event <= PassEvent::AfterSkybox;
    });
}

void CameraRenderer::Draw(Camera& camera, const RenderTarget& target, std::uint32_t features,
                          bool keep) {
    target.Bind();
    const Matrix4 toWorld = camera.CameraToWorldMatrix();
    // An orthographic camera has no single eye point, so it passes its direction with w 0; a
    // perspective one passes its position with w 1.
    SetView(camera.WorldToCameraMatrix(), camera.ProjectionMatrix(),
            camera.orthographic ? -toWorld[2] : toWorld[3], target.viewport.Size());
    RenderContext context(target, view_, &list_, features);

    // When DrawOpaques returns true, it stands in for everything up to the sky. When it returns
    // false, or the camera keeps nothing, the block below draws that part.
    if (!keep || !KeptPicture::DrawOpaques({.context = context,
                                            .target = target,
                                            .view = view_,
                                            .features = features,
                                            .shadows = shadowed_ ? &shadowFrame_ : nullptr})) {
        target.Bind();
        // Colour and depth are decided apart: a mode that is neither Skybox, SolidColor nor
        // Nothing clears depth only. A Skybox camera without a sky material is left with the
        // background colour.
        target.Clear(ClearsColor(camera) ? std::optional(camera.backgroundColor) : std::nullopt,
                     camera.clearFlags != ClearFlags::Nothing);
        RunPasses(PassEvent::BeforeOpaques, context);
        context.DrawRenderers({.maxQueue = RenderQueue::kLastOpaque});
        RunPasses(PassEvent::AfterOpaques, context);
        if (const auto sky = RenderSettings::Active().skybox;
            sky && camera.clearFlags == ClearFlags::Skybox) {
            Painter(&view_).DrawFullScreen(*sky, 0, nullptr, true);
        }
        RunPasses(PassEvent::AfterSkybox, context);
    }
    // Taken between the opaque and the transparent draws, so that transparent shaders can read
    // what lies behind them. It sits outside the block above, so frames with a kept picture get it
    // too.
    if (QualitySettings::Get().Pipeline().requireOpaqueTexture) {
        view_.SetTexture(kOpaqueTexture, context.CopyColor());
    }
    RunPasses(PassEvent::BeforeTransparents, context);
    // Starts one past the end of the opaque range, so no queue is drawn twice or left out.
    context.DrawRenderers({.minQueue = RenderQueue::kLastOpaque + 1});
    RunPasses(PassEvent::AfterTransparents, context);
    RunPasses(PassEvent::BeforePostProcessing, context);
    if (camera.renderPostProcessing) RunPasses(PassEvent::PostProcessing, context);
    RunPasses(PassEvent::AfterRendering, context);
}

// Passes of one event run in the order in which the features added them.
void CameraRenderer::RunPasses(PassEvent event, RenderContext& context) {
    for (const Ref<RenderPass>& pass : passes_) {
        if (pass && pass->event == event) Guarded([&] { pass->Execute(context); });
    }
}

void CameraRenderer::RenderOverlay(RenderPipeline& pipeline) {
    const ScreenFacts& screen = Platform::Get().screen;
    const TargetScope scope;
    const RenderTarget target{RenderTarget::Current().framebuffer,
                              {0, 0, screen.width, screen.height}};
    target.Bind();
    const Vector2 size = target.viewport.Size();
    constexpr float kDepthRange = 10000;
    view_.SetFloat(kTime, Time::Now());
    // One unit is one pixel, with the origin at the lower left: on a screen of 1280 by 720, the
    // point (640, 360) lands in the centre.
    SetView({}, glm::ortho(0.f, size.x, 0.f, size.y, -kDepthRange, kDepthRange), {-kForward, 0},
            target.viewport.Size());
    RenderContext context(target, view_, nullptr, 0);
    // Otherwise depth left by the cameras could hide the overlay.
    context.ClearDepth();
    RaiseGuarded(pipeline.overlay, context);
}

void CameraRenderer::SetView(const Matrix4& view, const Matrix4& projection, const Vector4& eye,
                             Vector2Int size) {
    view_.SetMatrix(kView, view);
    view_.SetMatrix(kProjection, projection);
    view_.SetMatrix(kViewProjection, projection * view);
    view_.SetVector(kEye, eye);
    // Holds the size and its inverse: 800 by 400 gives (800, 400, 0.00125, 0.0025).
    view_.SetVector(kTargetSize, {Vector2(size), 1.f / Vector2(size)});
}

// Drops what belonged to this camera's frame. `screenPicture_` is left alone, since
// TakeScreenPicture hands it out after Render has returned.
void CameraRenderer::Release() {
    list_.Clear();
    passes_.clear();
    ReleaseShadowMap(view_);
    shadowFrame_.stillDepths = nullptr;
    view_.SetTexture(kOpaqueTexture, nullptr);
    ReflectionProbe::Release(view_);
}

}  // namespace engine
