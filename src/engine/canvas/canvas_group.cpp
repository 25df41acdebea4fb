/*
 * Groups and masks change the draw state handed down the tree, each combining with what was set
 * above, while whether controls respond is looked up from the node towards the root.
 */
#include "engine/canvas/canvas_group.h"

namespace engine {

REGISTER_TYPE(CanvasGroup);
REGISTER_TYPE(RectMask);

bool CanvasGroup::AllowsInteraction(Ref<Node> node) {
    for (; node; node = node->Parent()) {
        const auto* group = FindEnabled<CanvasGroup>(*node);
        if (group && !group->interactable) return false;
    }
    return true;
}

void CanvasGroup::Affect(DrawState& state, const Rect&) const {
    state.tint.a *= Clamp01(alpha);
    state.blocksRaycasts &= blocksRaycasts;
}

void RectMask::Confine(DrawState& state, const Rect& rect) const {
    const Rect bounds = BoundsOf(rect, state.toCanvas);
    // Masks that do not overlap leave min beyond max, which is an empty clip.
    state.clip = {glm::max(state.clip.min, bounds.Min()), glm::min(state.clip.max, bounds.Max())};
}

Rect BoundsOf(const Rect& rect, const Matrix4& affine) {
    const Vector2 center = affine * Vector4(rect.Center(), 0, 1);
    // Absolute half-edges add up to the half-size whatever the rotation: 200 x 100 turned by 90
    // degrees gives (0, 100) + (50, 0) = (50, 100).
    const Vector2 extents = glm::abs(Vector2(affine[0]) * (rect.width / 2)) +
                            glm::abs(Vector2(affine[1]) * (rect.height / 2));
    return Rect::FromMinMax(center - extents, center + extents);
}

}  // namespace engine
