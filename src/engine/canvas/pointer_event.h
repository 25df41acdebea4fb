#pragma once

#include "engine/scene/node.h"

namespace engine {

/// A node under a point of the screen.
struct RaycastResult {
    Ref<Node> node;
    Vector3 worldPosition;
};

/// One finger, from its press to its release. Positions are pixels from the lower left.
struct PointerEvent {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;  ///< Since the last frame.
    Vector2 pressPosition;
    bool dragging = false;

    /// Whether lifting the finger would be a click. A handler may clear it.
    bool eligibleForClick = true;
};

// A component implements these to be told of touches. The event goes to the node that was touched,
// or else to its nearest ancestor with such a component, and there to all that are enabled.

class PressHandler {
public:
    virtual void OnPointerDown(PointerEvent&) {}

    /// The finger lifted, wherever it was, or a drag of another node took it over.
    virtual void OnPointerUp(PointerEvent&) {}

    /// After OnPointerUp, if the finger lifted over the node and dragged nothing.
    virtual void OnPointerClick(PointerEvent&) {}

    /// The finger came over the node or anything below it, or left. Unlike the others, these go to
    /// every ancestor.
    virtual void OnPointerEnter(PointerEvent&) {}
    virtual void OnPointerExit(PointerEvent&) {}

protected:
    ~PressHandler() = default;
};

class DragHandler {
public:
    /// A finger is down, and may or may not go on to drag.
    virtual void OnPotentialDrag(PointerEvent&) {}

    /// If no handler of a node wants a drag that starts like this, its ancestors are asked.
    virtual bool WantsDrag(const PointerEvent&) const { return true; }

    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}
    virtual void OnEndDrag(PointerEvent&) {}

protected:
    ~DragHandler() = default;
};

/// A node is selected by a press, until a press elsewhere.
class SelectHandler {
public:
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    /// Once a frame.
    virtual void OnUpdateSelected() {}

protected:
    ~SelectHandler() = default;
};

}  // namespace engine
