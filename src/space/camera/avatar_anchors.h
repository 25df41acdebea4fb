#pragma once

#include <optional>

#include "base/math.h"
#include "engine/scene/forward.h"
#include "entity/forward.h"

namespace diorama {

/// Where the camera and the tips aim at an avatar. The avatar's view knows it once its actor is
/// assigned; until then the avatar has no anchors.
struct AvatarAnchors {
    Ref<engine::Node> root;  ///< The actor's root node.
    Vector3 body{0};         ///< World points.
    Vector3 head{0};

    /// None for a missing or destroyed avatar, or one without an assigned actor.
    static std::optional<AvatarAnchors> Of(const Ref<CObject>& avatar);
};

}  // namespace diorama
