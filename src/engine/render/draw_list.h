#pragma once

#include <optional>
#include <vector>

#include "engine/render/frustum.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/layers.h"

namespace engine {

class Camera;

BOOST_DEFINE_ENUM_CLASS(ShadowCastingMode, Off, On, TwoSided, ShadowsOnly)

/// An affine matrix as shaders take it: its first three rows.
using MatrixRows = glm::mat3x4;

/// The pose of a mesh for one draw.
struct Deformation {
    static constexpr int kMaxMorphs = 48;  // As in vertex.glsl.

    std::vector<MatrixRows> bones;  ///< From the mesh's space to the world's.
    std::vector<Vector2> morphs;    ///< A blend shape's index, and its weight with 1 as full.
};

/// One submesh with one material.
struct DrawItem {
    Ref<Mesh> mesh;
    int subMesh = 0;
    Ref<Material> material;
    Matrix4 objectToWorld;

    /// These two must last until the camera has rendered; holding `owner` may see to that.
    const PropertyBlock* properties = nullptr;
    const Deformation* deformation = nullptr;
    Ref<Object> owner;

    /// In the world, for culling and sorting; if unset, the mesh's own.
    std::optional<Bounds> bounds;
    int layer = 0;
    int sortingOrder = 0;  ///< Lower is drawn first, whatever the queue and the distance.

    std::optional<PixelRect> scissor;  ///< In the target's pixels.
    int copies = 1;                    ///< Drawn this many times, told apart by gl_InstanceID.
    ShadowCastingMode shadowCasting = ShadowCastingMode::Off;
    bool receiveShadows = false;
    bool instancing = false;  ///< Whether it may share one draw with others that are alike.

    /// Set for a draw whose shader reads its vertices from buffers itself: this many of the
    /// indices are drawn, `copies` times, and the mesh is not.
    Ref<GraphicsBuffer> procedural;
    int indexCount = 0;

    /// Vertices posed once this frame, 40 bytes each, in place of the mesh's own positions,
    /// normals and tangents and of the deformation. The GL name of a buffer that `owner` holds.
    unsigned posed = 0;

    /// Whether its vertices move with more than its place: bones, blend shapes or a posed buffer.
    bool Deformed() const { return deformation || posed; }
};

/// What one camera is about to draw. Transparent items are drawn by sorting order, then queue, then
/// farthest centre first, and otherwise in the order in which they were added.
class DrawList {
public:
    struct Entry {
        const DrawItem* item;
        int order;  ///< The item's sorting order.
        int queue;
        float depth;
        float batchDepth = 0;
        int batch = 0;  ///< Entries of one batch are neighbours, and can be drawn as instances.
        /// Whether it is drawn as instances, even alone: then the same program draws it whether or
        /// not others join its batch, and a driver that generates code for each program and state
        /// it meets does so once for both.
        bool instanced = false;
        std::uint32_t lights = 0;  ///< Which lights reach it, as Lighting numbers them.
        bool inView;
        bool castsShadow;
        bool mirrored;

        bool Transparent() const { return queue > RenderQueue::kLastOpaque; }
    };

    Camera& GetCamera() const { return *camera_; }

    /// Whether the camera sees some of the box on that layer.
    bool Sees(const Bounds& bounds, int layer) const {
        return mask_.Has(layer) && frustum_.Touches(bounds);
    }

    /// Whether something on that layer may matter even out of sight, for its shadow.
    bool WantsCasters(int layer) const { return casterMask_.Has(layer); }

    /// Drops an item that is neither seen nor casts a shadow, or lacks something to draw with.
    void Add(DrawItem item);

    /// The rest is for the pipeline. The storage is kept from one camera to the next.
    void Begin(Camera& camera, LayerMask casterMask);
    std::span<Entry> Close();
    void Sort();
    std::span<const Entry> Entries() const { return entries_; }
    void Clear();

private:
    Camera* camera_ = nullptr;
    Frustum frustum_{Matrix4()};
    LayerMask mask_;
    LayerMask casterMask_;
    Vector3 forward_;
    std::vector<DrawItem> items_;
    std::vector<Entry> entries_;
};

}  // namespace engine
