/*
 * Redraws the camera's picture through the material of the active volume. For each camera the
 * feature fetches that volume, hands its material to the single pass it keeps, and enqueues the
 * pass. On execution the pass copies the colour, publishes the copy as a global for the shader,
 * draws, and then clears both the global and its own handle.
 */
#include "look/passes/full_screen_effect_feature.h"

#include "base/connection.h"

namespace diorama {
namespace {

const engine::PropertyId kIntensity = "_intensity";

}  // namespace

REGISTER_TYPE(FullScreenEffectVolume);
REGISTER_TYPE(FullScreenEffectFeature);

bool FullScreenEffectVolume::IsActive() const {
    // The material is tested first, so an empty setting counts as inactive and its float is not
    // read.
    return effectMaterial.value && effectMaterial.value->GetFloat(kIntensity) > 0;
}

void FullScreenEffectPass::OnCameraSetup(engine::RenderContext& context) {
    // One sample a pixel and no depth: what the copy of the camera's colour is.
    mainTexHandle = context.CopyColor();
    mainTexDesc = mainTexHandle->Descriptor();
    engine::ShaderGlobals::Get().SetTexture(mainTexID, mainTexHandle);
}

void FullScreenEffectPass::Execute(engine::RenderContext& context) {
    if (!material) return;
    OnCameraSetup(context);
    const Connection cleanup([this] { OnCameraCleanup(); });
    // This draw writes to the camera's target, so it samples the copy instead.
    context.BlitToTarget(mainTexHandle, material, 0);
}

void FullScreenEffectPass::OnCameraCleanup() {
    engine::ShaderGlobals::Get().SetTexture(mainTexID, nullptr);
    mainTexHandle = nullptr;
}

void FullScreenEffectFeature::Create() {
    // An existing pass is kept, so calling this again only refreshes its tag and event.
    if (!effectPass_) effectPass_ = New<FullScreenEffectPass>();
    effectPass_->profilerTag = name;
    effectPass_->event = engine::PassEvent::BeforePostProcessing;
}

void FullScreenEffectFeature::AddRenderPasses(std::vector<Ref<engine::RenderPass>>& passes,
                                              engine::Camera&) {
    if (!effectPass_) Create();
    settings_ = engine::VolumeStack::Get<FullScreenEffectVolume>();
    // There are no preview cameras of an authoring tool here to leave out.
    if (!settings_ || !settings_->IsActive()) return;
    effectPass_->material = settings_->effectMaterial.value;
    if (effectPass_->material->GetFloat(kIntensity) > 0) passes.push_back(effectPass_);
}

}  // namespace diorama
