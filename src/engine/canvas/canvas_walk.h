#pragma once

#include "engine/canvas/canvas_behaviour.h"

namespace engine {

class Canvas;

/// Goes through what is active on a canvas in drawing order, bringing rectangles and layouts up to
/// date on the way. Drawing and hit testing are both such walks, so they cannot disagree.
class CanvasWalk {
public:
    void Run(const Canvas& canvas, const DrawState& state = {});

protected:
    ~CanvasWalk() = default;

private:
    /// For each enabled part. It must not change the tree of nodes.
    virtual void Visit(CanvasBehaviour& /*part*/, const DrawState&, const Rect&) {}

    /// For each node that has a rectangle, before its parts.
    virtual void VisitNode(Node& /*node*/, const DrawState&, const Rect&) {}

    void Descend(Node& node, DrawState state, Rect rect, bool isRoot);
};

/// Where a ray meets the xy plane of a space, in that space; nothing if it is flat or edge-on.
std::optional<Vector2> PointOnPlane(const Ray& ray, const Matrix4& toWorld);

}  // namespace engine
