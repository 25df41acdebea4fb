#pragma once

#include <span>

#include "engine/render/skinned_mesh_renderer.h"

namespace diorama {

/// Hangs ornaments on the face. Each triangle of the mark-point mesh is one point, numbered by its
/// mean u: 0.35 is point 35.
class FaceOrnamentHelper {
public:
    explicit FaceOrnamentHelper(Ref<engine::SkinnedMeshRenderer> markPointSkin);

    /// What an ornament must be called to hang on that point: "035".
    static std::string PointName(int point);

    /// Finds the points again, after blend shapes have moved them.
    void CreateOrRefreshUVMap();

    /// Puts each object on the point that it is named for, if there is one, and skins its meshes to
    /// that point's bones. The objects must be children of the mark points' node.
    void HangPointsByMesh(std::span<const Ref<engine::Node>> objects) const;

private:
    struct HangPoint {
        Vector3 position;
        std::uint32_t vertex;
    };

    void Hang(engine::Node& object, const HangPoint& point) const;

    Ref<engine::SkinnedMeshRenderer> markPointSkin_;
    StringMap<HangPoint> mapNameToPos_;
};

}  // namespace diorama
