#pragma once

#include <functional>
#include <optional>

#include "base/math.h"
#include "entity/forward.h"

namespace engine {
class Node;
}

namespace diorama {

/// Where the camera and the tips aim at an avatar. The avatar's view knows it, once its actor is
/// assigned, and registers the one resolver; until then no avatar has anchors.
struct AvatarAnchors {
    Ref<engine::Node> root;  ///< The actor's root node.
    Vector3 body{0};         ///< World points.
    Vector3 head{0};

    using Resolver = std::function<std::optional<AvatarAnchors>(const Ref<CObject>& avatar)>;

    /// Replaces the resolver; an empty one removes it.
    static void Register(Resolver resolver);
    /// None for a missing avatar, one without an assigned actor, or while nobody resolves.
    static std::optional<AvatarAnchors> Of(const Ref<CObject>& avatar);
};

}  // namespace diorama
