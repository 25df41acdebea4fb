/*
 * Sets up the orthographic camera on its node and controls how it renders: to the screen, into a
 * temporary texture, or by hand at a limited rate. SetUseRT keeps its saved scale in the object
 * itself, while SetRenderScale1 keeps one in a shared global, though both write the same pipeline
 * render scale. The camera is looked up on demand, so the setters do not depend on Wake having
 * run.
 */
#include "space/camera/ormely_space_camera.h"

#include "base/global.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "engine/render/quality_settings.h"

namespace diorama {
namespace {

/// What the quality asked for, kept while a render scale of 1 is forced; 0 while none is.
struct ForcedRenderScale {
    float quality = 0;
};

float& QualityRenderScale() {
    return Global<ForcedRenderScale>::Get().quality;
}

float& PipelineRenderScale() {
    return engine::QualitySettings::Get().Pipeline().renderScale;
}

}  // namespace

engine::LayerMask OrmelySpaceCamera::SpaceCullingMask() {
    // "Space" carries the rooms' blocks, floors and walls, which the camera is there to show.
    return engine::LayerMask::Of({"Default", "TransparentFX", "Ignore Raycast", "Water", "UI",
                                  "WhatsUp", "FloatingPhoto", "Player", "Furniture", "UI3D",
                                  "Selected", "Space"});
}

void OrmelySpaceCamera::Wake() {
    camera_ = GetNode()->GetComponent<engine::Camera>();
}

const Ref<engine::Camera>& OrmelySpaceCamera::Camera() {
    if (!camera_) camera_ = GetNode()->GetComponent<engine::Camera>();
    return camera_;
}

void OrmelySpaceCamera::SetCullingMask(engine::LayerMask mask) {
    cullingMask_ = mask;
    if (const auto& camera = Camera()) camera->cullingMask = mask;
}

void OrmelySpaceCamera::Start() {
    if (const auto& camera = Camera()) {
        camera->orthographic = true;
        camera->farClipPlane = 500;
        // Negative, so that what stands behind the camera's position is drawn too.
        camera->nearClipPlane = -100;
        camera->cullingMask = cullingMask_;
        camera->clearFlags = engine::ClearFlags::SolidColor;
        camera->backgroundColor = backgroundColor;
        camera->renderPostProcessing = true;
    }
    isRenderCamera_ = true;
    // A full interval is credited, so the first UpdateRender draws at once.
    currentRenderTime_ = targetFpsSecond;
}

void OrmelySpaceCamera::SetUseRT(bool use) {
    if (use == UserRT_) return;
    UserRT_ = use;
    const auto& camera = Camera();
    if (use) {
        // 0 marks that no scale is saved. A scale of 0.5 on a 1920 by 1080 screen gives a 960 by
        // 540 texture.
        if (tempScale_ == 0) tempScale_ = PipelineRenderScale();
        const auto& screen = engine::Platform::Get().screen;
        renderTexture_ = engine::RenderTexture::GetTemporary(
            std::max(1, int(tempScale_ * float(screen.width))),
            std::max(1, int(tempScale_ * float(screen.height))));
        if (camera) camera->targetTexture = renderTexture_;
        return;
    }
    // Detached before the reference is dropped, so the camera is not left drawing into a released
    // texture.
    if (camera) camera->targetTexture = nullptr;
    renderTexture_ = nullptr;
    if (tempScale_ != 0) {
        PipelineRenderScale() = tempScale_;
        tempScale_ = 0;
    }
}

void OrmelySpaceCamera::OnDestroy() {
    if (renderTexture_) {
        if (camera_) camera_->targetTexture = nullptr;
        renderTexture_ = nullptr;
        tempScale_ = 0;
    }
}

void OrmelySpaceCamera::UpdateRender(bool forceRender) {
    const auto& camera = Camera();
    if (!renderTexture_ && !camera) return;
    if (!camera) return;
    if (forceRender) {
        camera->Render();
        return;
    }
    if (!isRenderCamera_) return;
    if (currentRenderTime_ >= targetFpsSecond) {
        camera->Render();
        // Subtracting keeps the surplus, so the average rate holds. At 60 calls a second, the
        // default interval of about 0.0435 s renders on the first call and again on the fourth,
        // with about 0.0065 s carried over.
        currentRenderTime_ -= targetFpsSecond;
    }
    currentRenderTime_ += engine::Time::Delta();
}

void OrmelySpaceCamera::SetRenderScale1(bool isUse) {
    float& scale = PipelineRenderScale();
    if (isUse) {
        // Saved on the first request only; a second one would otherwise store the forced 1 as the
        // quality's scale.
        if (QualityRenderScale() == 0) QualityRenderScale() = scale;
        scale = 1;
    } else if (QualityRenderScale() != 0) {
        scale = std::exchange(QualityRenderScale(), 0.0f);
    }
}

REGISTER_TYPE(OrmelySpaceCamera);

}  // namespace diorama
