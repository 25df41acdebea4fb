#pragma once

#include "engine/render/material.h"
#include "look/passes/scriptable_renderer_feature.h"

namespace diorama {

/// The authored settings of the blur. A change reaches the pass only when the feature is made
/// again (Create).
struct DownSampleBlurSettings {
    engine::PassEvent renderPassEvent = engine::PassEvent::AfterTransparents;
    Ref<engine::Material> blurMaterial;  ///< Used for every blit; samples "_MainTex".
    int blurPasses = 1;                  ///< Blurring blits: authored 2 to 4.
    int downsample = 1;                  ///< Divides the camera's width and height: 1 to 4.
    bool copyToFramebuffer = true;       ///< Else the result is the global texture `targetName`.
    std::string targetName = "_ScreenBlurTex";

    FIELDS(renderPassEvent, blurMaterial, blurPasses, downsample, copyToFramebuffer, targetName)
};

/// Blurs the camera's picture at a fraction of its size, while the global float
/// "_RenderFeatureScrCaptureStatus" is not 0.
class DownSampleScreenBlur final : public ScriptableRendererFeature {
public:
    /// The blits through the blur material, with "_blurOffset" rising from one to the next, at
    /// 1/`downsample` of the camera's size in two 8-bit temporary textures.
    class CustomRenderPass final : public engine::RenderPass {
    public:
        static constexpr std::string_view profilerTag = "DownSampleScreenBlur";

        explicit CustomRenderPass(const DownSampleBlurSettings& settings);

        void Setup(Ref<engine::Texture> colour) { source = std::move(colour); }

        /// Takes the two temporary textures for a camera target of that size.
        void Configure(Vector2Int cameraSize);
        void Execute(engine::RenderContext& context) override;
        /// Gives both temporary textures back.
        void FrameCleanup();

        Ref<engine::Texture> source;  ///< The camera's colour for this execution.
        /// The temporary textures, which shaders also see by these names while the pass runs.
        const engine::PropertyId tmpId1 = "tmpBlurRT1";
        const engine::PropertyId tmpId2 = "tmpBlurRT2";
        Ref<engine::RenderTexture> tmpRT1, tmpRT2;

        const Ref<engine::Material> blurMaterial;
        const int passes;
        const int downsample;
        const bool copyToFramebuffer;
        const std::string targetName;
    };

    DownSampleBlurSettings settings;

    /// Builds the pass from the settings as they are now.
    void Create() override;
    void AddRenderPasses(std::vector<Ref<engine::RenderPass>>& passes,
                         engine::Camera& camera) override;

    const Ref<CustomRenderPass>& Pass() const { return scriptablePass_; }

    FIELDS(settings)

private:
    Ref<CustomRenderPass> scriptablePass_;
};

}  // namespace diorama
