#pragma once

#include <span>

#include "engine/scene/node.h"

/// Boxes in the world round what nodes draw. A renderer counts even if it is disabled.
namespace diorama::BoundsUtility {

/// With `includeChildren`: round the node's position and the meshes on it and on its active
/// descendants. Without: that of its own renderer or, if it has none, just its position.
Bounds GetBounds(const Ref<engine::Node>& go, bool includeChildren = true);

/// Round the first one's position and the meshes of them all. Throws if there is none.
Bounds GetBounds(std::span<const Ref<engine::Node>> gos);

}  // namespace diorama::BoundsUtility
