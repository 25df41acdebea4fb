/*
 * Draws a full-screen material over the camera's picture before post-processing, when the volume
 * settings supply one with an intensity above zero. The feature hands that material to its one
 * pass whenever passes are gathered. The pass copies the camera's colour, publishes the copy as a
 * global texture and blits it back through the material.
 */
#include "look/features/full_screen_effect_feature.h"

#include "base/connection.h"

namespace diorama {
namespace {

const engine::PropertyId kIntensity = "_intensity";

}  // namespace

REGISTER_TYPE(FullScreenEffectVolume);
REGISTER_TYPE(FullScreenEffectFeature);

bool FullScreenEffectVolume::IsActive() const {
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
    // Runs the cleanup when the scope ends, so the global texture and the handle outlast the blit
    // but not this call.
    const Connection cleanup([this] { OnCameraCleanup(); });
    context.BlitToTarget(mainTexHandle, material, 0);
}

void FullScreenEffectPass::OnCameraCleanup() {
    engine::ShaderGlobals::Get().SetTexture(mainTexID, nullptr);
    mainTexHandle = nullptr;
}

void FullScreenEffectFeature::Create() {
    // A repeated Create keeps the pass and only refreshes its tag and event.
    if (!m_EffectPass) m_EffectPass = New<FullScreenEffectPass>();
    m_EffectPass->profilerTag = name;
    m_EffectPass->event = engine::PassEvent::BeforePostProcessing;
}

void FullScreenEffectFeature::AddRenderPasses(std::vector<Ref<engine::RenderPass>>& passes,
                                              engine::Camera&) {
    if (!m_EffectPass) Create();
    m_Settings = engine::VolumeStack::Get<FullScreenEffectVolume>();
    // There are no preview cameras of an authoring tool here to leave out.
    if (!m_Settings || !m_Settings->IsActive()) return;
    m_EffectPass->material = m_Settings->effectMaterial.value;
    if (m_EffectPass->material->GetFloat(kIntensity) > 0) passes.push_back(m_EffectPass);
}

}  // namespace diorama
