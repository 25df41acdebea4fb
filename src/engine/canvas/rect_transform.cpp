/*
 * Placement is worked out on demand: reads climb through SyncWithAncestors to the enabled
 * rectangles above and settle them from the top down before answering. Writes go through Change,
 * which syncs, stores the field, syncs again and hands a changed rectangle to the descendants.
 * Both paths end in Sync, the one place that weighs the fields against the node's position.
 */
#include "engine/canvas/rect_transform.h"

#include "engine/canvas/layout.h"

namespace engine {

REGISTER_TYPE(RectTransform);

Ref<RectTransform> RectTransform::Of(const Ref<Node>& node) {
    return node->GetOrAddComponent<RectTransform>();
}

Vector2 RectTransform::AnchoredPosition() {
    SyncWithAncestors();
    return anchoredPosition_;
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    Change(anchorMin_, min);
    Change(anchorMax_, max);
}

Vector3 RectTransform::AnchoredPosition3D() {
    return {AnchoredPosition(), GetNode()->LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& position) {
    SetAnchoredPosition(position);
    // By now drivenPosition_ holds the node's x and y, so writing them back alters z alone and the
    // next Sync sees no move.
    GetNode()->SetLocalPosition({drivenPosition_, position.z});
}

void RectTransform::SetOffsets(const Vector2& min, const Vector2& max) {
    // The size goes first because the position is computed from the new sizeDelta_. Offsets 10 and
    // -20 with pivot 0.5 give a delta of -30 and a position of 10 - 15 = -5.
    SetSizeDelta(max - min);
    SetAnchoredPosition(min + sizeDelta_ * pivot_);
}

Rect RectTransform::GetRect() {
    SyncWithAncestors();
    return rect_;
}

void RectTransform::SetSize(RectAxis axis, float size) {
    SyncWithAncestors();
    Vector2 delta = sizeDelta_;
    // With a parent 400 wide and anchors at 0.25 and 0.75, the anchors span 200, so a size of 300
    // needs a delta of 100.
    delta[axis] = size - (parentRect_.Size() * (anchorMax_ - anchorMin_))[axis];
    SetSizeDelta(delta);
}

void RectTransform::SetSize(const Vector2& size) {
    SetSize(kHorizontal, size.x);
    SetSize(kVertical, size.y);
}

std::array<Vector3, 4> RectTransform::WorldCorners() {
    const Rect rect = GetRect();
    const auto corner = [this](float x, float y) { return GetNode()->TransformPoint({x, y, 0}); };
    const Vector2 max = rect.Max();
    return {corner(rect.x, rect.y), corner(rect.x, max.y), corner(max.x, max.y),
            corner(max.x, rect.y)};
}

void RectTransform::MarkLayoutDirty() {
    layoutDirty_ = true;
    const Ref<Node> parent = GetNode()->Parent();
    if (!parent || !FindEnabled<LayoutGroup>(*parent)) return;
    if (auto* rect = FindEnabled<RectTransform>(*parent)) rect->MarkLayoutDirty();
}

void RectTransform::OnEnable() {
    SyncWithAncestors();
    MarkLayoutDirty();
}

void RectTransform::OnCloned(const Component& original) {
    // Without this, Sync would take the clone's node position for a fresh move and overwrite
    // anchoredPosition_.
    drivenPosition_ = static_cast<const RectTransform&>(original).drivenPosition_;
}

void RectTransform::Change(Vector2& field, const Vector2& value) {
    // A pending move of the node must be absorbed first, or the second Sync would let it override
    // a newly set anchored position.
    SyncWithAncestors();
    if (field == value) return;
    const Rect before = rect_;
    field = value;
    Sync(parentRect_);
    if (rect_ != before) SyncDescendants(OwnNode());
}

void RectTransform::SyncWithAncestors() {
    for (Ref<Node> node = GetNode()->Parent(); node; node = node->Parent()) {
        if (auto* parent = FindEnabled<RectTransform>(*node)) return Sync(parent->GetRect());
    }
    Sync({});
}

void RectTransform::SyncDescendants(const Node& node) const {
    for (const Ref<Node>& child : node.Children()) {
        auto* rect = FindEnabled<RectTransform>(*child);
        if (rect) rect->Sync(rect_);
        (rect ? rect : this)->SyncDescendants(*child);
    }
}

void RectTransform::Sync(const Rect& parent) {
    const Vector2 span = anchorMax_ - anchorMin_;
    const Vector2 origin = parent.Min() + parent.Size() * (anchorMin_ + span * pivot_);
    const Vector3 position = OwnNode().LocalPosition();
    // A node moved from outside wins over the field, which is recomputed; otherwise the node
    // follows the field.
    if (Vector2(position) != drivenPosition_) {
        drivenPosition_ = position;
        anchoredPosition_ = drivenPosition_ - origin;
    } else if (origin + anchoredPosition_ != drivenPosition_) {
        drivenPosition_ = origin + anchoredPosition_;
        OwnNode().SetLocalPosition({drivenPosition_, position.z});
    }

    parentRect_ = parent;
    const Vector2 size = parent.Size() * span + sizeDelta_;
    const Rect rect{-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
    if (std::exchange(rect_, rect) != rect) MarkLayoutDirty();
}

}  // namespace engine
