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
///
/// A frame that no camera fills shows the last picture that one filling the screen drew on its way
/// there, for a while, rather than black: as one scene gives way to the next, the one before stays
/// on the screen until the next draws. Only a picture that came by a texture can be shown again; a
/// camera that draws straight to the screen leaves black.
class RenderPipeline {
public:
    RenderPipeline();

    /// The first call, which any camera makes, hooks it into the frame.
    static RenderPipeline& Get();

    /// What Camera::Render does.
    void RenderOnce(Camera& camera);

    /// Whether a frame that no camera fills would show the picture held from before now.
    bool HoldsPicture() const;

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
    /// The held picture over the whole screen, or black when there is none or it has had its time.
    void ShowHeldPicture();

    /// How long a picture is held, in seconds of the frame clock.
    static constexpr float kHoldSeconds = 1.5f;

    /// Lends a renderer to `work`; a pass or a listener may well render another camera.
    template <class Work>
    void WithRenderer(Work work);

    std::deque<CameraRenderer> renderers_;
    std::size_t nesting_ = 0;
    Ref<RenderTexture> held_;  ///< What the last camera to fill the screen drew, if it came by one.
    float heldAt_ = 0;
    Vector2Int heldScreen_{0};  ///< The screen's size then.
    Connection framePhase_;
};

}  // namespace engine
