#pragma once

#include "engine/render/render_context.h"

namespace engine {

/// The points in a camera's rendering at which passes can run, in order.
BOOST_DEFINE_ENUM_CLASS(PassEvent, BeforeOpaques, AfterOpaques, AfterSkybox, BeforeTransparents,
                        AfterTransparents, BeforePostProcessing, PostProcessing, AfterRendering)

/// Drawing that is added to a camera's own.
class RenderPass : public Object {
public:
    /// Runs only if there is a GL context. An exception is logged, and the camera goes on.
    virtual void Execute(RenderContext& context) = 0;

    PassEvent event = PassEvent::AfterTransparents;
};

/// An extension of the pipeline, which decides for each camera in each frame what passes it gets.
class RendererFeature : public Object {
public:
    /// Passes of one event run in the order in which they are appended.
    virtual void AddRenderPasses(std::vector<Ref<RenderPass>>& passes, Camera& camera) = 0;
};

}  // namespace engine
