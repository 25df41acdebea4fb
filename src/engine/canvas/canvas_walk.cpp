/*
 * Goes down the tree depth first, parents before children, giving each part the state and
 * rectangle of its node. Both are passed by value, so what a node changes reaches its descendants
 * but not its siblings.
 */
#include "engine/canvas/canvas_walk.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/layout.h"

namespace engine {

void CanvasWalk::Run(const Canvas& canvas, const DrawState& state) {
    Descend(*canvas.GetNode(), state, {}, true);
}

void CanvasWalk::Descend(Node& node, DrawState state, Rect rect, bool isRoot) {
    auto* transform = FindEnabled<RectTransform>(node);
    if (!transform && FindEnabled<CanvasBehaviour>(node))
        transform = RectTransform::Of(&node).get();
    if (transform) {
        isRoot ? transform->SyncWithAncestors() : transform->Sync(rect);
        // Comes before the rectangle is read, so that the parts and children get the result of the
        // layout.
        if (transform->layoutDirty_) RebuildLayout(*transform);
        rect = transform->rect_;
    }
    // The root's own placement is left out, which keeps `toCanvas` relative to the canvas.
    if (!isRoot) {
        if (const auto nested = node.GetComponent<Canvas>(); nested && !nested->Enabled()) return;
        state.toCanvas *=
            ComposeMatrix(node.LocalPosition(), node.LocalRotation(), node.LocalScale());
    }

    const auto forEachPart = [&node](auto visit) {
        for (const Ref<Component>& component : node.Components()) {
            if (component->IsActiveAndEnabled() &&
                component->Type().IsA(TypeOf<CanvasBehaviour>())) {
                visit(static_cast<CanvasBehaviour&>(*component));
            }
        }
    };
    // Every part has its effect before any is visited, so a group also fades a graphic that
    // precedes it on its node.
    forEachPart([&](const CanvasBehaviour& part) { part.Affect(state, rect); });
    if (transform) VisitNode(node, state, rect);
    forEachPart([&](CanvasBehaviour& part) { Visit(part, state, rect); });

    // Applied after the node's own parts, so the mask clips only its children.
    if (const auto* mask = FindEnabled<RectMask>(node)) mask->Confine(state, rect);
    for (const Ref<Node>& child : node.Children()) {
        if (child->ActiveSelf()) Descend(*child, state, rect, false);
    }
}

std::optional<Vector2> PointOnPlane(const Ray& ray, const Matrix4& toWorld) {
    const Vector3 right = toWorld[0];
    const Vector3 up = toWorld[1];
    const Vector3 offset = ray.origin - Vector3(toWorld[3]);
    const float volume = glm::dot(glm::cross(right, up), ray.direction);
    if (volume == 0) return std::nullopt;
    // Dividing by the volume cancels the lengths of the axes, so scaled spaces work too.
    return Vector2(glm::dot(glm::cross(offset, up), ray.direction),
                   glm::dot(glm::cross(right, offset), ray.direction)) /
           volume;
}

}  // namespace engine
