#pragma once

#include "engine/render/draw_list.h"

namespace engine {

/// Issues draws to the bound target. It skips what two draws in a row have in common, so nothing
/// else may use GL, or change a material or a property block, while one exists.
class Painter {
public:
    /// How to draw an item, besides what the item itself says.
    struct Style {
        Material& material;
        Shader& shader;  ///< The material's, or one that stands in for it.
        int pass;
        std::uint32_t features = 0;  ///< Of the lighting; the painter works out the others.
        std::uint32_t lights = 0;
        bool mirrored = false;
        bool twoSided = false;
        bool ownState = false;  ///< Ignores the material's surface type in the render state.
    };

    /// `view` has the values of the camera and its lights; it may be null.
    explicit Painter(const PropertyBlock* view);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    /// Draws the item; or, given `instances`, its mesh at each of those placements.
    void Draw(const DrawItem& item, const Style& style, std::span<const MatrixRows> instances = {});

    /// Covers the viewport, at the far plane.
    void DrawFullScreen(Material& material, int pass, const PropertyBlock* properties,
                        bool depthTested);

    /// Draws since the start of this run of the library.
    static std::int64_t DrawCount();
    /// Triangles of the meshes drawn since then, each copy counted.
    static std::int64_t TriangleCount();

private:
    using Setup =
        std::tuple<const Material*, const Shader*, const PropertyBlock*, int, std::uint32_t, bool>;

    /// Makes the program and the render state current. Null if there is nothing to draw with.
    Program* Prepare(const Style& style, const PropertyBlock* properties, std::uint32_t features);
    void SetPerDraw(const Program& program, const DrawItem& item, const Style& style);
    void DrawProcedural(const DrawItem& item, const Style& style);

    const PropertyBlock* view_;
    Setup prepared_{};
    Program* program_ = nullptr;
};

}  // namespace engine
