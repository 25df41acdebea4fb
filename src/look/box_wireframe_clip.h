#pragma once

#include <array>

#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// Hides the three edges of a wire box that meet at its corner farthest from the viewer. It chooses
/// again when the box turns, but not when only the camera does.
class BoxWireframeClip final : public engine::Behaviour {
public:
    /// Along z: at (x, y) = -+, ++, --, +-. Along x: at (y, z) = ++, +-, -+, --. Along y: at
    /// (x, z) = -+, ++, --, +-.
    std::array<Weak<engine::Node>, 12> lineTransforms;
    Weak<engine::Camera> mainCamera;   ///< By default, the scene's.
    float rotationThreshold = 0.001f;  ///< Degrees in one frame.

    FIELDS(lineTransforms, mainCamera, rotationThreshold)

private:
    void LateUpdate() override;
    void HideFarthestEdges(const Vector3& viewDirection);

    Quaternion lastRotation_{0, 0, 0, 0};  // Half a turn from any rotation.
};

}  // namespace diorama
