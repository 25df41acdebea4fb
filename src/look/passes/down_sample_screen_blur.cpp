/*
 * Blurs the camera's colour by repeated blits between two small temporary textures. The feature
 * enqueues one pass, which it keeps until Create replaces it, while the capture status is not 0.
 * When the pass runs, it takes its textures, blits with changing offsets, and ends in either the
 * camera's target or a global texture. Its references to the textures and the source are dropped
 * afterwards, so each execution starts from a fresh copy.
 */
#include "look/passes/down_sample_screen_blur.h"

#include "base/connection.h"
#include "engine/render/blit.h"

namespace diorama {
namespace {

const engine::PropertyId kCaptureStatus = "_RenderFeatureScrCaptureStatus";
const engine::PropertyId kBlurOffset = "_blurOffset";

void SetOffset(float offset) {
    engine::ShaderGlobals::Get().SetFloat(kBlurOffset, offset);
}

}  // namespace

REGISTER_TYPE(DownSampleScreenBlur);

DownSampleScreenBlur::CustomRenderPass::CustomRenderPass(const DownSampleBlurSettings& settings)
    : blurMaterial(settings.blurMaterial),
      passes(settings.blurPasses),
      downsample(settings.downsample),
      copyToFramebuffer(settings.copyToFramebuffer),
      targetName(settings.targetName) {
    event = settings.renderPassEvent;
}

void DownSampleScreenBlur::CustomRenderPass::Configure(Vector2Int cameraSize) {
    // A divisor below 1 would divide by zero; the authoring range starts at 1.
    const int divisor = std::max(downsample, 1);
    // The division rounds down, so a tiny target could reach 0: a width of 3 with a divisor of 4
    // is raised to 1, while 1920 becomes 480.
    const engine::RenderTextureDescriptor descriptor{.width = std::max(cameraSize.x / divisor, 1),
                                                     .height = std::max(cameraSize.y / divisor, 1)};
    tmpRT1 = engine::RenderTexture::GetTemporary(descriptor);
    tmpRT2 = engine::RenderTexture::GetTemporary(descriptor);
    for (const auto& texture : {tmpRT1, tmpRT2}) texture->filterMode = engine::FilterMode::Bilinear;
    engine::ShaderGlobals::Get().SetTexture(tmpId1, tmpRT1);
    engine::ShaderGlobals::Get().SetTexture(tmpId2, tmpRT2);
}

void DownSampleScreenBlur::CustomRenderPass::Execute(engine::RenderContext& context) {
    Configure(context.TargetSize());
    const Connection cleanup([this] { FrameCleanup(); });
    if (!source) source = context.CopyColor();

    SetOffset(1.5f);
    engine::Blit(source, *tmpRT1, blurMaterial);
    // The first and last blits stand outside the loop, so it adds passes - 2. With 4 passes the
    // offsets are 1.5, then 1.5 and 2.5 here, then 3.5 for the last.
    for (int i = 1; i < passes - 1; ++i) {
        SetOffset(float(i) + 0.5f);
        engine::Blit(tmpRT1, *tmpRT2, blurMaterial);
        // After the swap tmpRT1 holds the newest picture again, so the next blit reads it and
        // writes to the other texture.
        std::swap(tmpRT1, tmpRT2);
    }
    SetOffset(float(passes) - 0.5f);
    if (copyToFramebuffer) {
        context.BlitToTarget(tmpRT1, blurMaterial);
    } else {
        engine::Blit(tmpRT1, *tmpRT2, blurMaterial);
        // The global keeps the result for what is drawn after, until the next blur replaces it.
        engine::ShaderGlobals::Get().SetTexture(targetName, tmpRT2);
    }
}

void DownSampleScreenBlur::CustomRenderPass::FrameCleanup() {
    engine::ShaderGlobals::Get().SetTexture(tmpId1, nullptr);
    engine::ShaderGlobals::Get().SetTexture(tmpId2, nullptr);
    tmpRT1 = nullptr;
    tmpRT2 = nullptr;
    source = nullptr;
}

void DownSampleScreenBlur::Create() {
    // The pass keeps its settings in const members, so new values need a new pass.
    scriptablePass_ = New<CustomRenderPass>(settings);
}

void DownSampleScreenBlur::AddRenderPasses(std::vector<Ref<engine::RenderPass>>& passes,
                                           engine::Camera&) {
    // Leaving here, before anything is enqueued, also spares the colour copy and the temporary
    // textures.
    if (engine::ShaderGlobals::Get().GetFloat(kCaptureStatus) == 0) return;
    if (!scriptablePass_) Create();
    // The camera's colour is copied when the pass runs: it is what has been drawn by then.
    scriptablePass_->Setup(nullptr);
    passes.push_back(scriptablePass_);
}

}  // namespace diorama
