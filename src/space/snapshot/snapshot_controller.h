#pragma once

#include "engine/render/camera.h"

namespace diorama {

/// In the doll-sticker render scene: its render camera and the root that the feature takes, both
/// set in the scene.
class SnapshotController final : public engine::Component {
public:
    Weak<engine::Camera> Camera;
    Weak<engine::Node> Root;
    FIELDS(Camera, Root)
};

}  // namespace diorama
