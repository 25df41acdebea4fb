#pragma once

#include <optional>
#include <vector>

#include "base/math.h"
#include "engine/render/forward.h"
#include "engine/scene/node.h"
#include "entity/forward.h"

namespace diorama {

// What the zone's panels that follow the room need to keep off its gift boxes. Rectangles are in
// screen pixels from the lower left corner.

/// Where the wrapped gifts that wait in the zone's box slots show through `camera`: the boxes
/// around what each draws. A box behind the camera, or one that draws nothing, is left out.
std::vector<Rect> GiftBoxesOnScreen(CObject& zone, const engine::Camera& camera);

/// Where a widget's rectangle shows on the screen, or none when it is on no canvas or off it.
std::optional<Rect> WidgetOnScreen(const Ref<engine::Node>& widget);

}  // namespace diorama
