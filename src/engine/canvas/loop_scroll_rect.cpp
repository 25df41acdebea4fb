/*
 * Keeps a window of cells, for the items from first_ up to EndItem(), over a list of count_ items,
 * and moves it as the content scrolls. RefillCells starts the window anew and RefreshCells fills
 * it again; both, like OnScrolled, lead to Cover, which gives back lines out of view and then asks
 * the subclass for those that are lacking. When lines come or go at the front, Advance shifts the
 * content by their length, so that what is in view stays put.
 */
#include "engine/canvas/loop_scroll_rect.h"

#include "base/log.h"
#include "base/numbers.h"
#include "base/snapshot.h"
#include "engine/canvas/layout.h"

namespace engine {
namespace {

/// How far beyond the viewport lines are kept, so that a cell's shadow does not pop in.
constexpr float kOverscan = 12;

/// Bounds the number of cells in view, whatever size they claim.
constexpr float kShortestPitch = 4;

}  // namespace

LoopScrollRect::LoopScrollRect(RectAxis axis) : axis_(axis) {
    horizontal = axis == kHorizontal;
    vertical = axis == kVertical;
}

void LoopScrollRect::RefillCells(int firstItem, float offset) {
    if (!Content()) return;
    ClearCells();
    count_ = std::max(totalCount, 0);
    const int perLine = GetLines().cells;
    // Rounded down to the start of a line: item 7 at 3 cells a line starts the window at 6.
    first_ = Clamp(firstItem, 0, std::max(count_ - 1, 0)) / perLine * perLine;

    // The content hangs from its start, so that it can grow and shrink in place.
    const Ref<RectTransform> content = Content();
    Vector2 min = content->AnchorMin();
    Vector2 max = content->AnchorMax();
    Vector2 pivot = content->Pivot();
    min[axis_] = max[axis_] = pivot[axis_] = axis_ == kHorizontal ? 0 : 1;
    content->SetAnchors(min, max);
    content->SetPivot(pivot);
    Advance(offset - Offset());
    Cover();
    // A start near the end can leave the view reaching past the last item, so it is pulled back to
    // the end. A list that still starts at item 0 is left where it is.
    if (first_ > 0 && NormalizedPosition()[axis_] >= 1) SetNormalizedPosition(axis_, 1);
}

void LoopScrollRect::RefreshCells() {
    // If the count fell to first_ or below, no cell can stay. RefillCells clamps the item, so with
    // 12 left it starts at the line of item 11.
    if (cells_.empty() || totalCount <= first_) return RefillCells(cells_.empty() ? 0 : totalCount);
    const bool shrank = totalCount < count_;
    count_ = totalCount;
    starved_ = false;
    DropFrom(count_);
    int index = first_;
    // ProvideData runs the subclass's code, so the walk goes over a snapshot of the cells. The
    // index moves on before the call, and a failing one does not shift those after it.
    for (const Ref<Node>& cell : Snapshot(cells_)) Guarded([&] { ProvideData(cell, index++); });
    Cover();
    if (shrank && NormalizedPosition()[axis_] >= 1) SetNormalizedPosition(axis_, 1);
}

void LoopScrollRect::ClearCells() {
    StopMovement();
    DropFrom(first_);
    first_ = count_ = 0;
    starved_ = false;
}

ScrollRect::Hidden LoopScrollRect::Unbuilt() const {
    if (cells_.empty()) return {};
    const Lines lines = GetLines();
    // Unseen lines are taken to be as long as the average live one. With 100 items in one column,
    // 5 live from item 20 and a pitch of 50, that is 1000 before and (99 - 24) * 50 = 3750 after.
    const float pitch = LiveLength(lines) / LiveLines(lines);
    const float before = pitch * (first_ / lines.cells);
    const float after = pitch * ((count_ - 1) / lines.cells - (EndItem() - 1) / lines.cells);
    return axis_ == kHorizontal ? Hidden{{before, 0}, {after, 0}} : Hidden{{0, after}, {0, before}};
}

void LoopScrollRect::OnScrolled() {
    if (count_ > 0) Cover();
}

LoopScrollRect::Lines LoopScrollRect::GetLines() const {
    const auto group = Content()->GetComponent<LayoutGroup>();
    if (!group) throw Error("the content of the list \"{}\" has no layout group", Name());
    Lines lines{.leading = group->GetPadding().Leading()[axis_],
                .padding = group->GetPadding().Total()[axis_]};
    if (const auto line = group.As<LineLayoutGroup>()) lines.spacing = line->Spacing();
    if (const auto grid = group.As<GridLayoutGroup>()) {
        lines.cells = grid->CellsPerLine();
        lines.spacing = grid->Spacing()[axis_];
        lines.length = grid->CellSize()[axis_];
    }
    return lines;
}

int LoopScrollRect::LiveLines(const Lines& lines) const {
    return (static_cast<int>(cells_.size()) + lines.cells - 1) / lines.cells;
}

float LoopScrollRect::LengthOf(const Ref<Node>& cell, const Lines& lines) const {
    const float length = lines.length ? *lines.length
                         : cell       ? RectTransform::Of(cell)->SizeDelta()[axis_]
                                      : 0;
    // The lower bound also keeps the pitch above zero, by which SkipFarLines divides.
    return std::max(length + lines.spacing, kShortestPitch);
}

float LoopScrollRect::LiveLength(const Lines& lines) const {
    float length = 0;
    for (std::size_t i = 0; i < cells_.size(); i += lines.cells)
        length += LengthOf(cells_[i], lines);
    return length;
}

float LoopScrollRect::Offset() const {
    const Vector2 position = Content()->AnchoredPosition();
    return axis_ == kHorizontal ? -position.x : position.y;
}

void LoopScrollRect::Advance(float distance) {
    ShiftContent(axis_ == kHorizontal ? Vector2(-distance, 0) : Vector2(0, distance));
}

Ref<Node> LoopScrollRect::MakeCell(int index, bool atFront) {
    Ref<Node> cell;
    if (!starved_) Guarded([&] { cell = GetObject(index); });
    starved_ = !cell;
    if (!cell) return nullptr;
    cell->SetParent(Content()->GetNode());
    cell->SetLocalScale(Vector3(1));
    cell->SetSiblingIndex(atFront ? 0 : -1);
    cell->SetActive(true);
    Guarded([&] { ProvideData(cell, index); });
    // Such a cell has its length from the data just provided, and Cover measures it next, so the
    // layout cannot wait until the draw.
    if (cell && cell->GetComponent<ContentSizeFitter>()) RebuildLayout(*Content());
    return cell;
}

bool LoopScrollRect::Append(const Lines& lines) {
    do {
        const Ref<Node> cell = MakeCell(EndItem(), false);
        if (!cell) return false;
        cells_.push_back(cell);
    } while (EndItem() < count_ && EndItem() % lines.cells != 0);
    return true;
}

bool LoopScrollRect::Prepend(const Lines& lines) {
    for (int made = 0; made < lines.cells; ++made) {
        const Ref<Node> cell = first_ > 0 ? MakeCell(first_ - 1, true) : nullptr;
        if (!cell) return false;
        cells_.push_front(cell);
        --first_;
    }
    Advance(LengthOf(cells_.front(), lines));
    return true;
}

void LoopScrollRect::DropFirstLine(const Lines& lines) {
    // Measured while the line's first cell is still at the front.
    Advance(-LengthOf(cells_.front(), lines));
    for (int dropped = 0; dropped < lines.cells && !cells_.empty(); ++dropped, ++first_) {
        const Ref<Node> cell = cells_.front();
        cells_.pop_front();
        if (cell) ReturnObject(cell);
    }
}

void LoopScrollRect::DropFrom(int item) {
    while (!cells_.empty() && EndItem() > item) {
        const Ref<Node> cell = cells_.back();
        cells_.pop_back();
        if (cell) ReturnObject(cell);
    }
}

// After a jump, the lines in between are stepped over rather than made and dropped one by one.
void LoopScrollRect::SkipFarLines(const Lines& lines) {
    if (cells_.empty()) return;
    const float pitch = LiveLength(lines) / LiveLines(lines);
    const int line = first_ / lines.cells;
    // At an offset of 5000 and a pitch of 50 that is 100 lines on, limited to the lines the list
    // has. A jump no longer than the live lines is left to the loops in Cover.
    const int skipped =
        Clamp(FloorToInt(Offset() / pitch), -line, (count_ - 1) / lines.cells - line);
    if (std::abs(skipped) <= LiveLines(lines)) return;
    DropFrom(first_);
    first_ += skipped * lines.cells;
    Advance(-skipped * pitch);
}

void LoopScrollRect::Cover() {
    // Moving the content or calling the subclass may lead back here. The inner call returns at
    // once, and the loops of the outer one read the offset afresh.
    if (std::exchange(busy_, true)) return;
    const Ref pin(this);
    const Connection done([this] { busy_ = false; });
    const Lines lines = GetLines();
    const float view = Viewport().Size()[axis_];
    const auto lineStart = [&] { return lines.leading - Offset(); };
    const auto linesEnd = [&] { return lineStart() + LiveLength(lines); };

    // Cells are given back before others are asked for, so that they can be reused.
    SkipFarLines(lines);
    // One line stays, as the measure for the rest. The extra pixel sets this limit apart from the
    // one for prepending, so that a line is not dropped and made again in turns.
    while (LiveLines(lines) > 1 && lineStart() + LengthOf(cells_.front(), lines) < -kOverscan - 1) {
        DropFirstLine(lines);
    }
    while (LiveLines(lines) > 1 &&
           linesEnd() - LengthOf(cells_.back(), lines) > view + kOverscan + 1) {
        DropFrom(first_ + (LiveLines(lines) - 1) * lines.cells);
    }
    // A line left incomplete, as when the count has grown, is filled up even if it is out of view.
    while (EndItem() < count_ &&
           (cells_.empty() || EndItem() % lines.cells != 0 || linesEnd() < view + kOverscan)) {
        if (!Append(lines)) break;
    }
    while (first_ > 0 && lineStart() > -kOverscan) {
        if (!Prepend(lines)) break;
    }

    // LiveLength counts a spacing after the last line, which the content does not have: three
    // lines of 50 with a spacing of 10 and a padding of 20 give 180 - 10 + 20 = 190.
    const float length = cells_.empty() ? 0 : LiveLength(lines) - lines.spacing + lines.padding;
    // A size fitter on the content may round differently, and the two must not take turns.
    if (std::abs(Content()->Size()[axis_] - length) > 0.01f) Content()->SetSize(axis_, length);
}

}  // namespace engine
