#pragma once

#include <array>

#include "engine/scene/node.h"

namespace engine {

/// Indexes a Vector2.
enum RectAxis { kHorizontal, kVertical };

/// The rectangle of a UI node, placed within that of the nearest ancestor that has one. At first it
/// fills that rectangle.
///
/// The anchors are fractions of the parent's rectangle, the size is the distance between them plus
/// the size delta, and the pivot, which is the node's origin, lies at the anchored position from
/// them. It drives the x and y of its node; moving the node moves the anchored position instead.
class RectTransform final : public Component {
public:
    /// The node's, which is added if there is none.
    static Ref<RectTransform> Of(const Ref<Node>& node);

    const Vector2& AnchorMin() const { return anchorMin_; }
    const Vector2& AnchorMax() const { return anchorMax_; }
    const Vector2& Pivot() const { return pivot_; }
    const Vector2& SizeDelta() const { return sizeDelta_; }
    Vector2 AnchoredPosition();
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetAnchorMin(const Vector2& min) { SetAnchors(min, anchorMax_); }
    void SetAnchorMax(const Vector2& max) { SetAnchors(anchorMin_, max); }
    void SetPivot(const Vector2& pivot) { Change(pivot_, pivot); }
    void SetSizeDelta(const Vector2& delta) { Change(sizeDelta_, delta); }
    void SetAnchoredPosition(const Vector2& position) { Change(anchoredPosition_, position); }

    /// With the node's local z.
    Vector3 AnchoredPosition3D();
    void SetAnchoredPosition3D(const Vector3& position);

    /// From the lower left anchor to the lower left corner, and likewise for the upper right.
    Vector2 OffsetMin() { return AnchoredPosition() - sizeDelta_ * pivot_; }
    Vector2 OffsetMax() { return OffsetMin() + sizeDelta_; }
    void SetOffsets(const Vector2& min, const Vector2& max);

    /// In the node's own space, where the pivot is at 0.
    Rect GetRect();
    Vector2 Size() { return GetRect().Size(); }

    /// Sets the size delta that gives this size with the present anchors.
    void SetSize(RectAxis axis, float size);
    void SetSize(const Vector2& size);

    /// Whether its size along the axis follows its parent's.
    bool Stretches(RectAxis axis) const { return anchorMin_[axis] != anchorMax_[axis]; }

    /// Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> WorldCorners();

    /// Has what arranges or fits this rectangle do so again before it is next drawn.
    void MarkLayoutDirty();
    bool IsLayoutDirty() const { return layoutDirty_; }

    FIELDS(anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_)

private:
    friend class CanvasWalk;
    friend void RebuildLayout(RectTransform& root);

    void OnEnable() override;
    void OnDisable() override { MarkLayoutDirty(); }
    void OnParentChanged() override { SyncWithAncestors(); }
    void OnChildrenChanged() override { MarkLayoutDirty(); }
    void OnCloned(const Component& original) override;

    void Change(Vector2& field, const Vector2& value);
    void SyncWithAncestors();
    void SyncDescendants(const Node& node) const;

    /// Reconciles the fields and the node, given the rectangle of the parent.
    void Sync(const Rect& parent);

    Vector2 anchorMin_{0};
    Vector2 anchorMax_{1};
    Vector2 pivot_{0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_;

    Rect rect_;
    Rect parentRect_;
    Vector2 drivenPosition_;  // What the node's position was last set to.
    bool layoutDirty_ = true;
};

/// The node's component of that class if it is enabled, uncounted: for the walks of every frame.
template <class T>
T* FindEnabled(const Node& node) {
    for (const Ref<Component>& component : node.Components()) {
        if (component->Type().IsA(TypeOf<T>()) && component->Enabled()) {
            return static_cast<T*>(component.get());
        }
    }
    return nullptr;
}

}  // namespace engine
