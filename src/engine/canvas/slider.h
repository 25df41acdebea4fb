#pragma once

#include "engine/canvas/selectable.h"

namespace engine {

/// The way in which a value grows.
BOOST_DEFINE_ENUM_CLASS(SlideDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

/// A control whose value is set by moving a handle. It places its parts by their anchors, so each
/// moves within its own parent.
class HandleControl : public Selectable, public DragHandler {
public:
    Event<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetDirection(SlideDirection direction);

    Ref<RectTransform> Handle() const { return handle_; }

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

    FIELDS((Selectable), value_, direction_, handle_)

protected:
    HandleControl() { pressedTint = Color::White(); }

    /// Anchors a part between two shares of the way.
    void Span(const Ref<RectTransform>& part, float from, float to) const;

private:
    virtual float Constrain(float value) const = 0;
    virtual void PlaceParts() = 0;

    /// Follows a finger that is at that share of the way.
    virtual void Follow(float share, bool justPressed) = 0;

    void OnEnable() override { PlaceParts(); }
    void OnDestroy() override { onValueChanged.Clear(); }

    void Follow(const PointerEvent& event, bool justPressed);
    RectAxis GetAxis() const;
    bool IsReversed() const;

    float value_ = 0;
    SlideDirection direction_ = SlideDirection::LeftToRight;
    Weak<RectTransform> handle_;
};

/// Picks a number from a range.
class Slider : public HandleControl {
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float min, float max);

    /// From 0 to 1.
    float NormalizedValue() const { return InverseLerp(min_, max_, Value()); }

    FIELDS((HandleControl), min_, max_, wholeNumbers_, fill_)

private:
    float Constrain(float value) const override;
    void PlaceParts() override;
    void Follow(float share, bool) override { SetValue(Lerp(min_, max_, share)); }

    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    Weak<RectTransform> fill_;
};

/// Shows and sets how far a view is scrolled: from 0 to 1, and beyond while that overshoots.
class Scrollbar : public HandleControl {
public:
    /// The handle's share of the way.
    float Size() const { return size_; }
    void SetSize(float size);

    FIELDS((HandleControl), size_)

private:
    float Constrain(float value) const override { return value; }
    void PlaceParts() override;
    void Follow(float share, bool justPressed) override;
    float HandleStart() const { return Clamp01(Value()) * (1 - size_); }

    float size_ = 0.2f;
    float grip_ = 0;  // Where on the handle the finger holds it.
};

}  // namespace engine
