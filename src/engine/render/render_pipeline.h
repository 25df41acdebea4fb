#pragma once

#include <deque>

#include "base/event.h"
#include "engine/render/camera.h"
#include "engine/render/camera_renderer.h"

namespace engine {

/// Draws each frame: the cameras that render to textures, then those that render to the screen,
/// each by depth, and then the overlay. The screen is the framebuffer that the host has bound; it
/// needs depth and stencil.
///
/// With no GL context cameras still cull and raise their events, but passes and the overlay do not
/// run. An exception from a listener is logged, and the frame goes on.
class RenderPipeline {
public:
    RenderPipeline();

    /// The first call, which any camera makes, hooks it into the frame.
    static RenderPipeline& Get();

    /// What Camera::Render does.
    void RenderOnce(Camera& camera);

    /// Raised before the cameras of a frame, and before one that renders once.
    Event<std::span<const Ref<Camera>>> beginFrameRendering;

    /// A listener may still move the camera, or change the active scene or the shader globals.
    Event<Camera&> beginCameraRendering;
    Event<Camera&> endCameraRendering;

    /// Raised for each camera: the place to add what is drawn among the scene but is no Renderer.
    Event<DrawList&> collecting;

    /// Raised after all cameras, at the screen's own resolution and with depth and stencil clear.
    /// World x and y are pixels from the bottom left.
    Event<RenderContext&> overlay;

    std::vector<Ref<RendererFeature>> features;

private:
    void RenderFrame();
    void RenderCamera(Camera& camera);

    /// Lends a renderer to `work`; a pass or a listener may well render another camera.
    template <class Work>
    void WithRenderer(Work work);

    std::deque<CameraRenderer> renderers_;
    std::size_t nesting_ = 0;
    Connection framePhase_;
};

}  // namespace engine
