#pragma once

#include "engine/canvas/scroll_rect.h"

namespace diorama {

/// Beside a scroll view: after a drag it centres the nearest child of the content, and it scales
/// that one apart from the others. It does nothing until InitList.
class ListChildAutoCenter final : public engine::CanvasBehaviour, public engine::DragHandler {
public:
    enum class ScrollDir { Horizontal, Vertical };
    BOOST_DESCRIBE_NESTED_ENUM(ScrollDir, Horizontal, Vertical)

    ScrollDir Dir = ScrollDir::Horizontal;
    float ToCenterTime = 0.3f;  ///< Seconds.
    float CenterScale = 1;
    float UnCenterScale = 0.86f;

    /// Measures the children and centres one. `callback` is told the index after each drag.
    void InitList(int index, Action<int> callback = {});

    /// Throws OutOfRangeError unless InitList has measured that child.
    void SkipIndex(int index);

    bool WantsDrag(const engine::PointerEvent& event) const override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

    FIELDS(Dir, ToCenterTime, CenterScale, UnCenterScale)

private:
    engine::RectAxis GetAxis() const;
    Ref<engine::Node> Content() const { return scrollView_->Content()->GetNode(); }
    void Measure();

    /// -1 for an empty list.
    int NearestChild() const;
    void Rescale(int centred) const;

    Weak<engine::ScrollRect> scrollView_;
    std::vector<float> childrenPos_;  // For each child, the content's position that centres it.
    Action<int> dragEndCallback_;
};

/// A scroll view that is a drawer: a long pull downward asks for it to be closed.
class CustomScrollRectDrawer final : public engine::ScrollRect {
public:
    float DragDistance = 200;  ///< Pixels.
    Action<> OnDrawerClose;

    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

    FIELDS((ScrollRect), DragDistance)

private:
    Vector2 startPos_;
};

}  // namespace diorama
