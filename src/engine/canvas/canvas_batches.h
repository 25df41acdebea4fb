#pragma once

#include "engine/canvas/graphic.h"
#include "engine/render/draw_list.h"

namespace engine {

class Canvas;

/// All that one canvas shows, as one mesh in its space. Boxes, text, emoji and icons are drawn
/// together, masked or not; a second picture starts a second batch, and so does a large graphic
/// that reads fewer textures than its neighbours: a software rasteriser runs every texture read
/// of the shader for every pixel of a batch, whichever of them the pixel's ink takes.
class CanvasBatches {
public:
    /// Looks at what the canvas shows, and builds the mesh again only if that has changed.
    void Refresh(const Canvas& canvas);

    /// Adds the glyphs and icons that the graphics whose triangles Refresh would build anew show.
    static void GatherGlyphs(const Canvas& canvas, AtlasWants& wants);

    int Count() const { return static_cast<int>(materials_.size()); }

    /// With its mesh and material, but not its place.
    DrawItem ItemOf(int batch) const;

    /// The boxes that the graphics shown lie in, within their clips, in the canvas's space.
    std::span<const Rect> Boxes() const { return boxes_; }

    /// How often the mesh has been built.
    int Rebuilds() const { return rebuilds_; }

private:
    struct Entry {
        const CanvasMesh* mesh;  // Good only during the refresh that saw it.
        std::uint64_t meshVersion;
        DrawState state;
        float area;  ///< Of its rectangle within the clip, in the canvas's units squared.

        bool operator==(const Entry&) const = default;
    };
    class Collector;
    class GlyphGatherer;

    void Build(MeshData& data);

    std::vector<Entry> entries_;
    Ref<Mesh> mesh_;
    std::vector<Ref<Material>> materials_;
    std::vector<Rect> boxes_;
    int rebuilds_ = 0;
};

}  // namespace engine
