/*
 * Adds the component's features to the pipeline's list on enabling, right after Create, and on
 * disabling erases the entries that its own list holds; a feature dropped from that list in
 * between would stay installed.
 */
#include "look/passes/renderer_data.h"

#include "engine/render/render_pipeline.h"

namespace diorama {

REGISTER_TYPE(RendererData);

void RendererData::OnEnable() {
    auto& installed = engine::RenderPipeline::Get().features;
    for (const Ref<ScriptableRendererFeature>& feature : features) {
        if (!feature) continue;
        feature->Create();
        installed.push_back(feature);
    }
}

void RendererData::OnDisable() {
    std::erase_if(engine::RenderPipeline::Get().features,
                  [&](const Ref<engine::RendererFeature>& one) {
                      return std::ranges::find(features, one) != features.end();
                  });
}

}  // namespace diorama
