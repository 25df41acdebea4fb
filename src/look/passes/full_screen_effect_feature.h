#pragma once

#include "engine/render/material.h"
#include "engine/render/volume.h"
#include "look/passes/scriptable_renderer_feature.h"

namespace diorama {

/// A volume's setting that holds a material, and whether it overrides the stack's.
struct MaterialParameter {
    Ref<engine::Material> value;
    bool overrideState = false;
    FIELDS(value, overrideState)
};

/// The material of the full-screen effect, blended from the scene's volumes.
struct FullScreenEffectVolume final : engine::VolumeComponent {
    MaterialParameter effectMaterial;

    /// When the material is set and its "_intensity" is above 0.
    bool IsActive() const;
    bool IsTileCompatible() const { return false; }

    FIELDS(effectMaterial, (VolumeComponent))
};

/// Copies the camera's picture and draws it back through the effect material's first pass, which
/// reads the copy as "_FullScreenEffectRT" (and as "_MainTex").
class FullScreenEffectPass final : public engine::RenderPass {
public:
    static constexpr std::string_view m_ProfilerTag = "FullScreenEffectPass";
    static constexpr std::string_view MainTex = "_FullScreenEffectRT";

    void OnCameraSetup(engine::RenderContext& context);
    void Execute(engine::RenderContext& context) override;
    void OnCameraCleanup();

    std::string profilerTag;
    Ref<engine::Material> material;
    const engine::PropertyId mainTexID = MainTex;
    engine::RenderTextureDescriptor mainTexDesc;  ///< The camera's, with one sample a pixel.
    Ref<engine::RenderTexture> mainTexHandle;     ///< Between setup and cleanup.
};

/// Enqueues the full-screen pass, just before post-processing, for each camera that the active
/// FullScreenEffectVolume has a material for, while its "_intensity" is above 0.
class FullScreenEffectFeature final : public ScriptableRendererFeature {
public:
    std::string name = "FullScreenEffect";

    /// Makes the pass if there is none.
    void Create() override;
    void AddRenderPasses(std::vector<Ref<engine::RenderPass>>& passes,
                         engine::Camera& camera) override;

    const Ref<FullScreenEffectPass>& Pass() const { return effectPass_; }

    FIELDS(name)

private:
    Ref<FullScreenEffectPass> effectPass_;
    Ref<FullScreenEffectVolume> settings_;
};

}  // namespace diorama
