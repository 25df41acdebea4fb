#pragma once

#include "engine/canvas/canvas_behaviour.h"
#include "engine/canvas/pointer_event.h"

namespace diorama {

/// Reports where a finger presses or drags on its rectangle.
class ColorPickClick final : public engine::CanvasBehaviour,
                             public engine::PressHandler,
                             public engine::DragHandler {
public:
    Event<const ColorPickClick&> Click;
    Vector3 ClickPoint;  ///< In the node's own space, and not held to its rectangle.

    void OnPointerDown(engine::PointerEvent& event) override { Pick(event.position); }
    void OnDrag(engine::PointerEvent& event) override { Pick(event.position); }
    bool CatchesTouches() const override { return true; }

private:
    void Pick(const Vector2& screenPoint);
};

}  // namespace diorama
