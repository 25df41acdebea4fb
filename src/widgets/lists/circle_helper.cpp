/*
 * Scrolls a long list with few cells: a cell that leaves one end is refilled and moved to the
 * other, while padding at the start edge stands in for the items passed. The seat is the scroll
 * distance, the site is that padding, `dataIdx` is the item at the head and `itemIdx` the head's
 * place in `itemSet_`; the last three must change together. The constructor binds the nodes,
 * StartData makes and fills the cells, and OnRefreshCircle recycles them. Circular lists also jump
 * back a lap at either end. ToLocation and ToLocationTween move the list from code.
 */
#include "widgets/lists/circle_helper.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/input/input.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "engine/scene/frame.h"
#include "engine/scene/waits.h"

namespace diorama {

using engine::kHorizontal;
using engine::kVertical;
using engine::Node;
using engine::RectTransform;

namespace {

/// A seat this close to the current one counts as reached.
constexpr float kArrived = 0.1f;

/// A tweened page move lasts at least this long, in seconds, and this long for each canvas length.
constexpr float kShortestTween = 0.06f;
constexpr float kTweenPerCanvas = 0.4f;

/// The share of the screen height that the visibility test leaves as margin.
constexpr float kVisibleMargin = 0.002f;

/// The side of `padding` at the edge that a list of that direction starts from; null for none.
float* StartEdgeOf(engine::Padding& padding, ScrollDir dir) {
    // Points into the caller's own struct, so the edge can be both read and written through the
    // result.
    switch (dir) {
        case ScrollDir::TopToBottom: return &padding.top;
        case ScrollDir::BottomToTop: return &padding.bottom;
        case ScrollDir::LeftToRight: return &padding.left;
        case ScrollDir::RightToLeft: return &padding.right;
    }
    return nullptr;
}

int Wrap(int value, int count) {
    // The remainder keeps the sign of `value`, so a negative one needs the second step: Wrap(-1,
    // 5) is (-1 + 5) % 5 = 4, and Wrap(7, 5) is 2. A count of 0 gives 0 instead of a division by
    // zero.
    return count > 0 ? ((value % count) + count) % count : 0;
}

}  // namespace

// ---- Cells

void BaseCircleItem::SetGameObject(const Ref<Node>& node) {
    // The first node stays; while it is set, later calls change nothing.
    if (!gameObject_) gameObject_ = node;
}

Vector3 BaseCircleItem::CenterPos() {
    // The mean of the four corners is the middle of the rectangle wherever its pivot lies.
    const std::array<Vector3, 4> corners = RectTrans()->WorldCorners();
    return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}

// ---- Construction

CircleHelperCore::CircleHelperCore(const Ref<Node>& contentTrans) {
    // The content must sit two levels below the scroll rect, with the view between them. A missing
    // component, scroll rect or template cell throws before any event is connected.
    contentRect_ = RectTransform::Of(contentTrans);
    viewRect_ = RectTransform::Of(contentTrans->Parent());
    scrollRect_ = contentTrans->Parent()->Parent()->GetComponent<engine::ScrollRect>();
    sProperty_ = contentTrans->GetComponent<ScrollCircleComponent>();
    if (!sProperty_ || !scrollRect_) throw Error("Content must have ScrollCircleComponent!");
    baseItem_ = sProperty_->baseItem;
    if (!baseItem_) throw Error("Content must have ScrollCircleComponent!");
    itemRect_ = RectTransform::Of(baseItem_);
    valueChanged_ =
        scrollRect_->onValueChanged.Connect({this, &CircleHelperCore::OnRefreshHandler});
    // Scroll events only set the flag, so however many arrive in a frame, the cells are checked
    // once. The flag is cleared before the check, so a request made during it counts for the next
    // frame.
    endOfFrame_ = engine::OnPhase(engine::Phase::EndOfFrame).Connect([this] {
        if (std::exchange(visibilityDue_, false)) CheckVisibility();
    });

    const auto& screen = engine::Platform::Get().screen;
    visibleDnl_ = static_cast<float>(screen.height) * kVisibleMargin;
    const Vector2 size = itemRect_->Size();
    // The item length used in seat arithmetic: template size plus spacing, cut to whole units. A
    // template 100.6 high with a spacing of 10 counts as 110.
    wholeSize_ = {static_cast<std::uint16_t>(size.x + static_cast<float>(sProperty_->spacing.x)),
                  static_cast<std::uint16_t>(size.y + static_cast<float>(sProperty_->spacing.y))};

    if (Vertical()) {
        layoutGroup_ = contentTrans->GetComponent<engine::VerticalLayoutGroup>();
        if (!layoutGroup_) layoutGroup_ = contentTrans->AddComponent<engine::VerticalLayoutGroup>();
    } else {
        layoutGroup_ = contentTrans->GetComponent<engine::HorizontalLayoutGroup>();
        if (!layoutGroup_) {
            layoutGroup_ = contentTrans->AddComponent<engine::HorizontalLayoutGroup>();
        }
    }
    scrollRect_->vertical = Vertical();
    scrollRect_->horizontal = !Vertical();
    if (sProperty_->maxInitItems < 1) throw Error("Initialize item is 0!");

    layoutGroup_->SetSpacing(Spacing());
    layoutGroup_->SetPadding(sProperty_->padding);
    scrollRect_->inertia = sProperty_->scrollType != ScrollType::Drag;
    // The cell template keeps out of the row.
    baseItem_->SetActive(false);

    // The row starts at the edge it scrolls from: the content is pinned there by its pivot and
    // anchors, and the layout packs the cells against it.
    const auto startAt = [this](engine::Alignment alignment, Vector2 edge) {
        layoutGroup_->SetAlignment(alignment);
        contentRect_->SetPivot(edge);
        contentRect_->SetAnchors(edge, edge);
    };
    switch (sProperty_->scrollDir) {
        case ScrollDir::TopToBottom: startAt(engine::Alignment::Top, {0.5f, 1}); break;
        case ScrollDir::BottomToTop:
            startAt(engine::Alignment::Bottom, {0.5f, 0});
            frontDir_ = -1;
            break;
        case ScrollDir::LeftToRight:
            startAt(engine::Alignment::Left, {0, 0.5f});
            frontDir_ = -1;
            break;
        case ScrollDir::RightToLeft: startAt(engine::Alignment::Right, {1, 0.5f}); break;
    }
    tmpItemQueue_.reserve(static_cast<std::size_t>(sProperty_->maxInitItems));
    sProperty_->visibleIndexs.reserve(static_cast<std::size_t>(sProperty_->maxInitItems));
}

// ---- Measures

bool CircleHelperCore::Vertical() const {
    return sProperty_->scrollDir == ScrollDir::TopToBottom ||
           sProperty_->scrollDir == ScrollDir::BottomToTop;
}

bool CircleHelperCore::Reversed() const {
    return sProperty_->scrollDir == ScrollDir::BottomToTop ||
           sProperty_->scrollDir == ScrollDir::RightToLeft;
}

float CircleHelperCore::Spacing() const {
    return static_cast<float>(Vertical() ? sProperty_->HeightExt() : sProperty_->WidthExt());
}

float CircleHelperCore::ItemLength() const {
    return static_cast<float>(Vertical() ? wholeSize_.Height : wholeSize_.Width);
}

// A scroll position free of direction: it counts up as the list scrolls on, whichever way the axis
// points. A LeftToRight content at x = -250 has seat 250.
float CircleHelperCore::NowSeat() const {
    return contentRect_->AnchoredPosition()[Axis()] * static_cast<float>(frontDir_);
}

void CircleHelperCore::SetNowSeat(float seat) {
    Vector2 position = contentRect_->AnchoredPosition();
    position[Axis()] = seat * static_cast<float>(frontDir_);
    contentRect_->SetAnchoredPosition(position);
    cacheSeat_ = position;
    // A finger that is down keeps hold of the content where it now is.
    if (engine::Input::PointerHeld() && scrollRect_->IsDragging()) {
        eventData_.position = engine::Input::PointerPosition();
        eventData_.delta = {};
        scrollRect_->OnEndDrag(eventData_);
        scrollRect_->OnBeginDrag(eventData_);
    }
}

float CircleHelperCore::ContentSite() const {
    engine::Padding padding = layoutGroup_->GetPadding();
    const float* site = StartEdgeOf(padding, sProperty_->scrollDir);
    return site ? *site : 0;
}

void CircleHelperCore::SetContentSite(float site) const {
    // The edge pointer refers to this local copy, so the padding must be handed back to the layout
    // to take effect.
    engine::Padding padding = layoutGroup_->GetPadding();
    if (float* edge = StartEdgeOf(padding, sProperty_->scrollDir)) *edge = site;
    layoutGroup_->SetPadding(padding);
}

// The padding configured on the component, which recycling leaves alone. ContentSite reads the
// layout's padding instead, which changes as cells are recycled.
float CircleHelperCore::StartPadding() const {
    engine::Padding padding = sProperty_->padding;
    const float* start = StartEdgeOf(padding, sProperty_->scrollDir);
    return start ? *start : 0;
}

float CircleHelperCore::ContentLength() const {
    return contentRect_->Size()[Axis()];
}

void CircleHelperCore::SetContentLength(float length) const {
    contentRect_->SetSize(Axis(), length);
}

float CircleHelperCore::ViewLength() const {
    return viewRect_->Size()[Axis()];
}

// A circular list keeps a spare view length at each end. With a view of 500 and ten items of 100,
// the content is 2000 long, TopSeat is 500 and BottomSeat is 2000 - 500 - 500 = 1000.
float CircleHelperCore::TopSeat() const {
    return Circle() ? ViewLength() : StartPadding();
}

float CircleHelperCore::BottomSeat() const {
    return ContentLength() - ViewLength() - (Circle() ? ViewLength() : 0);
}

float CircleHelperCore::ContentBorder() const {
    if (Circle()) return ViewLength() * 2;
    const engine::Padding& padding = sProperty_->padding;
    return Vertical() ? padding.top + padding.bottom : padding.left + padding.right;
}

// True within one unit of the start edge, or beyond it. The sign of each test follows the way the
// content moves in that direction.
bool CircleHelperCore::IsLowerDefine() const {
    const Vector2 position = contentRect_->AnchoredPosition();
    switch (sProperty_->scrollDir) {
        case ScrollDir::TopToBottom: return position.y <= 1;
        case ScrollDir::BottomToTop: return position.y >= -1;
        case ScrollDir::LeftToRight: return position.x >= -1;
        case ScrollDir::RightToLeft: return position.x <= 1;
    }
    return false;
}

bool CircleHelperCore::IsHighDefine() const {
    // The fraction is dropped, so a limit of 1500.7 already counts as reached at 1500.
    return std::abs(contentRect_->AnchoredPosition()[Axis()]) >=
           std::trunc(ContentLength() - ViewLength());
}

// True once the ring runs past the last item and wraps to the first: with ten items and six cells,
// from `dataIdx` 5 on, as 5 + 6 exceeds 10.
bool CircleHelperCore::IsCircleStatus() const {
    return Circle() && dataCount() < sProperty_->initItems + sProperty_->dataIdx;
}

float CircleHelperCore::LengthOf(const Ref<Node>& cell) const {
    return RectTransform::Of(cell)->Size()[Axis()];
}

// The layout places siblings from the top or the left, so in the two reversed directions the head
// is the last sibling.
Ref<Node> CircleHelperCore::HeadCell() const {
    const Ref<Node> content = contentRect_->GetNode();
    return Reversed() ? content->Child(content->ChildCount() - 1) : content->Child(0);
}

Ref<Node> CircleHelperCore::FootCell() const {
    const Ref<Node> content = contentRect_->GetNode();
    return Reversed() ? content->Child(0) : content->Child(content->ChildCount() - 1);
}

// The cell's real length plus the gap. It differs from ItemLength when a cell has been resized,
// which the recycling steps must make up for.
float CircleHelperCore::HeadItemLen() const {
    return std::trunc(LengthOf(HeadCell()) + Spacing());
}

float CircleHelperCore::FootItemLen() const {
    return std::trunc(LengthOf(FootCell()) + Spacing());
}

// Adds up the lengths, without gaps, of the active cells nearest the head, half the ring when
// `offset` is 0: seven cells in use give 7 / 2 = 3, so 300 for cells of 100. A `minClamp` of 1
// keeps one cell in the sum when the half rounds down to 0.
float CircleHelperCore::HeadItemQueueLen(int offset, int minClamp) {
    const int n = std::max(offset + std::min(sProperty_->initItems, dataCount()) / 2, minClamp);
    tmpItemQueue_.clear();
    const auto children = contentRect_->GetNode()->Children();
    const auto take = [&](const Ref<Node>& child) {
        if (child->ActiveSelf() && static_cast<int>(tmpItemQueue_.size()) < n) {
            // Raw pointers, meant for this call only; the next call clears the queue before using
            // it.
            tmpItemQueue_.push_back(RectTransform::Of(child).get());
        }
    };
    if (Reversed()) {
        for (auto child = children.rbegin(); child != children.rend(); ++child) take(*child);
    } else {
        for (const Ref<Node>& child : children) take(child);
    }
    float length = 0;
    for (RectTransform* cell : tmpItemQueue_) length += cell->Size()[Axis()];
    return length;
}

void CircleHelperCore::MakeHead(const Ref<Node>& cell) const {
    if (Reversed()) {
        cell->SetAsLastSibling();
    } else {
        cell->SetAsFirstSibling();
    }
}

void CircleHelperCore::MakeFoot(const Ref<Node>& cell) const {
    if (Reversed()) {
        cell->SetAsFirstSibling();
    } else {
        cell->SetAsLastSibling();
    }
}

void CircleHelperCore::Rename(BaseCircleItem& cell, int d) {
    // The buffer is reused and the name compared before it is set, so a cell that keeps its data
    // index is not renamed.
    nameBuffer_.clear();
    fmt::format_to(std::back_inserter(nameBuffer_), "{}{}", baseItem_->Name(), d);
    if (cell.GameObject()->Name() != nameBuffer_) cell.GameObject()->SetName(nameBuffer_);
}

void CircleHelperCore::RebuildLayout() const {
    engine::RebuildLayout(*contentRect_);
}

// ---- Starting and the ring

void CircleHelperCore::StartData(HideMode hideMode) {
    // OnRefreshOwn does nothing until this is set.
    firstRun_ = true;
    for (int i = 0; i < sProperty_->initItems; ++i) {
        InitItem(i);
        // OnRefreshItems below switches a cell on again when there is an item for it.
        if (hideMode == HideMode::Active) itemSet_.back()->GameObject()->SetActive(false);
    }
    if (Reversed()) ReverseSiblings();
    sProperty_->visibleItems = dataCount();
    // Starts one view length in, so that the list can be pulled back past its first item.
    if (Circle()) {
        SetNowSeat(TopSeat());
        SetContentSite(TopSeatExt());
    }
    OnRefreshItems();
}

void CircleHelperCore::ReverseSiblings() const {
    // Each cell is put in front of the one before it, so the first one made ends as the last
    // sibling, which is the head of a reversed list.
    for (const Ref<BaseCircleItem>& cell : itemSet_) cell->GameObject()->SetAsFirstSibling();
}

void CircleHelperCore::InitItem(int itemIdx) {
    const Ref<BaseCircleItem> item = CreateItem();
    const Ref<Node> node = baseItem_->Instantiate(contentRect_->GetNode());
    node->SetActive(true);
    item->SetGameObject(node);
    node->SetName(fmt::format("{}{}", baseItem_->Name(), itemIdx));
    // Called once the node is set and named, so the cell can use it, but before the cell joins
    // `itemSet_`.
    item->OnCreate();
    itemSet_.push_back(item);
}

void CircleHelperCore::CheckInitItem() {
    auto& property = *sProperty_;
    // No more cells are used than there are items. With a limit of 8 and 5 items, cells are added
    // up to 5; if 8 exist already, the last three children are switched off, not destroyed.
    property.initItems = std::min(dataCount(), property.maxInitItems);
    for (int i = itemCount(); i < property.initItems; ++i) {
        InitItem(i);
        itemSet_.back()->GameObject()->SetActive(false);
    }
    int index = 0;
    for (const Ref<Node>& child : contentRect_->GetNode()->Children()) {
        // The template may be a child of the content too, and must be neither counted nor shown.
        if (child == baseItem_) continue;
        child->SetActive(index++ < property.initItems);
    }
}

void CircleHelperCore::OnRefreshOwn() {
    if (!firstRun_) return;
    sProperty_->visibleItems = dataCount();
    // When all items of a plain list fit in the ring, the timer in OnRefreshHandler stands still.
    lockRefresh_ = sProperty_->initItems >= dataCount() && !Circle();
    OnRefreshItems();
}

void CircleHelperCore::OnRefreshItems() {
    const int count = dataCount();
    if (count == 0) return;
    const auto& property = *sProperty_;
    const int ring = std::min(property.initItems, itemCount());
    for (int i = 0; i < ring; ++i) {
        // With ten items, six cells, `itemIdx` 2 and `dataIdx` 8, cells 2 and 3 show items 8 and
        // 9. Cell 4 wraps to item 0 in a circular list and is hidden in a plain one.
        const int d = Wrap(i + property.dataIdx, count);
        BaseCircleItem& cell = *itemSet_[Wrap(i + property.itemIdx, ring)];
        Rename(cell, d);
        if (Circle() || i + property.dataIdx < count) {
            // Switched on before it is filled, because a first fill tests visibility and an
            // inactive cell fails that test. A cell already at `d` is not filled again.
            cell.GameObject()->SetActive(true);
            if (cell.GlobalSeat() != d) UpdateView(cell, d);
        } else {
            cell.GameObject()->SetActive(false);
        }
    }
    // Measured after the loop, since filling can change the length of a cell and hiding one takes
    // it out of the sum.
    SetContentLength(ComputedContentLength());
    RebuildLayout();
}

float CircleHelperCore::ComputedContentLength() const {
    // Counts the items at template length, then adds what the active cells differ by. A padding of
    // 40, ten items of 110 and one cell grown by 50 make 1190; with a spacing of 10 a plain list
    // ends at 1180, as no gap follows its last item. A circular list keeps that gap, so a lap is a
    // whole number of item lengths.
    float length = ContentBorder() + static_cast<float>(dataCount()) * ItemLength();
    const float templateLength = itemRect_->Size()[Axis()];
    const int ring = std::min(sProperty_->initItems, itemCount());
    for (int i = 0; i < ring; ++i) {
        const Ref<Node>& node = itemSet_[i]->GameObject();
        if (node->ActiveSelf()) length += LengthOf(node) - templateLength;
    }
    return Circle() ? length : length - Spacing();
}

void CircleHelperCore::UpdateView(BaseCircleItem& cell, int d) {
    // A negative seat means that the cell has not been filled yet.
    const bool firstFill = cell.GlobalSeat() < 0;
    cell.globalSeat_ = d;
    try {
        UpdateItemView(cell, d);
    } catch (...) {  // A cell that fails to show its data leaves the list as it is.
    }
    // Set once more, whatever UpdateItemView left there or wherever it threw.
    cell.globalSeat_ = d;
    if (firstFill) {
        // OnScreen needs the cell's final place, so the layout is rebuilt first. A first fill
        // reports visibility and focus even when they are false; later fills leave visibility to
        // CheckVisibility.
        RebuildLayout();
        cell.IsVisible = OnScreen(cell);
        cell.OnVisible(cell.IsVisible);
        if (cell.IsVisible) sProperty_->visibleIndexs.push_back(d);
        SetFocus(cell, d == sProperty_->focusDataIndex);
    } else {
        RecomputeFocus(&cell);
    }
}

// ---- Recycling

void CircleHelperCore::OnRefreshItemDown() {
    auto& property = *sProperty_;
    const int count = dataCount();
    const int ring = itemCount();
    if (count == 0 || ring == 0) return;
    // Taken first, since filling the cell with its new item may change its length.
    const float h = HeadItemLen();
    // The item just past the foot: six cells from item 3 show 3 to 8, so the old head gets item 9.
    const int d = Wrap(property.initItems + property.dataIdx, count);
    BaseCircleItem& cell = *itemSet_[Wrap(property.itemIdx, ring)];
    Rename(cell, d);
    UpdateView(cell, d);
    MakeFoot(cell.GameObject());
    property.itemIdx = Wrap(property.itemIdx + 1, ring);
    property.dataIdx = Wrap(property.dataIdx + 1, count);
    // While the ring wraps around the end of the data, the padding grows by the cell's real length
    // and the content keeps its own.
    if (IsCircleStatus() || property.dataIdx == 0) {
        SetContentSite(ContentSite() + h);
    } else {
        // Items passed count at template length in the padding, so the seat takes up the
        // difference. A head of 150 with an item length of 110 adds 110 to the padding and takes
        // 40 off the seat; without that the remaining cells would jump on the screen.
        SetContentLength(ContentLength() + FootItemLen() - h);
        SetContentSite(ContentSite() + ItemLength());
        if (h != ItemLength()) SetNowSeat(NowSeat() + ItemLength() - h);
    }
    RebuildLayout();
}

void CircleHelperCore::OnRefreshItemUp() {
    auto& property = *sProperty_;
    const int count = dataCount();
    const int ring = itemCount();
    if (count == 0 || ring == 0) return;
    const float f = FootItemLen();
    // The reverse of OnRefreshItemDown: the cell before the head in the ring is the foot, and it
    // takes the item before the present head's.
    property.itemIdx = Wrap(property.itemIdx - 1, ring);
    property.dataIdx = Wrap(property.dataIdx - 1, count);
    BaseCircleItem& cell = *itemSet_[property.itemIdx];
    Rename(cell, property.dataIdx);
    UpdateView(cell, property.dataIdx);
    MakeHead(cell.GameObject());
    // Measured after the fill and the move, so this is the new head's length. One of 150 against
    // an item length of 110 pushes the other cells on by 40, and the seat follows them by the same
    // 40.
    const float head = HeadItemLen();
    if (IsCircleStatus()) {
        SetContentSite(ContentSite() - head);
    } else {
        SetContentLength(ContentLength() + head - f);
        SetContentSite(ContentSite() - ItemLength());
        if (head != ItemLength()) SetNowSeat(NowSeat() + head - ItemLength());
    }
    RebuildLayout();
}

void CircleHelperCore::OnRefreshCircle() {
    const int count = dataCount();
    if (count == 0 || itemCount() == 0) return;
    const auto& property = *sProperty_;
    // A step down ends the call, so a call recycles at most one cell this way and leaves out the
    // circular jump. A plain list also needs an item beyond the foot.
    if (NowSeat() > ContentSite() + HeadItemQueueLen(0, 1) &&
        (property.initItems + property.dataIdx < count || Circle())) {
        OnRefreshItemDown();
        return;
    }
    // At most one lap of the data, so that a list that cannot fill its view never spins.
    for (int guard = 0;
         guard < count && NowSeat() < ContentSite() + HeadItemQueueLen(0, 1) - Spacing() &&
         (property.dataIdx >= 1 || Circle());
         ++guard) {
        OnRefreshItemUp();
    }
    if (Circle()) ToItemCircle();
}

void CircleHelperCore::ToItemCircle() {
    auto& property = *sProperty_;
    const int count = dataCount();
    const int oldHead = property.itemIdx;
    // A jump is about one lap long. With a view of 500 and ten items of 100, the end is met at
    // seat 1500 and becomes 500, and the start is met near 0 and becomes 1000.
    if (IsHighDefine()) {
        property.dataIdx = 0;
        property.itemIdx = 0;
        // Reads the new `itemIdx`, so both indexes must be set before it. The seat and the padding
        // follow once the cells are in order.
        ToItemOffset(oldHead);
        OnRefreshItems();
        SetNowSeat(TopSeat());
        SetContentSite(TopSeatExt());
    } else if (IsLowerDefine()) {
        // Ten items and six cells put item 4 at the head, in cell 4, so the ring ends on item 9.
        property.dataIdx = count - Wrap(property.initItems, count);
        property.itemIdx = Wrap(property.dataIdx, property.initItems);
        ToItemOffset(oldHead);
        OnRefreshItems();
        SetNowSeat(BottomSeat());
        SetContentSite(TopSeatExt() + static_cast<float>(property.dataIdx) * ItemLength());
    } else {
        return;
    }
    RebuildLayout();
}

// Puts the siblings in order for a head index that has already changed. From 1 to 3, cells 1 and 2
// go to the foot in that order; from 3 to 1, cell 2 and then cell 1 go to the head, so that cell 1
// ends in front.
void CircleHelperCore::ToItemOffset(int oldHead) const {
    const int head = sProperty_->itemIdx;
    for (int i = oldHead; i < head; ++i) MakeFoot(itemSet_[i]->GameObject());
    for (int i = oldHead - 1; i >= head; --i) MakeHead(itemSet_[i]->GameObject());
}

// Turns the data and the ring by the same signed count, each wrapped to its own size. The nodes do
// not move until ToItemOffset is called with the old head.
void CircleHelperCore::Advance(int k) {
    auto& property = *sProperty_;
    property.dataIdx = Wrap(property.dataIdx + k, dataCount());
    property.itemIdx = Wrap(property.itemIdx + k, itemCount());
}

// ---- Moves

void CircleHelperCore::ToLocation(float toSeat, bool isDrawEnable) {
    // Ends without calling `toLocationEvent_`; the direct moves do not call it either, only the
    // stepped ones do.
    if (std::abs(toSeat - NowSeat()) < kArrived) {
        Log::Info("ToLocation Has Arrived!");
        return;
    }
    if (isDrawEnable) {
        StartStepped(ToSeatStepped(toSeat));
    } else {
        ToDirectSeat(toSeat);
    }
}

void CircleHelperCore::ToLocation(int toIndex, bool isDrawEnable) {
    // With fewer items than `initItems` the move is refused, with a warning and no event.
    if (dataCount() < sProperty_->initItems) {
        Log::Warning("ToLocation ItemIndex Overflow!");
        return;
    }
    if (isDrawEnable) {
        StartStepped(ToIndexStepped(toIndex));
    } else {
        ToDirectIndex(toIndex);
    }
}

void CircleHelperCore::ToDirectSeat(float toSeat) {
    if (dataCount() == 0 || itemCount() == 0) return;
    const int oldHead = sProperty_->itemIdx;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    SetNowSeat(std::clamp(toSeat, 0.0f, std::max(0.0f, FootSeat())));
    const float seat = NowSeat();
    if (seat > ContentSite() + HeadItemLen()) {
        // Whole items passed, taken at template length: a padding of 20, seat 500 and item length
        // 110 give 480 / 110, cut to 4. The padding becomes 460 and the head moves on by four.
        const int k = static_cast<int>((seat - ContentSite()) / ItemLength());
        SetContentSite(ContentSite() + static_cast<float>(k) * ItemLength());
        Advance(k);
        ToItemOffset(oldHead);
    } else if (seat < ContentSite() - Spacing()) {
        // Rounded up, so that the head does not end past the seat: a padding of 460, seat 200 and
        // spacing 10 give 250 / 110, so three items back, to a padding of 130.
        const int k =
            static_cast<int>(std::ceil((ContentSite() - seat - Spacing()) / ItemLength()));
        SetContentSite(ContentSite() - static_cast<float>(k) * ItemLength());
        Advance(-k);
        ToItemOffset(oldHead);
    }
    OnRefreshItems();
}

void CircleHelperCore::ToDirectIndex(int toIndex) {
    if (dataCount() == 0 || itemCount() == 0) return;
    auto& property = *sProperty_;
    // Stops at the last index that still fills the ring: 14 for twenty items and six cells.
    const int target = std::clamp(toIndex, 0, std::max(0, dataCount() - property.initItems));
    const int k = target - property.dataIdx;
    if (k != 0) {
        const int oldHead = property.itemIdx;
        // Seat and padding shift by the same amount, so the view keeps its place relative to the
        // head. From item 2 to 5 with an item length of 110, both grow by 330.
        const float shift = static_cast<float>(k) * ItemLength();
        SetNowSeat(NowSeat() + shift);
        SetContentSite(ContentSite() + shift);
        Advance(k);
        ToItemOffset(oldHead);
    }
    OnRefreshItems();
}

void CircleHelperCore::StartStepped(Routine routine) {
    // The old routine must stop first, or two of them would move the content at once.
    stepped_.Stop();
    stepped_ = sProperty_->StartRoutine(std::move(routine));
}

Routine CircleHelperCore::ToSeatStepped(float toSeat) {
    // The user cannot scroll until the routine runs to its end.
    scrollRect_->SetEnabled(false);
    const float target = std::clamp(toSeat, 0.0f, std::max(0.0f, FootSeat()));
    const auto step = static_cast<float>(std::max(1, sProperty_->autoMoveRatio));
    co_yield base::WaitForEndOfFrame{};
    // Moves by `step` a frame and recycles at most one cell after each move. The loop can end as
    // soon as the target lies within the head cell; the rest of the way is then made at once by
    // the last SetNowSeat.
    while (target > ContentSite() + HeadItemLen() && NowSeat() < target) {
        SetNowSeat(std::min(target, NowSeat() + step));
        co_yield base::WaitForEndOfFrame{};
        if (NowSeat() > ContentSite() + HeadItemLen() &&
            (Circle() || sProperty_->initItems + sProperty_->dataIdx < dataCount())) {
            OnRefreshItemDown();
        }
    }
    while (target < ContentSite() - Spacing() && NowSeat() > target) {
        SetNowSeat(std::max(target, NowSeat() - step));
        co_yield base::WaitForEndOfFrame{};
        if (NowSeat() < ContentSite() - Spacing() && (Circle() || sProperty_->dataIdx > 0)) {
            OnRefreshItemUp();
        }
    }
    SetNowSeat(target);
    scrollRect_->SetEnabled(true);
    if (toLocationEvent_) toLocationEvent_();
}

Routine CircleHelperCore::ToIndexStepped(int toIndex) {
    scrollRect_->SetEnabled(false);
    const int target = std::clamp(toIndex, 0, std::max(0, dataCount() - sProperty_->initItems));
    const auto step = static_cast<float>(std::max(1, sProperty_->autoMoveRatio));
    co_yield base::WaitForEndOfFrame{};
    // Recycling is what changes `dataIdx`, so the loop runs until enough cells have passed. The
    // seat is not aligned to the target item afterwards.
    while (sProperty_->dataIdx < target) {
        SetNowSeat(NowSeat() + step);
        co_yield base::WaitForEndOfFrame{};
        if (NowSeat() > ContentSite() + HeadItemLen()) OnRefreshItemDown();
    }
    while (sProperty_->dataIdx > target) {
        SetNowSeat(NowSeat() - step);
        co_yield base::WaitForEndOfFrame{};
        if (NowSeat() < ContentSite() - Spacing()) OnRefreshItemUp();
    }
    scrollRect_->SetEnabled(true);
    if (toLocationEvent_) toLocationEvent_();
}

void CircleHelperCore::ToLocationTween(int seatIndex) {
    // Keeps a cell's OnDestroy from starting a move while ResetItems is clearing the list.
    if (resetLock_) return;
    SetFocusDataIndex(seatIndex);
    const auto index = static_cast<float>(seatIndex);
    const float target = TopSeatExt() + index * ItemLength() + index * Spacing();
    if (!canvasRect_) {
        const Ref<engine::Canvas> canvas = engine::Canvas::RootOf(contentRect_->GetNode());
        if (canvas) canvasRect_ = canvas->GetRectTransform();
    }
    const float canvasLength = canvasRect_ ? canvasRect_->Size()[Axis()] : ViewLength();
    // A move of 540 on a canvas of 1080 takes 0.5 * 0.4 = 0.2 seconds; one of 54 would take 0.02
    // and is raised to 0.06. The max around the canvas length avoids a division by zero.
    const float duration =
        std::max(kShortestTween,
                 std::abs(NowSeat() - target) / std::max(canvasLength, 1.0f) * kTweenPerCanvas);
    scrollRect_->SetEnabled(false);
    if (tween_) tween_->Kill();
    // The target is a seat, so the direction's sign turns it back into a coordinate.
    tween_ = engine::TweenAnchoredPosition(contentRect_, Axis(),
                                           target * static_cast<float>(frontDir_), duration);
    // Recycling catches up with the new position before a visibility check is asked for, and the
    // cells hear of the page turn last. The callback holds `this`, so the tween must be killed
    // before this object goes.
    tween_->OnComplete([this] {
        scrollRect_->SetEnabled(true);
        OnRefreshCircle();
        OnRefreshHandler({});
        for (const Ref<BaseCircleItem>& cell : itemSet_) cell->OnPageTurnDone();
    });
}

// ---- Focus and visibility

void CircleHelperCore::SetFocusDataIndex(int index) {
    if (index == focusDataIndex_) return;
    focusDataIndex_ = index;
    sProperty_->focusDataIndex = index;
    RecomputeFocus(nullptr);
}

Ref<BaseCircleItem> CircleHelperCore::FocusItem() const {
    // Gives null when no cell holds the focused item, as when it lies outside the ring.
    for (const Ref<BaseCircleItem>& cell : itemSet_) {
        if (cell->GlobalSeat() == sProperty_->focusDataIndex) return cell;
    }
    return nullptr;
}

Task<Ref<BaseCircleItem>> CircleHelperCore::GetFocusItemAsync() {
    // Asks once a frame until a cell holds the item; OnDestroy ends the wait with null. This
    // object must outlive the wait, since `destroyed_` is read after each frame.
    while (!destroyed_) {
        if (Ref<BaseCircleItem> cell = FocusItem()) co_return cell;
        co_await engine::NextFrame();
    }
    co_return nullptr;
}

void CircleHelperCore::SetFocus(BaseCircleItem& cell, bool focused) const {
    cell.IsFocus = focused;
    cell.OnFocus(focused);
}

void CircleHelperCore::RecomputeFocus(const BaseCircleItem* changed) {
    const int focus = sProperty_->focusDataIndex;
    for (const Ref<BaseCircleItem>& cell : itemSet_) {
        const bool matches = cell->GlobalSeat() == focus;
        // The refilled cell is told even if its flag stays the same, because its content is new.
        // The others hear only of a change.
        if (cell.get() == changed) {
            SetFocus(*cell, matches);
        } else if (cell->IsFocus != matches) {
            SetFocus(*cell, matches);
        }
    }
}

void CircleHelperCore::OnRefreshHandler(Vector2 /*position*/) {
    if (!lockRefresh_) {
        // Adds frame time until `refreshRatio` is reached, then starts again from 0.
        timer_ = timer_ < sProperty_->refreshRatio ? timer_ + engine::Time::Delta() : 0;
    }
    visibilityDue_ = true;
}

bool CircleHelperCore::OnScreen(BaseCircleItem& cell) {
    // Looked up when first needed, and tried again on later calls while no canvas is found.
    if (!canvasRect_) {
        const Ref<engine::Canvas> canvas = engine::Canvas::RootOf(contentRect_->GetNode());
        if (canvas) canvasRect_ = canvas->GetRectTransform();
    }
    if (!canvasRect_ || !cell.GameObject()->ActiveInHierarchy()) return false;
    const auto& screen = engine::Platform::Get().screen;
    const auto length = static_cast<float>(Vertical() ? screen.height : screen.width);
    const Vector3 centre = cell.CenterPos();
    const Vector3 canvas = canvasRect_->GetNode()->Position();
    // Compares the straight distance from the cell's centre to the canvas position with a whole
    // screen length less the margin: for a vertical list on a screen 1920 high, 1920 - 3.84 =
    // 1916.16.
    return glm::distance(Vector2(centre), Vector2(canvas)) < length - visibleDnl_;
}

void CircleHelperCore::CheckVisibility() {
    if (destroyed_) return;
    auto& visible = sProperty_->visibleIndexs;
    // The list is rebuilt from nothing, in `itemSet_` order and not in data order, while OnVisible
    // is called only for cells whose state changed.
    visible.clear();
    for (const Ref<BaseCircleItem>& cell : itemSet_) {
        const bool now = OnScreen(*cell);
        if (now != cell->IsVisible) {
            cell->IsVisible = now;
            cell->OnVisible(now);
        }
        if (now) visible.push_back(cell->GlobalSeat());
    }
}

void CircleHelperCore::OnSlideLockout(bool lockStatus) {
    try {
        // True lets the list scroll and false stops it, as the value is passed on as the enabled
        // state.
        scrollRect_->SetEnabled(lockStatus);
    } catch (const std::exception& error) {
        throw Error("OnSlideLockout Error!{}", error.what());
    }
}

// ---- Frames and the end

void CircleHelperCore::OnUpdate() {
    for (const Ref<BaseCircleItem>& cell : itemSet_) cell->OnUpdate();
}

// Empties the list but keeps its event connections and its `toLocationEvent_`, unlike OnDestroy.
void CircleHelperCore::ResetItems() {
    resetLock_ = true;
    for (const Ref<BaseCircleItem>& cell : itemSet_) {
        cell->OnDestroy();
        cell->GameObject()->DestroyNow();
    }
    // The tween and the routine must end before the seat is set below, as either could move the
    // content again.
    if (tween_) tween_->Kill();
    stepped_.Stop();
    scrollRect_->StopMovement();
    auto& property = *sProperty_;
    SetContentSite(TopSeat());
    SetContentLength(0);
    SetNowSeat(0);
    property.dataIdx = 0;
    property.itemIdx = 0;
    property.focusDataIndex = 0;
    property.visibleIndexs.clear();
    ClearData();
    itemSet_.clear();
    resetLock_ = false;
}

void CircleHelperCore::OnDestroy() {
    // Set first, so that waits in GetFocusItemAsync end and a later visibility check returns at
    // once.
    destroyed_ = true;
    for (const Ref<BaseCircleItem>& cell : itemSet_) {
        cell->OnDestroy();
        // The node may be gone already, for example when the scene was torn down first.
        if (cell->GameObject()) cell->GameObject()->Destroy();
    }
    if (tween_) tween_->Kill();
    stepped_.Stop();
    DropFactory();
    toLocationEvent_ = nullptr;
    // Both connections call into this object, so they must not outlive it.
    valueChanged_.Disconnect();
    endOfFrame_.Disconnect();
    ClearData();
    itemSet_.clear();
}

}  // namespace diorama
