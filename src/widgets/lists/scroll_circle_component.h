#pragma once

#include "engine/canvas/padding.h"
#include "engine/canvas/pointer_event.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// `Default` keeps the scroll view's inertia; `Drag` turns it off.
BOOST_DEFINE_ENUM_CLASS(ScrollType, Default, Drag)

/// Which way the data runs in a circular list.
BOOST_DEFINE_ENUM_CLASS(ScrollDir, TopToBottom, BottomToTop, LeftToRight, RightToLeft)

/// `BackDir` uses the data list in reverse order.
BOOST_DEFINE_ENUM_CLASS(ScrollSort, FrontDir, BackDir)

/// How cells that show nothing are hidden.
BOOST_DEFINE_ENUM_CLASS(HideMode, Active)

struct SizeInt {
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
};

/// What a circular list's content drives: a feature's maker builds its list in OnStart.
class BaseMaker : public Object {
public:
    virtual void OnStart(const Ref<engine::Node>& transform) = 0;
    virtual void OnDestroy() = 0;
    virtual void OnUpdate() = 0;
};

/// On the content of a scroll view: the settings and counters of a circular list, whose start,
/// frames and end it hands to its maker. The maker is set by code before the first frame.
class ScrollCircleComponent final : public engine::Behaviour {
public:
    Weak<engine::Node> baseItem;  ///< The cell template, kept outside the content.
    ScrollType scrollType = ScrollType::Default;
    ScrollDir scrollDir = ScrollDir::TopToBottom;
    ScrollSort scrollSort = ScrollSort::FrontDir;
    float refreshRatio = 0;  ///< Seconds: the period of the scroll-change timer.
    int autoMoveRatio = 20;  ///< Units that a stepped move goes a frame.
    engine::Padding padding;
    Vector2Int spacing{0};        ///< x between the cells of a row, y between those of a column.
    bool isUpdateEnable = false;  ///< Hand every frame to the maker.
    bool isCircleEnable = false;  ///< Wrap around endlessly.
    int maxInitItems = 8;         ///< The most cells the ring may hold; below 1 the list fails.
    float minTime = 0.2f;         ///< For makers: seconds.
    float minDis = 0.05f;         ///< For makers: seat units.

    // Kept by the list while it runs.
    int dataIdx = 0;                 ///< Data index shown by the head cell.
    int itemIdx = 0;                 ///< Index in the ring of the head cell.
    int visibleItems = 0;            ///< The data count, at every refresh.
    int initItems = 0;               ///< Cells in the ring.
    std::vector<int> visibleIndexs;  ///< Data indexes of the cells on screen.
    int focusDataIndex = 0;

    Action<engine::PointerEvent&> OnBeginDragCallBack;
    Action<engine::PointerEvent&> OnDragingCallBack;
    Action<engine::PointerEvent&> OnEndDragCallBack;

    /// From a press of the primary pointer to its release.
    bool IsDragging = false;

    Ref<BaseMaker> baseMaker;

    float LeftExt() const { return padding.left; }
    float RightExt() const { return padding.right; }
    float TopExt() const { return padding.top; }
    float BottomExt() const { return padding.bottom; }
    int WidthExt() const { return spacing.x; }
    int HeightExt() const { return spacing.y; }

    FIELDS(baseItem, scrollType, scrollDir, scrollSort, refreshRatio, autoMoveRatio, padding,
           spacing, isUpdateEnable, isCircleEnable, dataIdx, itemIdx, visibleItems, maxInitItems,
           initItems, minTime, minDis)

private:
    void Wake() override { IsDragging = false; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace diorama
