/*
 * A compact JSON description of a rectangle is expanded into the fields of a RectTransform, and
 * into a ContentSizeFitter if a length is "fit". Each axis is solved separately by Place: without
 * a length it stretches between the parent's edges, otherwise it has a fixed size at one anchor.
 */
#include "engine/canvas/templates/rect_shorthand.h"

#include "engine/canvas/padding.h"

namespace engine {
namespace {

struct RectRecord {
    std::optional<float> left, right, bottom, top;
    std::optional<Padding> inset;
    Json width, height, size;  // A number, or "fit".
    float x = 0, y = 0;
    std::optional<Vector2> anchor, pivot;
    Vector2 min{0}, max{1e6f};
    FIELDS(left, right, bottom, top, inset, width, height, size, x, y, anchor, pivot, min, max)
};

struct Placement {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    FIELDS(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)
};

Json LengthOf(const RectRecord& rect, int axis) {
    const Json& own = axis == 0 ? rect.width : rect.height;
    // A width or height of its own takes precedence over size, which may be an array by axis or
    // one value for both.
    if (!own.is_null()) return own;
    return rect.size.is_array() ? At(rect.size, axis) : rect.size;
}

void Place(const RectRecord& rect, int axis, Placement& placement) {
    const std::optional<float>& low = axis == 0 ? rect.left : rect.bottom;
    const std::optional<float>& high = axis == 0 ? rect.right : rect.top;
    const Json length = LengthOf(rect, axis);
    float start = 0;  // From the lower anchor to the lower edge.
    float& size = placement.sizeDelta[axis];
    float& pivot = placement.pivot[axis];
    if (length.is_null()) {
        const Padding inset = rect.inset.value_or(Padding());
        // An explicit edge overrides the inset. Edges of 10 and 20 give a size delta of -30, and
        // with pivot 0.5 a position of 10 - 15 = -5.
        start = low.value_or(axis == 0 ? inset.left : inset.bottom);
        size = -start - high.value_or(axis == 0 ? inset.right : inset.top);
        placement.anchorMax[axis] = 1;
        pivot = 0.5f;
    } else {
        if (low && high) throw JsonError("it has a size and both edges along one axis");
        // A fitted length starts at 0, and ExpandRect adds the component for it.
        size = length == "fit" ? 0 : FromJson<float>(length);
        pivot = low ? 0 : high ? 1 : 0.5f;
        // With right 20 and size 100 the start is -120 from the right anchor, and pivot 1 gives a
        // position of -20.
        start = low ? *low : high ? -*high - size : -size / 2;
        placement.anchorMin[axis] = placement.anchorMax[axis] =
            rect.anchor ? (*rect.anchor)[axis] : pivot;
    }
    // This follows the choice of anchor, so a custom pivot changes neither the anchor nor the
    // edges: pivot 0.5 above gives -70, with the same start of -120.
    if (rect.pivot) pivot = (*rect.pivot)[axis];
    placement.anchoredPosition[axis] = start + size * pivot + (axis == 0 ? rect.x : rect.y);
}

}  // namespace

void ExpandRect(const Json& json, Json& components) {
    RectRecord rect;
    StrictReadContext strict;
    ReadJson(json, rect, strict);

    Placement placement;
    for (const int axis : {0, 1}) Place(rect, axis, placement);
    components["RectTransform"] = ToJson(placement);

    const bool fitsWidth = LengthOf(rect, 0) == "fit";
    const bool fitsHeight = LengthOf(rect, 1) == "fit";
    if (!fitsWidth && !fitsHeight) return;
    components["ContentSizeFitter"] = {{"horizontal", fitsWidth},
                                       {"vertical", fitsHeight},
                                       {"min", ToJson(rect.min)},
                                       {"max", ToJson(rect.max)}};
}

}  // namespace engine
