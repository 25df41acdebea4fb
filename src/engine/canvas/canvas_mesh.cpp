/*
 * Turns boxes and glyphs into triangles whose vertices also carry the ink, edge and texture data
 * for the shader. A box is split into a grid at its slice borders and, where needed, its centre;
 * each cell is then trimmed to the filled part and added as a fan. A glyph is a single fan. A fan
 * takes every vertex from its first to the end of the list, so its vertices must be added
 * together, in order, and last.
 */
#include "engine/canvas/canvas_mesh.h"

#include <algorithm>
#include <numbers>

#include "base/numbers.h"
#include "base/snapshot.h"

namespace engine {
namespace {

/// Room round a box for its smoothed edge.
constexpr float kFringe = 1.5f;

/// Keeps the part of a convex polygon where dot(point, normal) is at most `limit`.
void CutPolygon(std::vector<Vector2>& polygon, const Vector2& normal, float limit) {
    // The old corners are still read while the polygon is refilled.
    const Snapshot whole(polygon);
    polygon.clear();
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const Vector2& a = whole[i];
        const Vector2& b = whole[(i + 1) % whole.size()];
        const float overA = glm::dot(a, normal) - limit;
        const float overB = glm::dot(b, normal) - limit;
        if (overA <= 0) polygon.push_back(a);
        // The signs differ only if the edge crosses the line: overA = -1 and overB = 3 cut it at
        // -1 / -4 = 0.25 of the way. A corner right on the line gives 0, so it is kept once by the
        // test above and not added again.
        if (overA * overB < 0) polygon.push_back(Lerp(a, b, overA / (overA - overB)));
    }
}

/// Cuts a cell, which for a radial fill lies within one quadrant, down to the filled part.
void CutToFill(std::vector<Vector2>& cell, const BoxPaint& paint, int quadrant) {
    if (paint.fill != FillMethod::Radial) {
        const Vector2 normal = paint.fill == FillMethod::Vertical ? Vector2(0, 1) : Vector2(1, 0);
        const Vector2 reach = paint.box.Min() + paint.box.Size() * paint.fillAmount;
        return CutPolygon(cell, normal, glm::dot(reach, normal));
    }
    // The fill starts in quadrant 1, the upper right, and ends in quadrant 0. An amount of 0.375
    // is 1.5 quadrants: quadrant 1 gets 1.5 and stays whole, quadrant 2 gets 0.5 and is cut, and
    // quadrants 3 and 0 get nothing.
    const float share = paint.fillAmount * 4 - FloorMod(quadrant - 1, 4);
    if (share <= 0) cell.clear();
    if (share >= 1) return;
    const float angle = paint.fillAmount * 2 * std::numbers::pi_v<float>;
    // The normal points clockwise from the ray on which the fill ends. A half-plane is enough for
    // the cut only because the cell does not reach beyond its quadrant.
    const Vector2 normal(std::cos(angle), -std::sin(angle));
    CutPolygon(cell, normal, glm::dot(paint.box.Center(), normal));
}

/// The texture coordinate along one axis: borders keep their scale, and the middle stretches.
float SlicedUv(const BoxPaint& paint, int axis, float position) {
    const float min = paint.box.Min()[axis];
    const float max = paint.box.Max()[axis];
    const float innerMin = min + paint.slices[axis];
    const float innerMax = max - paint.slices[axis + 2];
    const float uvMin = paint.uv.Min()[axis];
    const float uvMax = paint.uv.Max()[axis];
    const float uvInnerMin = uvMin + paint.uvSlices[axis];
    const float uvInnerMax = uvMax - paint.uvSlices[axis + 2];
    const auto map = [position](float from, float to, float uvFrom, float uvTo) {
        // Unclamped, so that corners in the fringe outside the box carry on at the same slope.
        // Where the borders leave no middle, the test avoids a division by zero.
        return to > from ? LerpUnclamped(uvFrom, uvTo, (position - from) / (to - from)) : uvFrom;
    };
    // With a box from 0 to 100, borders of 10, and 0.2 of a texture from 0 to 1, position 5 maps
    // to 0.1 and position 30 to 0.2 + 0.25 * 0.6 = 0.35.
    if (position < innerMin && innerMin > min) return map(min, innerMin, uvMin, uvInnerMin);
    if (position > innerMax && innerMax < max) return map(innerMax, max, uvInnerMax, uvMax);
    return map(innerMin, innerMax, uvInnerMin, uvInnerMax);
}

}  // namespace

void CanvasMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    picture_ = nullptr;
}

void CanvasMesh::AddVertex(const Vector2& position, const Color& color) {
    vertices_.push_back({.position = position, .color = color, .corner = position});
}

void CanvasMesh::AddTriangle(int a, int b, int c) {
    // All three are checked before any is stored, so a throw leaves no part of a triangle behind.
    for (const int index : {a, b, c}) At(vertices_, index);
    for (const int index : {a, b, c}) indices_.push_back(index);
}

void CanvasMesh::AddFan(int firstVertex) {
    // Vertices 4 to 8 give (4, 5, 6), (4, 6, 7) and (4, 7, 8), which covers the polygon only if it
    // is convex. With fewer than three vertices, as when a cell was cut away, nothing is added.
    for (int next = firstVertex + 2; next < VertexCount(); ++next) {
        AddTriangle(firstVertex, next - 1, next);
    }
}

void CanvasMesh::AddBox(const BoxPaint& paint) {
    const Rect& box = paint.box;
    // Put as a negation so that a size that is not a number is refused too.
    if (!(box.width > 0 && box.height > 0 && paint.fillAmount > 0)) return;
    if (paint.from.a <= 0 && paint.to.a <= 0) return;
    if (paint.texture) picture_ = paint.texture;

    // A plain rectangle has hard edges, so that two that touch show no seam.
    const bool hasEdge = paint.radii != Vector4(0) || paint.stroke > 0 || paint.blur > 0;
    // The soft edge reaches half its width outside the box: a blur of 10 needs 1.5 + 5 = 6.5 of
    // room.
    const float margin = hasEdge ? kFringe + paint.blur / 2 : 0;
    const bool inQuadrants = hasEdge || paint.fill == FillMethod::Radial;
    std::array<ScratchVector<float>, 2> cuts;
    for (const int axis : {0, 1}) {
        auto& at = cuts[axis];
        at.assign({box.Min()[axis] - margin, box.Max()[axis] + margin});
        if (inQuadrants) at.push_back(box.Center()[axis]);
        if (paint.slices[axis] > 0) at.push_back(box.Min()[axis] + paint.slices[axis]);
        if (paint.slices[axis + 2] > 0) at.push_back(box.Max()[axis] - paint.slices[axis + 2]);
        // Cuts are added in no order, but cells are made between neighbours. An edged box from 0
        // to 100 with borders of 10 and 20 is cut at -1.5, 10, 50, 80 and 101.5, which makes four
        // columns.
        std::ranges::sort(at);
    }
    for (std::size_t y = 1; y < cuts[1].size(); ++y) {
        for (std::size_t x = 1; x < cuts[0].size(); ++x) {
            const Vector2 min(cuts[0][x - 1], cuts[1][y - 1]);
            AddBoxCell(paint, Rect::FromMinMax(min, {cuts[0][x], cuts[1][y]}), hasEdge);
        }
    }
}

void CanvasMesh::AddBoxCell(const BoxPaint& paint, const Rect& cell, bool hasEdge) {
    const Vector2 center = paint.box.Center();
    const Vector2 halfSize = paint.box.Size() / 2.0f;
    const Vector2 side = cell.Center() - center;
    // Numbered clockwise from the upper left, as the radii are. A cell that spans the centre gets
    // an arbitrary quadrant, which does no harm, as only edged boxes and radial fills use it and
    // those are cut there.
    const int quadrant = side.y > 0 ? (side.x < 0 ? 0 : 1) : (side.x < 0 ? 3 : 2);

    ScratchVector<Vector2> polygon;
    polygon.assign({cell.Min(), {cell.x, cell.Max().y}, cell.Max(), {cell.Max().x, cell.y}});
    if (paint.fillAmount < 1) CutToFill(polygon, paint, quadrant);

    // The box's extent along the axis. With the default axis and a height of 100, the top edge
    // comes to 0.5 - 50 / 100 = 0 and takes `from`, and the bottom edge comes to 1 and takes `to`.
    const float gradientLength = 2 * glm::dot(halfSize, glm::abs(paint.gradientAxis));
    const int first = VertexCount();
    for (const Vector2& corner : polygon) {
        const float along = 0.5f + glm::dot(corner - center, paint.gradientAxis) / gradientLength;
        AddVertex(corner, Lerp(paint.from, paint.to, along));
        CanvasVertex& vertex = vertices_.back();
        vertex.uv = {SlicedUv(paint, 0, corner.x), SlicedUv(paint, 1, corner.y)};
        vertex.ink = paint.texture ? Ink::Picture : Ink::Flat;
        if (!hasEdge) continue;
        vertex.radius = Clamp(paint.radii[quadrant], 0.0f, std::min(halfSize.x, halfSize.y));
        // Folds all four corners onto one. In a 100 x 40 box with a radius of 10, the box's own
        // corner gives (50, 20) - (50, 20) + 10 = (10, 10). The fold is linear across a cell only
        // because no edged cell crosses the centre.
        vertex.corner = glm::abs(corner - center) - halfSize + vertex.radius;
        vertex.stroke = paint.stroke;
        vertex.blur = paint.blur;
    }
    AddFan(first);
}

void CanvasMesh::AddGlyph(const AtlasGlyph& glyph, const GlyphPaint& paint) {
    if (glyph.IsBlank() || paint.color.a <= 0) return;
    const float range = glyph.fieldRange * paint.size;
    const int first = VertexCount();
    for (const GlyphCorner& corner : glyph.Corners(paint.pen, paint.size, paint.slant)) {
        // A coloured glyph keeps its own colours and takes just the alpha of the paint.
        AddVertex(corner.position,
                  glyph.colored ? Color::White().WithAlpha(paint.color.a) : paint.color);
        CanvasVertex& vertex = vertices_.back();
        vertex.uv = corner.uv;
        vertex.ink = glyph.colored ? Ink::Emoji : Ink::Field;
        if (glyph.colored) continue;
        vertex.stroke = range;

        // Beyond the reach of the field, the whole quad would show.
        vertex.radius = std::min(paint.thicken, range * 0.36f);
        // Thickening uses up the field first, and the blur gets what is left: with a range of 10
        // and the full thickening of 3.6, at most 9.6 - 7.2 = 2.4.
        vertex.blur = std::min(paint.blur, range * 0.96f - 2 * vertex.radius);
    }
    AddFan(first);
}

}  // namespace engine
