#include "look/passes/opaque_tex_counter.h"

#include "base/global.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_pipeline.h"
#include "look/passes/renderer_global_controller_feature.h"

namespace diorama {
namespace {

int& Counter() {
    return RendererGlobalControllerFeature::Get().requireOpaqueTextureObjCounter;
}

/// The setting of the quality level in force: what the pipeline reads at each camera.
void RequireOpaqueTexture(bool on) {
    engine::QualitySettings::Get().Pipeline().requireOpaqueTexture = on;
}

}  // namespace

REGISTER_TYPE(OpaqueTexCounter);

RendererGlobalControllerFeature& RendererGlobalControllerFeature::Get() {
    return Global<RendererGlobalControllerFeature>::Get();
}

void OpaqueTexCounter::Wake() {
    renderer_ = GetComponent<engine::Renderer>();
}

void OpaqueTexCounter::OnEnable() {
    if (curVisibleState_) ++Counter();
    beginCamera_ = engine::RenderPipeline::Get().beginCameraRendering.Connect(
        {this, &OpaqueTexCounter::BeginCameraRendering});
}

void OpaqueTexCounter::OnDisable() {
    beginCamera_ = {};
    if (curVisibleState_) --Counter();
    RequireOpaqueTexture(Counter() > 0);
    // What was applied is remembered, so that enabling the object again switches the copy back on.
    previousCounter_ = Counter();
}

void OpaqueTexCounter::BeginCameraRendering(engine::Camera&) {
    const auto renderer = renderer_.Lock();
    if (!renderer) return;
    curVisibleState_ = renderer->IsVisible();
    SetCopyColorPass();
    if (curVisibleState_ == previousVisibleState_) return;
    Counter() += curVisibleState_ ? 1 : -1;
    previousVisibleState_ = curVisibleState_;
}

void OpaqueTexCounter::SetCopyColorPass() {
    const int counter = Counter();
    if (counter == previousCounter_) return;
    RequireOpaqueTexture(counter > 0);
    previousCounter_ = counter;
}

}  // namespace diorama
