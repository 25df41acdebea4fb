#pragma once

#include "base/math.h"

namespace diorama {

/// Where a rectangle is placed, for a cell that must put it back there.
struct UIRectTransform {
    Vector2 Position;
    Vector2 AnchorMin;
    Vector2 AnchorMax;
};

}  // namespace diorama
