/*
 * Settles the sizes and places of rectangles from their content, one axis at a time. RebuildLayout
 * walks the tree for the widths and then for the heights, and at a node applies the size fitter
 * before the layout group arranges the children. Measuring runs the other way: a group's
 * ContentSize asks its children through WantedSize, so nested groups are measured from the leaves
 * up. The groups work with starts counted from the left or top edge, and Place turns those into
 * anchors and positions.
 */
#include "engine/canvas/layout.h"

#include "base/numbers.h"
#include "base/snapshot.h"

namespace engine {

REGISTER_TYPE(ContentSizeFitter);
REGISTER_TYPE(IgnoreLayout);
REGISTER_TYPE(HorizontalLayoutGroup);
REGISTER_TYPE(VerticalLayoutGroup);
REGISTER_TYPE(GridLayoutGroup);

namespace {

float ContentSizeOf(const Node& node, RectAxis axis) {
    float size = 0;
    for (const Ref<Component>& component : node.Components()) {
        if (const auto part = component.As<CanvasBehaviour>(); part && part->Enabled()) {
            size = std::max(size, part->ContentSize(axis).value_or(0));
        }
    }
    return size;
}

const ContentSizeFitter* FitterOf(const Node& node, RectAxis axis) {
    const auto* fitter = FindEnabled<ContentSizeFitter>(node);
    return fitter && fitter->Fits(axis) ? fitter : nullptr;
}

/// Whether a line decides the child's size.
bool IsFlexible(const RectTransform& child, RectAxis axis) {
    return child.Stretches(axis) && !FitterOf(*child.GetNode(), axis);
}

// A fitter comes first, since it sets the size itself. The size delta of a stretching child is not
// its size, so its content is measured instead.
float WantedSize(RectTransform& child, RectAxis axis) {
    const Ref<Node> node = child.GetNode();
    if (const auto* fitter = FitterOf(*node, axis)) return fitter->FittedSize(axis);
    return child.Stretches(axis) ? ContentSizeOf(*node, axis) : child.SizeDelta()[axis];
}

}  // namespace

void RebuildLayout(RectTransform& root) {
    const Ref<Node> top = root.GetNode();
    for (const RectAxis axis : {kHorizontal, kVertical}) {
        const auto settle = [axis](Node& node) {
            auto* rect = FindEnabled<RectTransform>(node);
            if (!rect) return;
            // The fitter goes before the group, because Arrange aligns and shares out within the
            // size that the node has by then.
            if (const auto* fitter = FitterOf(node, axis)) {
                rect->SetSize(axis, fitter->FittedSize(axis));
            }
            if (auto* group = FindEnabled<LayoutGroup>(node)) group->Arrange(axis);
        };
        top->ForEachNode(settle, Inactive::Skip);
    }
    const auto markClean = [](Node& node) {
        if (auto* rect = FindEnabled<RectTransform>(node)) rect->layoutDirty_ = false;
    };
    top->ForEachNode(markClean, Inactive::Skip);
}

float ContentSizeFitter::FittedSize(RectAxis axis) const {
    return Clamp(ContentSizeOf(*GetNode(), axis), min_[axis], max_[axis]);
}

void LayoutGroup::Collect(std::vector<RectTransform*>& children) const {
    for (const Ref<Node>& child : GetNode()->Children()) {
        if (!child->ActiveSelf() || FindEnabled<IgnoreLayout>(*child)) continue;
        if (auto* rect = FindEnabled<RectTransform>(*child)) children.push_back(rect);
    }
}

float LayoutGroup::Room(RectAxis axis) const {
    return (GetRectTransform()->Size() - padding_.Total())[axis];
}

float LayoutGroup::AlignedStart(RectAxis axis, float size) const {
    const Vector2 anchor = AnchorOf(align_);
    // Anchors count up from the bottom but starts count down from the top, hence the flip. With a
    // room of 200, a leading padding of 10 and a centred size of 80, the start is 10 + 120 * 0.5 =
    // 70.
    const float share = axis == kHorizontal ? anchor.x : 1 - anchor.y;
    return padding_.Leading()[axis] + (Room(axis) - size) * share;
}

void LayoutGroup::Place(RectTransform& child, RectAxis axis, float start, float size) const {
    // A child that stretches keeps its anchors, which is how it is known to the next time.
    Vector2 min = child.AnchorMin();
    Vector2 max = child.AnchorMax();
    if (!child.Stretches(axis)) min[axis] = max[axis] = axis == kHorizontal ? 0 : 1;
    child.SetAnchors(min, max);
    child.SetSize(axis, size);

    const float length = GetRectTransform()->Size()[axis];
    // Positions count up from the bottom. In a parent 300 high, a start of 20 and a size of 50
    // give a low edge of 230; with a pivot of 0.5 and both anchors at 1, the position is 230 + 25
    // - 300 = -45.
    const float low = axis == kHorizontal ? start : length - start - size;
    const float pivot = child.Pivot()[axis];
    Vector2 position = child.AnchoredPosition();
    position[axis] = low + size * pivot - length * LerpUnclamped(min[axis], max[axis], pivot);
    child.SetAnchoredPosition3D({position, 0});
}

float LineLayoutGroup::Gaps(std::size_t children) const {
    // The count is unsigned, and without the check it would wrap round when there are no children.
    return children > 0 ? spacing_ * (children - 1) : 0;
}

std::optional<float> LineLayoutGroup::ContentSize(RectAxis axis) {
    ScratchVector<RectTransform*> children;
    Collect(children);
    float size = axis == along_ ? Gaps(children.size()) : 0;
    for (RectTransform* child : children) {
        const float wanted = WantedSize(*child, axis);
        size = axis == along_ ? size + wanted : std::max(size, wanted);
    }
    return size + GetPadding().Total()[axis];
}

void LineLayoutGroup::Arrange(RectAxis axis) {
    ScratchVector<RectTransform*> children;
    Collect(children);
    if (axis != along_) {
        for (RectTransform* child : children) {
            const float size = IsFlexible(*child, axis) ? Room(axis) : WantedSize(*child, axis);
            Place(*child, axis, AlignedStart(axis, size), size);
        }
        return;
    }

    // A line that is fitted to its children has nothing to share out.
    const bool shares = !FitterOf(*GetNode(), axis);
    float taken = Gaps(children.size());
    int flexible = 0;
    for (RectTransform* child : children) {
        if (shares && IsFlexible(*child, axis)) {
            ++flexible;
        } else {
            taken += WantedSize(*child, axis);
        }
    }
    // With a room of 300, a spacing of 10, one child of 80 and two that stretch, 100 is taken and
    // each of the two gets 100. If the others overflow the room, the share is 0.
    const float share = flexible > 0 ? std::max(Room(axis) - taken, 0.0f) / flexible : 0;
    float start = AlignedStart(axis, taken + share * flexible);
    for (RectTransform* child : children) {
        // This must be the same test as in the loop above, or the sizes would not add up to what
        // the start was aligned for.
        const float size = shares && IsFlexible(*child, axis) ? share : WantedSize(*child, axis);
        Place(*child, axis, start, size);
        start += size + spacing_;
    }
}

int GridLayoutGroup::CellsPerLine() const {
    if (rows_ > 0) return rows_;
    if (columns_ > 0) return columns_;
    // One spacing is added to the room because n cells have n - 1 gaps: at 100 a cell and 10 a
    // gap, a room of 320 holds 330 / 110 = 3. The 0.01 keeps rounding from losing a column that
    // just fits.
    return std::max(
        1, FloorToInt((Room(kHorizontal) + spacing_.x + 0.01f) / (cellSize_.x + spacing_.x)));
}

float GridLayoutGroup::Extent(RectAxis axis, int cells) const {
    const int perLine = CellsPerLine();
    // Rounded up, so 7 cells at 3 a line make 3 lines.
    const int lines = cells / perLine + (cells % perLine != 0);
    const int count = axis == LineAxis() ? std::min(cells, perLine) : lines;
    return count > 0 ? count * cellSize_[axis] + (count - 1) * spacing_[axis] : 0;
}

std::optional<float> GridLayoutGroup::ContentSize(RectAxis axis) {
    ScratchVector<RectTransform*> children;
    Collect(children);
    return Extent(axis, static_cast<int>(children.size())) + GetPadding().Total()[axis];
}

void GridLayoutGroup::Arrange(RectAxis axis) {
    ScratchVector<RectTransform*> children;
    Collect(children);
    const int count = static_cast<int>(children.size());
    const int perLine = CellsPerLine();

    // Lines are aligned as if they were full, so that a short one keeps to the same columns.
    const float start = AlignedStart(axis, Extent(axis, axis == LineAxis() ? perLine : count));
    for (int index = 0; index < count; ++index) {
        const int place = axis == LineAxis() ? index % perLine : index / perLine;
        Place(*children[index], axis, start + place * (cellSize_ + spacing_)[axis],
              cellSize_[axis]);
    }
}

}  // namespace engine
