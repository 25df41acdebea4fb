#pragma once

#include <span>
#include <vector>

#include "base/record.h"
#include "engine/canvas/text/glyph_atlas.h"

namespace engine {

/// Which part of a box is drawn: from the left, from the bottom, or clockwise from the top.
BOOST_DEFINE_ENUM_CLASS(FillMethod, Horizontal, Vertical, Radial)

/// What a vertex is painted with. One shader serves all, so that they share a batch.
enum class Ink { Flat, Picture, Field, Emoji };

/// Lengths are in the units of the graphic.
struct CanvasVertex {
    Vector2 position;
    Color color;
    Ink ink = Ink::Flat;
    Vector2 uv;
    Vector2 corner;       ///< Outward from the centre of the arc of the box's nearest corner.
    float radius = 1e6f;  ///< Of that arc; for a field, how much the glyph is thickened.
    float stroke = 0;     ///< The width of the rim that is drawn, or 0 for all; a field's range.
    float blur = 0;       ///< The width of the soft edge.
};

/// A rounded rectangle, and what it is painted with.
struct BoxPaint {
    Rect box;
    Vector4 radii;  ///< Clockwise from the upper left.
    Color from;
    Color to;
    Vector2 gradientAxis{0, -1};
    float stroke = 0;
    float blur = 0;

    Ref<Texture> texture;
    Rect uv{0, 0, 1, 1};
    Vector4 slices;    ///< The widths of the unstretched borders: left, bottom, right, top.
    Vector4 uvSlices;  ///< The same in the texture.

    FillMethod fill = FillMethod::Horizontal;
    float fillAmount = 1;
};

/// How a glyph or an icon is painted.
struct GlyphPaint {
    Vector2 pen;
    float size = 0;  ///< The em.
    Color color;
    float thicken = 0;
    float blur = 0;
    float slant = 0;
};

/// The triangles of a graphic, in the space of its rectangle.
class CanvasMesh {
public:
    void Clear();

    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    void AddVertex(const Vector2& position, const Color& color);

    /// Throws OutOfRangeError unless the vertices have been added.
    void AddTriangle(int a, int b, int c);

    void AddBox(const BoxPaint& paint);
    void AddGlyph(const AtlasGlyph& glyph, const GlyphPaint& paint);

    std::span<const CanvasVertex> Vertices() const { return vertices_; }
    std::span<const std::uint32_t> Indices() const { return indices_; }

    /// The texture of the last box that had one. A graphic can show only one.
    const Ref<Texture>& Picture() const { return picture_; }

private:
    void AddBoxCell(const BoxPaint& paint, const Rect& cell, bool hasEdge);
    void AddFan(int firstVertex);

    std::vector<CanvasVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Ref<Texture> picture_;
};

}  // namespace engine
