#pragma once

#include "base/connection.h"
#include "engine/render/renderer.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// Keeps the pipeline's opaque copy on while at least one object that samples it is visible. Put
/// it on such an object; it counts that object's renderer in
/// RendererGlobalControllerFeature::requireOpaqueTextureObjCounter. A change of visibility
/// reaches the pipeline at the next camera.
class OpaqueTexCounter final : public engine::Behaviour {
public:
    /// Before each camera: follows the renderer's visibility.
    void BeginCameraRendering(engine::Camera& camera);

    /// Switches the opaque copy to counter > 0 if the counter has changed since the last time.
    void SetCopyColorPass();

private:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;

    Weak<engine::Renderer> renderer_;
    bool curVisibleState_ = false;
    bool previousVisibleState_ = false;
    int previousCounter_ = 0;
    Connection beginCamera_;
};

}  // namespace diorama
