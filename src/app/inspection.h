#pragma once

#include "base/json.h"

namespace diorama {

/// The topics of diorama_inspect, which describes them.
Json InspectObjects();
Json InspectResources();
Json InspectWidgets();
Json InspectEntities();
Json InspectNodes();
Json InspectTree();
/// The motions of every named avatar: {"<entity>": ["<asset id>", ...]}, in order.
Json InspectMotions();
Json InspectBounds();

}  // namespace diorama
