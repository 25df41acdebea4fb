#pragma once

#include <exception>

#include "engine/canvas/canvas_behaviour.h"
#include "engine/canvas/canvas_mesh.h"

namespace engine {

/// A line along the edge of a box, inside it; or round glyphs, up to a tenth of their size.
struct Outline {
    float width = 0;
    Color color = Color::White();

    bool operator==(const Outline&) const = default;
    FIELDS(width, color)
};

struct Shadow {
    Color color = Color::Clear();
    Vector2 offset{0, -4};
    float blur = 16;  ///< The width of its soft edge.

    bool operator==(const Shadow&) const = default;
    FIELDS(color, offset, blur)
};

/// Something that a canvas draws. A node's graphics are drawn in the order they were added, before
/// its children. A subclass gives its triangles in OnPopulateMesh.
class Graphic : public CanvasBehaviour {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { ChangeMesh(color_, color); }
    void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }

    /// Multiplies all that it draws, and leaves its own colour as it is.
    Color tint = Color::White();

    /// Whether touches land on its rectangle, even where it is transparent.
    bool raycastTarget = true;

    /// Has OnPopulateMesh called before the next draw. A change of size does that by itself.
    void SetVerticesDirty() { dirty_ = true; }

    /// Its triangles for that rectangle, which are built only when something has changed.
    const CanvasMesh& MeshFor(const Rect& rect);

    /// Adds the glyphs and icons that MeshFor(rect) would show, if it would build its triangles
    /// anew; so the glyph atlas can draw together those that several graphics need.
    void GatherGlyphs(const Rect& rect, AtlasWants& wants);

    /// Changes whenever they are built, and is never that of another graphic.
    std::uint64_t MeshVersion() const { return meshVersion_; }

    bool CatchesTouches() const override { return raycastTarget; }

    FIELDS(color_, raycastTarget)

protected:
    explicit Graphic(const Color& color = Color::White()) : color_(color) {}

    /// Assigns a field that OnPopulateMesh reads.
    template <class T>
    void ChangeMesh(T& field, const T& value) {
        dirty_ |= std::exchange(field, value) != value;
    }

private:
    /// Adds to `mesh`, which is empty. It must not change the tree of nodes.
    virtual void OnPopulateMesh(CanvasMesh& mesh, const Rect& rect) = 0;
    /// Adds the glyphs and icons that OnPopulateMesh would show. It must not change the tree of
    /// nodes.
    virtual void OnGatherGlyphs(const Rect& /*rect*/, AtlasWants& /*wants*/) {}
    bool MeshStale(const Rect& rect) const;

    Color color_;
    CanvasMesh mesh_;
    std::exception_ptr gatherFailure_;  // Reported with the mesh it was gathered for.
    Rect meshRect_;
    std::uint64_t meshVersion_ = 0;
    int atlasGeneration_ = 0;
    bool dirty_ = true;
};

}  // namespace engine
