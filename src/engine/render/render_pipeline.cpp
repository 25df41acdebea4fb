/*
 * Runs a frame: sorts the cameras, renders each with a CameraRenderer lent by nesting depth, then
 * draws the overlay, publishes visibility and trims what lies unused. RenderFrame and RenderOnce
 * both go through RenderCamera, and WithRenderer gives nested rendering a renderer of its own. The
 * picture of the last camera to fill the screen is kept with its time and screen size, for frames
 * in which none does.
 */
#include "engine/render/render_pipeline.h"

#include <algorithm>

#include "base/global.h"
#include "base/raise_guarded.h"
#include "base/snapshot.h"
#include "engine/platform/clock.h"
#include "engine/render/kept_picture.h"
#include "engine/render/reflection_probe.h"
#include "engine/render/renderer.h"
#include "engine/render/shadow_map.h"
#include "engine/scene/frame.h"

namespace engine {
namespace {

constexpr std::size_t kMaxNesting = 8;

// The comparison relies on the order of ClearFlags: a camera whose flags come after SolidColor
// does not count as filling the screen.
bool FillsScreen(const Ref<Camera>& camera) {
    return !camera->targetTexture && camera->rect == Rect{0, 0, 1, 1} &&
           camera->clearFlags <= ClearFlags::SolidColor;
}

RenderTarget WholeScreen() {
    const ScreenFacts& screen = Platform::Get().screen;
    return {RenderTarget::Current().framebuffer, {0, 0, screen.width, screen.height}};
}

}  // namespace

RenderPipeline::RenderPipeline()
    : framePhase_(OnPhase(Phase::Render).Connect([] { Get().RenderFrame(); })) {}

RenderPipeline& RenderPipeline::Get() {
    return Global<RenderPipeline>::Get();
}

template <class Work>
void RenderPipeline::WithRenderer(Work work) {
    // A deque keeps references valid as it grows at the end, so a renderer already lent out
    // survives a nested call that adds another.
    if (nesting_ == renderers_.size()) renderers_.emplace_back();
    CameraRenderer& renderer = renderers_[nesting_++];
    // An exception must not get past this line, or nesting_ would stay one too high for good.
    Guarded([&] { work(renderer); });
    --nesting_;
}

void RenderPipeline::RenderFrame() {
    Snapshot cameras(Camera::All());
    std::ranges::sort(cameras, {}, [](const Ref<Camera>& camera) {
        // NaN would break the strict ordering that the sort requires, so it counts as 0. In the
        // tuple false sorts before true, which puts cameras with a target texture first; the
        // instance id settles equal depths the same way each frame.
        const float depth = std::isnan(camera->depth) ? 0 : camera->depth;
        return std::tuple(!camera->targetTexture, depth, camera->InstanceId());
    });
    // Before the frame's cameras, which reflect what they capture.
    ReflectionProbe::CapturePending();
    RaiseGuarded(beginFrameRendering, cameras);

    const bool drawing = HasGlContext();
    if (std::ranges::any_of(cameras, FillsScreen)) {
        // Given back first, so that a camera that draws by a texture of the pool draws into the
        // same one from frame to frame.
        held_ = nullptr;
    } else if (drawing) {
        ShowHeldPicture();
    }
    for (const Ref<Camera>& camera : cameras) {
        // A listener of an earlier camera may have disabled this one since the snapshot was taken.
        if (!camera->IsActiveAndEnabled()) continue;
        RenderCamera(*camera);
        if (drawing && FillsScreen(camera) && !camera->Destroyed()) {
            // RenderCamera has brought nesting_ back to its value before the call, so this index
            // is the renderer that has just drawn the camera.
            held_ = renderers_[nesting_].TakeScreenPicture();
            heldAt_ = Time::Now();
            heldScreen_ = WholeScreen().viewport.Size();
        }
    }
    if (drawing && !overlay.Empty()) {
        WithRenderer([&](CameraRenderer& renderer) { renderer.RenderOverlay(*this); });
    }
    Renderer::PublishVisibility();
    ForgetUnusedShadowDepths();
    KeptPicture::ForgetUnused();
    RenderTexture::TrimPool();
}

bool RenderPipeline::HoldsPicture() const {
    const ScreenFacts& screen = Platform::Get().screen;
    return held_ && Time::Now() - heldAt_ <= kHoldSeconds &&
           heldScreen_ == Vector2Int(screen.width, screen.height);
}

void RenderPipeline::ShowHeldPicture() {
    const RenderTarget screen = WholeScreen();
    if (!HoldsPicture()) {
        held_ = nullptr;
        screen.Bind();
        screen.Clear(Color::Black(), true);
        return;
    }
    held_->Resolved().CopyTo(screen);
    // Cameras that do not fill the screen still draw over the picture, so they need fresh depth
    // and stencil.
    screen.Clear(std::nullopt, true);
}

void RenderPipeline::RenderOnce(Camera& camera) {
    if (nesting_ >= kMaxNesting) throw Error("the camera \"{}\" renders itself", camera.Name());
    const Ref<Camera> only = &camera;
    if (!only) return;
    // The renderer goes unused, but lending it raises nesting_ during the event. A listener that
    // calls RenderOnce again thus reaches the limit instead of recursing without end.
    WithRenderer([&](CameraRenderer&) { RaiseGuarded(beginFrameRendering, {&only, 1}); });
    // Tested again because a listener may have destroyed the camera.
    if (only) RenderCamera(camera);
}

void RenderPipeline::RenderCamera(Camera& camera) {
    WithRenderer([&](CameraRenderer& renderer) {
        RaiseGuarded(beginCameraRendering, camera);
        if (!camera.Destroyed()) Guarded([&] { renderer.Render(camera, *this); });
        RaiseGuarded(endCameraRendering, camera);
    });
}

}  // namespace engine
