#pragma once

#include "engine/canvas/alignment.h"
#include "engine/canvas/canvas_behaviour.h"
#include "engine/canvas/padding.h"

namespace engine {

/// Fits and arranges `root` and all that is active below it, inside this call. Otherwise that
/// happens by itself, before the next draw, wherever something has changed.
void RebuildLayout(RectTransform& root);

/// Sizes its rectangle to its content: a text, a picture, or the children of a layout group.
class ContentSizeFitter final : public CanvasBehaviour {
public:
    bool Fits(RectAxis axis) const { return axis == kHorizontal ? horizontal_ : vertical_; }
    void SetFits(RectAxis axis, bool fits) {
        ChangeLayout(axis == kHorizontal ? horizontal_ : vertical_, fits);
    }

    /// The content's size, held between the limits.
    float FittedSize(RectAxis axis) const;

    FIELDS(horizontal_, vertical_, min_, max_)

private:
    bool horizontal_ = false;
    bool vertical_ = false;
    Vector2 min_{0};
    Vector2 max_{1e6f};
};

/// Keeps its node out of its parent's layout group.
class IgnoreLayout final : public Component {};

/// Places the active children of its node that have a rectangle, in sibling order.
class LayoutGroup : public CanvasBehaviour {
public:
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(const Padding& padding) { ChangeLayout(padding_, padding); }
    void SetAlignment(Alignment align) { ChangeLayout(align_, align); }

    /// Widths are settled first, all the way down, since the height of a text depends on them.
    virtual void Arrange(RectAxis axis) = 0;

    FIELDS(padding_, align_)

protected:
    explicit LayoutGroup(Alignment align) : align_(align) {}

    void Collect(std::vector<RectTransform*>& children) const;

    /// The room within the padding.
    float Room(RectAxis axis) const;

    /// How far from the left or top edge something of that size starts.
    float AlignedStart(RectAxis axis, float size) const;

    void Place(RectTransform& child, RectAxis axis, float start, float size) const;

private:
    Padding padding_;
    Alignment align_;
};

/// A row or a column. A child keeps its size, unless it stretches: across the line it then takes
/// all the room, and along the line an equal share of what the others leave.
class LineLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { ChangeLayout(spacing_, spacing); }

    std::optional<float> ContentSize(RectAxis axis) override;
    void Arrange(RectAxis axis) override;

    FIELDS((LayoutGroup), spacing_)

protected:
    LineLayoutGroup(RectAxis along, Alignment align) : LayoutGroup(align), along_(along) {}

private:
    float Gaps(std::size_t children) const;

    RectAxis along_;
    float spacing_ = 0;
};

class HorizontalLayoutGroup final : public LineLayoutGroup {
public:
    HorizontalLayoutGroup() : LineLayoutGroup(kHorizontal, Alignment::Left) {}
};

class VerticalLayoutGroup final : public LineLayoutGroup {
public:
    VerticalLayoutGroup() : LineLayoutGroup(kVertical, Alignment::Top) {}
};

/// Cells of one size. They fill row after row, of a set number of columns or of as many as fit;
/// or, given a number of rows, column after column.
class GridLayoutGroup final : public LayoutGroup {
public:
    GridLayoutGroup() : LayoutGroup(Alignment::TopLeft) {}

    const Vector2& CellSize() const { return cellSize_; }
    const Vector2& Spacing() const { return spacing_; }
    void SetCellSize(const Vector2& size) { ChangeLayout(cellSize_, size); }
    void SetSpacing(const Vector2& spacing) { ChangeLayout(spacing_, spacing); }
    void SetColumns(int columns) { ChangeLayout(columns_, columns); }
    void SetRows(int rows) { ChangeLayout(rows_, rows); }

    /// How many cells a full row has, or a full column if the rows are set. At least 1.
    int CellsPerLine() const;

    std::optional<float> ContentSize(RectAxis axis) override;
    void Arrange(RectAxis axis) override;

    FIELDS((LayoutGroup), cellSize_, spacing_, columns_, rows_)

private:
    RectAxis LineAxis() const { return rows_ > 0 ? kVertical : kHorizontal; }
    float Extent(RectAxis axis, int cells) const;

    Vector2 cellSize_{100};
    Vector2 spacing_;
    int columns_ = 0;
    int rows_ = 0;
};

}  // namespace engine
