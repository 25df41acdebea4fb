#pragma once

#include <span>

#include "engine/scene/node.h"
#include "entity/forward.h"

namespace diorama {

/// On a cube of a grid's debug view: the box that it shows, in world units.
struct SpaceGridDebug : engine::Component {
    Vector3 Position;
    Vector3 gSize;
    FIELDS(Position, gSize)
};

/// A new root with a cube for the box of each element.
Ref<engine::Node> CreateGridDebugView(std::string_view gridName,
                                      std::span<const Ref<CObject>> elements);

}  // namespace diorama
