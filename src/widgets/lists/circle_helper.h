#pragma once

#include "base/log.h"
#include "base/task.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/scene/routine_runner.h"
#include "engine/tween/tween.h"
#include "widgets/lists/scroll_circle_component.h"

namespace diorama {

/// The logic of one cell of a circular list, apart from the type of its data.
class BaseCircleItem : public Object {
public:
    int GlobalSeat() const { return globalSeat_; }
    const Ref<engine::Node>& GameObject() const { return gameObject_; }
    Ref<engine::RectTransform> RectTrans() const { return engine::RectTransform::Of(gameObject_); }

    /// Settable once.
    void SetGameObject(const Ref<engine::Node>& node);

    /// The mean of its four world corners.
    Vector3 CenterPos();

    bool IsFocus = false;
    bool IsVisible = false;

    virtual void OnCreate() {}
    virtual void OnVisible(bool /*visible*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnDestroy() {}
    virtual void OnUpdate() {}
    virtual void OnPageTurnDone() {}

protected:
    friend class CircleHelperCore;
    int globalSeat_ = -1;  // The data index shown; -1 until first filled.

private:
    Ref<engine::Node> gameObject_;
};

/// One cell, whose data is a `T`. A feature derives its cells from it.
template <class T>
class BaseItem : public BaseCircleItem {
public:
    const T& ItemData() const { return itemData_; }

    /// Shows the data. The default only keeps it.
    virtual void OnUpdateView(const T& data, int globalSeat) {
        itemData_ = data;
        globalSeat_ = globalSeat;
    }

private:
    T itemData_{};
};

/// The engine of a circular list of one row or one column: a ring of recycled cells under the
/// content of a scroll view, the seat counters, and direct, stepped and tweened moves. The data
/// set is its subclass's. Lengths are in units of the content, along the list's axis.
class CircleHelperCore : public Object {
public:
    // Movement

    /// Within 0.1 of the current seat it logs and stays. `isDrawEnable` moves frame by frame.
    void ToLocation(float toSeat, bool isDrawEnable);
    void ToLocation(int toIndex, bool isDrawEnable);
    void ToTop(bool isDrawEnable) { ToLocation(TopSeat(), isDrawEnable); }
    void ToBottom(bool isDrawEnable) { ToLocation(BottomSeat(), isDrawEnable); }

    /// Focuses that item and tweens the content until it heads the view.
    void ToLocationTween(int seatIndex);

    /// Recycles cells after the content has moved, and wraps in circular mode.
    void OnRefreshCircle();

    int FocusDataIndex() const { return focusDataIndex_; }
    void SetFocusDataIndex(int index);

    /// The first cell that shows the focused item, or none.
    Ref<BaseCircleItem> FocusItem() const;

    /// Waits, a frame at a time, for a focused cell; none when the list goes first.
    Task<Ref<BaseCircleItem>> GetFocusItemAsync();

    /// Makes the scroll view usable exactly when `lockStatus` is set.
    void OnSlideLockout(bool lockStatus);

    /// Destroys the cells and forgets the data.
    virtual void ResetItems();
    void OnDestroy();

    /// Hands the frame to every cell.
    void OnUpdate();

    /// When a stepped move ends.
    void SetToLocationEvent(Action<> event) { toLocationEvent_ = std::move(event); }

    const Ref<engine::ScrollRect>& GetScrollRect() const { return scrollRect_; }
    std::span<const Ref<BaseCircleItem>> GetItemSet() const { return itemSet_; }
    const Ref<ScrollCircleComponent>& Property() const { return sProperty_; }
    virtual int dataCount() const = 0;
    int itemCount() const { return static_cast<int>(itemSet_.size()); }

    /// The seat: how far the content has scrolled from its start.
    float NowSeat() const;
    void SetNowSeat(float seat);
    float TopSeat() const;
    float BottomSeat() const;
    float FootSeat() const { return ContentLength() - ViewLength(); }
    float ContentSite() const;
    float ContentLength() const;
    float ItemLength() const;

protected:
    /// Throws Error unless the content has a ScrollCircleComponent with at least one cell.
    explicit CircleHelperCore(const Ref<engine::Node>& contentTrans);

    /// Starts the list with the data that the subclass holds now.
    void StartData(HideMode hideMode);

    /// After a data change.
    void OnRefreshOwn();

    /// Grows the ring to the data after SetData and AddData.
    void CheckInitItem();

    void InitItem(int itemIdx);
    void ReverseSiblings() const;

    bool started() const { return firstRun_; }

    /// Calls the cell's OnUpdateView with the data at `d`.
    virtual void UpdateItemView(BaseCircleItem& cell, int d) = 0;
    virtual Ref<BaseCircleItem> CreateItem() = 0;
    virtual void DropFactory() = 0;
    virtual void ClearData() = 0;

private:
    bool Vertical() const;
    engine::RectAxis Axis() const { return Vertical() ? engine::kVertical : engine::kHorizontal; }
    bool Reversed() const;  // Whether the head cell is the last child.
    bool Circle() const { return sProperty_->isCircleEnable; }
    float Spacing() const;
    float ViewLength() const;
    float TopSeatExt() const { return TopSeat() + Spacing(); }
    float ContentBorder() const;
    float StartPadding() const;
    bool IsLowerDefine() const;
    bool IsHighDefine() const;
    bool IsCircleStatus() const;
    void SetContentSite(float site) const;
    void SetContentLength(float length) const;
    float LengthOf(const Ref<engine::Node>& cell) const;
    Ref<engine::Node> HeadCell() const;
    Ref<engine::Node> FootCell() const;
    float HeadItemLen() const;
    float FootItemLen() const;
    float HeadItemQueueLen(int offset, int minClamp);
    void MakeHead(const Ref<engine::Node>& cell) const;
    void MakeFoot(const Ref<engine::Node>& cell) const;
    void Rename(BaseCircleItem& cell, int d);

    void OnRefreshItems();
    float ComputedContentLength() const;
    void UpdateView(BaseCircleItem& cell, int d);
    void OnRefreshItemDown();
    void OnRefreshItemUp();
    void ToItemCircle();
    void ToItemOffset(int oldHead) const;
    void Advance(int k);
    void ToDirectSeat(float toSeat);
    void ToDirectIndex(int toIndex);
    Routine ToSeatStepped(float toSeat);
    Routine ToIndexStepped(int toIndex);
    void StartStepped(Routine routine);
    void RebuildLayout() const;

    void OnRefreshHandler(Vector2 position);
    void CheckVisibility();
    bool OnScreen(BaseCircleItem& cell);
    void RecomputeFocus(const BaseCircleItem* changed);
    void SetFocus(BaseCircleItem& cell, bool focused) const;

protected:
    std::vector<Ref<BaseCircleItem>> itemSet_;

private:
    Action<> toLocationEvent_;
    Ref<engine::ScrollRect> scrollRect_;
    Ref<engine::RectTransform> viewRect_;
    Ref<engine::RectTransform> contentRect_;
    Ref<engine::RectTransform> itemRect_;
    Ref<ScrollCircleComponent> sProperty_;
    Ref<engine::Node> baseItem_;
    engine::PointerEvent eventData_;
    float timer_ = 0;
    Vector2 cacheSeat_;
    Ref<engine::LineLayoutGroup> layoutGroup_;
    std::int8_t frontDir_ = 1;
    bool lockRefresh_ = false;
    bool firstRun_ = false;
    bool resetLock_ = false;
    bool destroyed_ = false;
    bool visibilityDue_ = false;
    int focusDataIndex_ = 0;
    SizeInt wholeSize_;
    float visibleDnl_ = 0;
    Weak<engine::RectTransform> canvasRect_;
    std::vector<engine::RectTransform*> tmpItemQueue_;
    std::string nameBuffer_;
    engine::RoutineHandle stepped_;
    Ref<engine::Tween> tween_;
    Connection valueChanged_;
    Connection endOfFrame_;
};

/// The data set of a circular list of `T`, and the operations on it. Each operation refreshes the
/// ring once the list has started.
template <class T>
class BaseCircleHelper : public CircleHelperCore {
public:
    using SeekFunc = std::function<bool(const T& given, const T& element)>;

    /// Starts the list with this data.
    virtual void OnStart(std::vector<T> dataSet) = 0;

    /// Before the first start, or with a shorter list, it starts again with it; otherwise it takes
    /// the list as its data.
    void SetData(std::vector<T> list) {
        if (!started() || list.size() < dataSet_.size()) {
            OnStart(std::move(list));
            return;
        }
        dataSet_ = std::move(list);
        CheckInitItem();
        OnRefreshOwn();
    }

    void AddData(const std::vector<T>& list) {
        dataSet_.insert(dataSet_.end(), list.begin(), list.end());
        CheckInitItem();
        OnRefreshOwn();
    }

    /// At `itemIdx` clamped to 0 .. count; counted from the end in BackDir lists.
    void AddItem(T data, int itemIdx) {
        const int count = dataCount();
        int at = std::clamp(itemIdx, 0, count);
        if (Property()->scrollSort == ScrollSort::BackDir) at = count - at;
        dataSet_.insert(dataSet_.begin() + at, std::move(data));
        OnRefreshOwn();
    }

    /// Nothing on an empty list.
    void UpdateItem(T data, int itemIdx) {
        if (dataSet_.empty()) return;
        dataSet_[Clamped(itemIdx)] = std::move(data);
        OnRefreshOwn();
    }

    /// Nothing on an empty list.
    void DelItem(int itemIdx) {
        if (dataSet_.empty()) return;
        dataSet_.erase(dataSet_.begin() + Clamped(itemIdx));
        OnRefreshOwn();
    }

    /// Removes the last element that matches `data`, or warns.
    void DelItem(const SeekFunc& seekFunc, const T& data) {
        const int found = Seek(seekFunc, data);
        if (found < 0) {
            Log::Warning("DelItem SeekFunc Fail!");
            return;
        }
        DelItem(found);
    }

    void DelItems(int fromIndex, int count) {
        const int total = dataCount();
        if (fromIndex < 0 || fromIndex >= total) return;
        const int removed = std::max(0, std::min(count, total - fromIndex));
        dataSet_.erase(dataSet_.begin() + fromIndex, dataSet_.begin() + fromIndex + removed);
        auto& head = Property()->dataIdx;
        head = std::clamp(head - removed, 0, std::max(0, dataCount() - 1));
        OnRefreshOwn();
    }

    /// Throws Error for equal indexes; nothing on an empty list.
    void SwapItem(int firstIdx, int nextIdx) {
        if (dataSet_.empty()) return;
        const int first = Clamped(firstIdx);
        const int next = Clamped(nextIdx);
        if (first == next) throw Error("Swap Item Same!");
        std::swap(dataSet_[first], dataSet_[next]);
        OnRefreshOwn();
    }

    void SwapItem(const SeekFunc& seekFunc, const T& firstData, const T& nextData) {
        const int first = Seek(seekFunc, firstData);
        const int next = Seek(seekFunc, nextData);
        if (first < 0 || next < 0) {
            Log::Warning("SwapItem SeekFunc Fail!");
            return;
        }
        SwapItem(first, next);
    }

    using CircleHelperCore::ToLocation;
    void ToLocation(const SeekFunc& seekFunc, const T& data, bool isDrawEnable) {
        const int found = Seek(seekFunc, data);
        if (found < 0) {
            Log::Warning("ToLocation SeekFunc Fail!{}", DataText(data));
            return;
        }
        ToLocation(found, isDrawEnable);
    }

    int dataCount() const override { return static_cast<int>(dataSet_.size()); }
    const std::vector<T>& DataSet() const { return dataSet_; }

protected:
    using CircleHelperCore::CircleHelperCore;

    void StartWith(std::vector<T> dataSet, HideMode hideMode) {
        if (Property()->scrollSort == ScrollSort::BackDir) std::ranges::reverse(dataSet);
        dataSet_.insert(dataSet_.end(), std::make_move_iterator(dataSet.begin()),
                        std::make_move_iterator(dataSet.end()));
        StartData(hideMode);
    }

    void UpdateItemView(BaseCircleItem& cell, int d) override {
        static_cast<BaseItem<T>&>(cell).OnUpdateView(dataSet_[d], d);
    }

    void ClearData() override { dataSet_.clear(); }

    std::vector<T> dataSet_;

private:
    int Clamped(int index) const { return std::clamp(index, 0, dataCount() - 1); }

    /// From the last element to the first; -1 when none matches.
    int Seek(const SeekFunc& seekFunc, const T& data) const {
        for (int i = dataCount() - 1; i >= 0; --i) {
            if (seekFunc(data, dataSet_[i])) return i;
        }
        return -1;
    }

    static std::string DataText(const T& data) {
        if constexpr (fmt::is_formattable<T>::value) {
            return fmt::format("{}", data);
        } else {
            return {};
        }
    }
};

/// A circular list of one row or one column, whose cells the factory makes.
template <class T>
class SingleRectCircleHelper final : public BaseCircleHelper<T> {
public:
    using Factory = std::function<Ref<BaseItem<T>>()>;

    /// Throws Error with "Content must have ScrollCircleComponent!" or "Initialize item is 0!".
    SingleRectCircleHelper(const Ref<engine::Node>& contentTrans, Factory createItemFunc)
        : BaseCircleHelper<T>(contentTrans), createItemFunc_(std::move(createItemFunc)) {}

    void OnStart(std::vector<T> dataSet) override {
        auto& property = *this->Property();
        property.initItems = std::min(static_cast<int>(dataSet.size()), property.maxInitItems);
        this->ResetItems();
        this->StartWith(std::move(dataSet), HideMode::Active);
    }

    void ResetItems() override {
        CircleHelperCore::ResetItems();
        this->SetFocusDataIndex(0);
    }

private:
    Ref<BaseCircleItem> CreateItem() override {
        return createItemFunc_ ? createItemFunc_() : Ref<BaseItem<T>>(New<BaseItem<T>>());
    }
    void DropFactory() override { createItemFunc_ = nullptr; }

    Factory createItemFunc_;
};

/// A maker that owns a helper, to which it hands the frames and the end. A subclass creates the
/// helper in OnStart.
template <class T>
class BaseDirectMaker : public BaseMaker {
public:
    const Ref<BaseCircleHelper<T>>& Helper() const { return baseHelper; }

    void OnStart(const Ref<engine::Node>& /*transform*/) override {}
    void OnDestroy() override {
        if (baseHelper) baseHelper->OnDestroy();
    }
    void OnUpdate() override {
        if (baseHelper) baseHelper->OnUpdate();
    }

protected:
    Ref<BaseCircleHelper<T>> baseHelper;
};

}  // namespace diorama
