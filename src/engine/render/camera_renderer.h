#pragma once

#include <utility>

#include "engine/render/render_pass.h"
#include "engine/render/shadow_map.h"

namespace engine {

class RenderPipeline;

/// Renders one camera at a time, and keeps its storage from one to the next.
class CameraRenderer {
public:
    /// The framebuffer that is bound is taken to be the screen.
    void Render(Camera& camera, RenderPipeline& pipeline);

    /// Raises the pipeline's `overlay` on the screen.
    void RenderOverlay(RenderPipeline& pipeline);

    /// What the camera just rendered drew on the screen by way of a texture, if it did; once.
    Ref<RenderTexture> TakeScreenPicture() { return std::exchange(screenPicture_, nullptr); }

private:
    void Draw(Camera& camera, const RenderTarget& target, std::uint32_t features, bool keep);
    bool Keeps(const Camera& camera, const PipelineSettings& settings) const;
    void RunPasses(PassEvent event, RenderContext& context);
    void SetView(const Matrix4& view, const Matrix4& projection, const Vector4& eye,
                 Vector2Int size);
    void Release();

    DrawList list_;
    PropertyBlock view_;
    std::vector<Ref<RenderPass>> passes_;
    ShadowFrame shadowFrame_;
    bool shadowed_ = false;
    Ref<RenderTexture> screenPicture_;
};

}  // namespace engine
