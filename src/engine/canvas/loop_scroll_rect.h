#pragma once

#include <deque>

#include "engine/canvas/scroll_rect.h"

namespace engine {

/// A list of any length that has cells only for the items in view. They are the children of its
/// content, whose row, column or grid layout places them. In a row or a column each cell has its
/// own length, and the length of the whole list is an estimate from those in view.
///
/// Its normalised position is 0 at the first item and 1 at the last, also when it is vertical.
class LoopScrollRect : public ScrollRect {
public:
    /// Takes effect with the next refill or refresh.
    int totalCount = 0;

    /// Replaces all cells, starting with that item, scrolled on by `offset`.
    void RefillCells(int firstItem = 0, float offset = 0);

    /// Fills the cells in view again, and keeps the scroll position as far as the count allows.
    void RefreshCells();

    void ClearCells();

    /// The items that have cells: from the first, up to but not including the end.
    int FirstItem() const { return first_; }
    int EndItem() const { return first_ + static_cast<int>(cells_.size()); }

protected:
    explicit LoopScrollRect(RectAxis axis);

    /// An active cell for that item, new or reused. With none, the list ends there for now.
    virtual Ref<Node> GetObject(int index) = 0;

    /// Takes back a cell, which it must remove from the content.
    virtual void ReturnObject(const Ref<Node>& cell) = 0;

    virtual void ProvideData(const Ref<Node>& cell, int index) = 0;

private:
    /// What the content's layout says of its lines: the rows of a vertical list.
    struct Lines {
        int cells = 1;
        float spacing = 0;
        float leading = 0;  ///< The padding before the first.
        float padding = 0;  ///< Before the first and after the last.
        std::optional<float> length;
    };

    Hidden Unbuilt() const override;
    void OnScrolled() override;
    bool CountsFromTop() const override { return true; }

    Lines GetLines() const;
    int LiveLines(const Lines& lines) const;
    float LengthOf(const Ref<Node>& cell, const Lines& lines) const;

    /// Of the live lines, each with the spacing after it.
    float LiveLength(const Lines& lines) const;

    /// How far the start of the content lies before that of the viewport.
    float Offset() const;
    void Advance(float distance);

    Ref<Node> MakeCell(int index, bool atFront);
    bool Append(const Lines& lines);
    bool Prepend(const Lines& lines);
    void DropFirstLine(const Lines& lines);
    void DropFrom(int item);
    void SkipFarLines(const Lines& lines);
    void Cover();

    RectAxis axis_;
    std::deque<Ref<Node>> cells_;
    int first_ = 0;  // Always starts a line.
    int count_ = 0;
    bool busy_ = false;
    bool starved_ = false;  // A cell could not be had, and is not asked for again until a refill.
};

class LoopVerticalScrollRect : public LoopScrollRect {
protected:
    LoopVerticalScrollRect() : LoopScrollRect(kVertical) {}
};

class LoopHorizontalScrollRect : public LoopScrollRect {
protected:
    LoopHorizontalScrollRect() : LoopScrollRect(kHorizontal) {}
};

}  // namespace engine
