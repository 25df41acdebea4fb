#pragma once

#include "engine/scene/component.h"
#include "look/passes/scriptable_renderer_feature.h"

namespace diorama {

/// A renderer's settings: the features that it adds to the pipeline while it is enabled, each
/// made again (Create) when it is installed, so that a changed setting takes effect.
///
///     "RendererData": {"features": [{"type": "DownSampleScreenBlur", "settings": {...}}]}
class RendererData final : public engine::Component {
public:
    std::vector<Ref<ScriptableRendererFeature>> features;

    FIELDS(features)

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace diorama
