#pragma once

#include "look/passes/scriptable_renderer_feature.h"

namespace diorama {

/// Which renderers the fur pass draws.
struct FilterSettings {
    std::string RenderQueueType = "Opaque";  ///< Kept, and not used.
    engine::LayerMask LayerMask = engine::LayerMask::Everything();
    std::vector<std::string> PassNames{"FurRendererBase", "FurRendererLayer"};

    FIELDS(RenderQueueType, LayerMask, PassNames)
};

/// The authored settings of the fur pass.
struct PassSettings {
    std::string passTag = "FurRenderer";
    bool ShouldRender = true;  ///< Shown under "Settings"; the pass does not consult it.
    int PassLayerNum = 20;     ///< Shells drawn: authored 1 to 200.
    int QueueMin = 2000;       ///< Lowest render queue drawn, and the highest: 1000 to 5000.
    int QueueMax = 5000;
    engine::PassEvent PassEvent = engine::PassEvent::AfterSkybox;
    FilterSettings filterSettings;

    FIELDS(passTag, ShouldRender, PassLayerNum, QueueMin, QueueMax, PassEvent, filterSettings)
};

class FurRenderFeature;

/// Draws the renderers that pass the filter once a shell: shell 0 with the first named shader
/// pass, the others with the second, with the global "_FUR_OFFSET" at k / PassLayerNum. Such
/// passes are "manual", so that cameras do not draw them by themselves.
class FurRenderPass final : public engine::RenderPass {
public:
    FurRenderPass(const PassSettings& settings, FurRenderFeature& feature);

    void Execute(engine::RenderContext& context) override;

    std::string m_ProfilerTag;
    std::string renderQueueType;
    const PassSettings& settings;
    FurRenderFeature& furRenderFeature;
    std::vector<engine::PropertyId> m_ShaderTagIdList;
    engine::PropertyId shadowCasterSTI = "ShadowCaster";  ///< Not used in drawing.
    engine::DrawFilter filter;
    Ref<engine::Material> overrideMaterial;  ///< Not used in drawing.
    int overrideMaterialPassIndex = 0;       ///< Not used in drawing.
};

/// Draws fur as shells over what the camera culls. It keeps no list of fur objects.
class FurRenderFeature final : public ScriptableRendererFeature {
public:
    PassSettings settings;

    void Create() override;
    /// Always enqueues the pass.
    void AddRenderPasses(std::vector<Ref<engine::RenderPass>>& passes,
                         engine::Camera& camera) override;

    const Ref<FurRenderPass>& Pass() const { return scriptablePass_; }

    FIELDS(settings)

private:
    Ref<FurRenderPass> scriptablePass_;
};

}  // namespace diorama
