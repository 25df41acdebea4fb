#pragma once

#include "engine/canvas/slider.h"

namespace engine {

/// What happens at the ends of the content.
BOOST_DEFINE_ENUM_CLASS(ScrollMovement, Unrestricted, Elastic, Clamped)

/// Lets a finger drag and fling its content within the content's parent, the viewport. With no
/// content given, it takes its first child. Lengths are in the units of the viewport.
class ScrollRect : public CanvasBehaviour, public DragHandler {
public:
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::Elastic;
    float elasticity = 0.1f;  ///< About the seconds that it takes to spring back.
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< The share of its speed that is left after a second.
    Vector2 velocity;                 ///< Of the content, a second.

    /// With the normalised position, once in each frame in which the content moved.
    Event<Vector2> onValueChanged;

    /// Empty if it has no child.
    Ref<RectTransform> Content() const;

    /// 0 at the left or the bottom end, 1 at the other, and beyond while it overshoots.
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(RectAxis axis, float position);

    bool IsDragging() const { return dragging_; }
    void StopMovement() { velocity = {}; }

    void OnPotentialDrag(PointerEvent& event) override;
    bool WantsDrag(const PointerEvent& event) const override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    bool CatchesTouches() const override { return true; }

    FIELDS(horizontal, vertical, movement, elasticity, inertia, decelerationRate, content_,
           scrollbar_)

protected:
    /// Lengths beyond the left and bottom edges of a rectangle, and beyond the right and top.
    struct Hidden {
        Vector2 low;
        Vector2 high;
    };

    // An override calls these.
    void Wake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override { onValueChanged.Clear(); }

    Rect Viewport() const;

    /// What more can be scrolled through beyond the edges of the content's rectangle.
    virtual Hidden Unbuilt() const { return {}; }

    /// Called whenever the content may have moved.
    virtual void OnScrolled() {}

    /// Whether the normalised y is 0 at the top instead.
    virtual bool CountsFromTop() const { return false; }

    /// Moves the content without that counting as scrolling.
    void ShiftContent(const Vector2& shift);

private:
    /// How much lies beyond each edge of the viewport; negative for a gap.
    Hidden MeasureHidden();

    /// The move that would bring the content back within its ends if it were moved by `shift`.
    Vector2 Overshoot(const Vector2& shift = {});

    bool Scrolls(RectAxis axis) const { return axis == kHorizontal ? horizontal : vertical; }
    RectAxis MainAxis() const { return vertical ? kVertical : kHorizontal; }
    std::optional<Vector2> FingerOf(const PointerEvent& event) const;
    void MoveBy(const Vector2& shift);
    void Coast(float seconds);
    void UpdateScrollbar();
    void OnScrollbarMoved(float value);

    Weak<RectTransform> content_;
    Weak<Scrollbar> scrollbar_;  // For the vertical axis if that scrolls, else for the horizontal.

    bool dragging_ = false;
    bool drivingScrollbar_ = false;
    Vector2 grip_;  // From the finger to where the content would be if it had no ends.
    Vector2 lastPosition_;
};

}  // namespace engine
