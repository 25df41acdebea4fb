#pragma once

#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_rect.h"

namespace diorama {

/// A row of tabs that, after a drag, slides until the nearest tab sits at its own pivot. The tabs
/// are the children of the first horizontal layout group on or below its node.
class AdsorptiveScrollRect final : public engine::ScrollRect {
public:
    AdsorptiveScrollRect();

    /// Told the index of the tab that a drag ended on.
    Action<int> onAdsorptiveTarget;

    /// Allows scrolling only if so many tabs, taken to be 64 wide, overflow the row.
    void RefreshState(int count);

    /// Back to the first tab, at once.
    void ResetRectTransform();
    void AdsorptiveToCenter(int index);

    void OnEndDrag(engine::PointerEvent& event) override;

    FIELDS((ScrollRect), (offsetRt_, "offset_rt"))

private:
    void LateUpdate() override;

    Ref<engine::HorizontalLayoutGroup> Row();

    /// How far the row must move for that tab to be in place.
    float DistanceTo(const Ref<engine::Node>& tab) const;
    void SlideBy(float distance);
    void SnapToNearest();

    Weak<engine::HorizontalLayoutGroup> row_;
    Weak<engine::RectTransform> offsetRt_;  // While active, tabs stop half its width further left.
    bool isCheckAdsorptive_ = false;
};

}  // namespace diorama
