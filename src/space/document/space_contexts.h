#pragma once

#include <string>

#include "engine/scene/node.h"
#include "entity/data_component.h"

namespace diorama {

/// On a room, its id; on a personal zone, that of its first room.
struct SpaceIdContext : CSOContextComponent<> {
    std::string SpaceId;
};

/// On a room: the node that its grid coordinates are relative to.
struct SpaceTransformContext : CSOContextComponent<> {
    Weak<engine::Node> SpaceTransform;
};

}  // namespace diorama
