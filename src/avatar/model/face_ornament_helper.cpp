/*
 * Turns the triangles of a mark-point mesh into named points and fixes ornaments to them. The mesh
 * is baked in its present shape, and each triangle gives a centre and one vertex. An ornament is
 * moved to the centre, then its meshes are bound to the bones of that vertex, so it follows the
 * face as it animates. After a blend shape changes, the map must be rebuilt before the ornaments
 * are hung again.
 */
#include "avatar/model/face_ornament_helper.h"

#include "base/numbers.h"
#include "engine/render/mesh_renderer.h"

namespace diorama {
namespace {

using engine::Mesh;
using engine::Node;
using engine::SkinnedMeshRenderer;

// Marks the meshes made here. Hang rebinds only meshes of this name, so an ornament that came with
// its own skinning keeps it.
constexpr std::string_view kHungMeshName = "Leak------BodyFeatureHangPoint.HangPointsByMesh";

/// Replaces a rigid renderer by a skinned one with its own copy of the mesh, not yet bound.
void ConvertToSkinned(engine::MeshRenderer& rigid) {
    const auto skin = rigid.GetNode()->AddComponent<SkinnedMeshRenderer>();
    // The copy is needed because BindInPlace writes bone weights and bind poses into the mesh,
    // which other ornaments may share.
    skin->mesh = New<Mesh>(rigid.mesh->Data());
    skin->mesh->SetName(std::string(kHungMeshName));
    skin->sharedMaterials = rigid.sharedMaterials;
    skin->shadowCastingMode = rigid.shadowCastingMode;
    skin->receiveShadows = rigid.receiveShadows;
    rigid.DestroyNow();
}

/// Has all of the mesh follow `bones` from where it is now.
void BindInPlace(SkinnedMeshRenderer& skin, const std::vector<Weak<Node>>& bones,
                 const Vector4& weights) {
    skin.bones = bones;
    skin.rootBone = bones.front();
    skin.mesh->Edit([&](engine::MeshData& mesh) {
        // Every vertex gets the same four bones and weights, so the ornament moves as one piece
        // and does not bend.
        mesh.boneWeights.assign(mesh.positions.size(), {{0, 1, 2, 3}, weights});
        mesh.bindPoses.clear();
        for (const Weak<Node>& bone : bones) {
            // Bone matrix times bind pose equals the mesh's present matrix, so binding causes no
            // jump. The ornament must therefore be in its final place by now.
            mesh.bindPoses.push_back(bone->WorldToLocal() * skin.GetNode()->LocalToWorld());
        }
    });
}

}  // namespace

FaceOrnamentHelper::FaceOrnamentHelper(Ref<SkinnedMeshRenderer> markPointSkin)
    : markPointSkin_(std::move(markPointSkin)) {
    CreateOrRefreshUVMap();
}

std::string FaceOrnamentHelper::PointName(int point) {
    return fmt::format("{:03}", point);
}

void FaceOrnamentHelper::CreateOrRefreshUVMap() {
    mapNameToPos_.clear();
    const auto baked = New<Mesh>();
    // Baking applies the current blend shapes, which the source mesh's own positions do not show.
    markPointSkin_->BakeMesh(*baked);
    const engine::MeshData& mesh = baked->Data();
    if (mesh.uvs.empty()) return;

    for (std::size_t at = 0; at + 2 < mesh.indices.size(); at += 3) {
        const auto a = mesh.indices[at], b = mesh.indices[at + 1], c = mesh.indices[at + 2];
        const float u = (mesh.uvs[a].x + mesh.uvs[b].x + mesh.uvs[c].x) / 3;
        const Vector3 center = (mesh.positions[a] + mesh.positions[b] + mesh.positions[c]) / 3.f;
        // Rounding absorbs small errors in the mean: 0.3499 still gives "035". If two triangles
        // share a number, the later one wins. Vertex `a` stands for the whole triangle when bones
        // are looked up.
        mapNameToPos_[PointName(RoundHalfToEven(u * 100.0))] = {center, a};
    }
}

void FaceOrnamentHelper::HangPointsByMesh(std::span<const Ref<Node>> objects) const {
    for (const Ref<Node>& object : objects) {
        const auto point = object ? mapNameToPos_.find(object->Name()) : mapNameToPos_.end();
        if (point != mapNameToPos_.end()) Hang(*object, point->second);
    }
}

void FaceOrnamentHelper::Hang(Node& object, const HangPoint& point) const {
    object.ResetLocal();
    // The position is in the space of the mark points' mesh, which is why the object has to be a
    // child of that node.
    object.SetLocalPosition(point.position);

    // Mark points that have no bones move with their own node.
    const auto& allWeights = markPointSkin_->mesh->Data().boneWeights;
    const auto weight = allWeights.empty() ? engine::BoneWeight() : At(allWeights, point.vertex);
    std::vector<Weak<Node>> bones;
    for (const std::size_t index : weight.bones) {
        // A missing bone is replaced by the node and not skipped, since the weights refer to bones
        // by their place in this list.
        const bool has = index < markPointSkin_->bones.size() && markPointSkin_->bones[index];
        bones.emplace_back(has ? markPointSkin_->bones[index].Lock() : markPointSkin_->GetNode());
    }

    for (const auto& rigid : object.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (rigid->mesh && !rigid->Name().ends_with("LOD2")) ConvertToSkinned(*rigid);
    }
    // Collected afresh to include the renderers just converted. On a later call nothing is left to
    // convert, and the earlier ones are bound again at the new place.
    for (const auto& skin : object.GetComponentsInChildren<SkinnedMeshRenderer>()) {
        if (skin->mesh && skin->mesh->Name() == kHungMeshName)
            BindInPlace(*skin, bones, weight.weights);
    }
}

}  // namespace diorama
