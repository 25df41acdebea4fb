/*
 * Draws the same filtered renderers over and over with a rising "_FUR_OFFSET", which gives the fur
 * its shells. The pass refers to the feature's settings, so the feature must outlive it and a new
 * PassLayerNum counts from the next execution. Queue limits, layers, pass names and the event are
 * taken at construction and need Create.
 */
#include "look/passes/fur_render_feature.h"

namespace diorama {
namespace {

const engine::PropertyId kFurOffset = "_FUR_OFFSET";

}  // namespace

REGISTER_TYPE(FurRenderFeature);

FurRenderPass::FurRenderPass(const PassSettings& passSettings, FurRenderFeature& feature)
    : m_ProfilerTag(passSettings.passTag),
      renderQueueType(passSettings.filterSettings.RenderQueueType),
      settings(passSettings),
      furRenderFeature(feature),
      filter{.minQueue = passSettings.QueueMin,
             .maxQueue = passSettings.QueueMax,
             .layers = passSettings.filterSettings.LayerMask} {
    event = passSettings.PassEvent;
    for (const std::string& name : passSettings.filterSettings.PassNames) {
        m_ShaderTagIdList.emplace_back(name);
    }
}

void FurRenderPass::Execute(engine::RenderContext& context) {
    // Shell 0 needs the first name and the others the second, so with fewer than two nothing is
    // drawn.
    if (m_ShaderTagIdList.size() < 2) return;
    const int shells = settings.PassLayerNum;
    engine::ShaderGlobals& globals = engine::ShaderGlobals::Get();
    engine::DrawFilter drawing = filter;
    for (int shell = 0; shell < shells; ++shell) {
        // With 20 shells the offset runs from 0 in steps of 0.05 to 0.95, and does not reach 1.
        globals.SetFloat(kFurOffset, float(shell) * (1.f / float(shells)));
        drawing.pass = m_ShaderTagIdList[shell == 0 ? 0 : 1];
        context.DrawRenderers(drawing);
    }
}

void FurRenderFeature::Create() {
    scriptablePass_ = New<FurRenderPass>(settings, *this);
}

void FurRenderFeature::AddRenderPasses(std::vector<Ref<engine::RenderPass>>& passes,
                                       engine::Camera&) {
    if (!scriptablePass_) Create();
    passes.push_back(scriptablePass_);
}

}  // namespace diorama
