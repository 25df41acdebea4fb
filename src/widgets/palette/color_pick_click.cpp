/*
 * Converts a touch to the node's space and stores it before raising Click, whose listeners read it
 * there.
 */
#include "widgets/palette/color_pick_click.h"

#include "engine/canvas/canvas.h"

namespace diorama {

REGISTER_TYPE(ColorPickClick);

void ColorPickClick::Pick(const Vector2& screenPoint) {
    const auto point = engine::Canvas::ScreenToLocal(GetNode(), screenPoint);
    if (!point) return;
    ClickPoint = Vector3(*point, 0);
    Click(*this);
}

}  // namespace diorama
