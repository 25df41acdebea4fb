/*
 * Turns a mesh, its bones and its blend shape weights into draw items, world bounds or a baked
 * copy. Collect measures the pose into deformation_, a bone palette and a list of weighted shapes,
 * and only then asks PoseOnGpu, which reads that list. If that yields a buffer, the items draw
 * from it; otherwise they carry the deformation itself. WorldBounds and BakeMesh work the pose out
 * on the CPU, through the same SkinMatrix.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <algorithm>

#include "engine/render/extent.h"

namespace engine {
namespace {

constexpr float kFullWeight = 100;

// Lists of different lengths leave the values untouched, so a shape without normals still moves
// positions.
void AddScaled(std::vector<Vector3>& values, const std::vector<Vector3>& changes, float scale) {
    if (values.size() != changes.size()) return;
    for (std::size_t at = 0; at < values.size(); ++at) values[at] += changes[at] * scale;
}

}  // namespace

REGISTER_TYPE(SkinnedMeshRenderer);

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && index < std::ssize(blendShapeWeights_) ? blendShapeWeights_[index] : 0;
}

// The list of weights may be shorter than the mesh's shapes: it grows at the first set beyond its
// end, and the getter reads the rest as 0. NaN and infinities are stored as 0, which keeps them
// out of the bounds and the palette.
void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!mesh || index < 0 || index >= mesh->BlendShapeCount()) return;
    if (index >= std::ssize(blendShapeWeights_)) blendShapeWeights_.resize(mesh->BlendShapeCount());
    blendShapeWeights_[index] = std::isfinite(weight) ? weight : 0;
}

// Reads the mesh without a check, so callers rule out a null mesh first.
bool SkinnedMeshRenderer::IsSkinned() const {
    return !bones.empty() && !mesh->Data().boneWeights.empty();
}

const Node* SkinnedMeshRenderer::Bone(std::size_t index) const {
    return index < bones.size() && bones[index] ? bones[index].get() : nullptr;
}

// The bind pose takes a vertex from the mesh's space to the bone's, and the node takes it on to
// the world. With a live node, the index must lie within the bind poses.
Matrix4 SkinnedMeshRenderer::SkinMatrix(std::size_t bone) const {
    const Node* node = Bone(bone);
    return node ? node->LocalToWorld() * mesh->Data().bindPoses[bone] : GetNode()->LocalToWorld();
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    const Matrix4& toWorld = GetNode()->LocalToWorld();
    if (!mesh) return Bounds().Transformed(toWorld);

    // A shape may push a vertex either way along an axis, so the size grows by twice the reach: a
    // reach of 0.5 widens the box by 1.
    const Bounds reach{{}, BlendShapeReach() * 2.f};
    Bounds unposed = mesh->LocalBounds();
    unposed.size += reach.size;
    if (!IsSkinned()) return unposed.Transformed(toWorld);

    Extent extent;
    for (const auto& [bone, bounds] : mesh->BoundsByBone()) {
        const Node* node = Bone(bone);
        if (!node) {
            extent.Add(unposed.Transformed(toWorld));
            continue;
        }
        // The shapes move vertices in the mesh's space, and the bone's box is in the bone's.
        Bounds reached = bounds;
        // Only the size of the transformed reach is used, so the bind pose's translation does not
        // shift the bone's box.
        reached.size += reach.Transformed(mesh->Data().bindPoses[bone]).size;
        extent.Add(reached.Transformed(node->LocalToWorld()));
    }
    return extent.ToBounds();
}

Vector3 SkinnedMeshRenderer::BlendShapeReach() const {
    Vector3 reach(0);
    for (int shape = 0; shape < std::ssize(blendShapeWeights_); ++shape) {
        reach += mesh->BlendShapeReach(shape) * (std::abs(blendShapeWeights_[shape]) / kFullWeight);
    }
    return reach;
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    return WorldBounds().Transformed(GetNode()->WorldToLocal());
}

void SkinnedMeshRenderer::Collect(DrawList& list, const Bounds& bounds) {
    if (!mesh) return;
    auto& [palette, morphs] = deformation_;
    palette.resize(IsSkinned() ? mesh->Data().bindPoses.size() : 0);
    for (std::size_t bone = 0; bone < palette.size(); ++bone) {
        palette[bone] = MatrixRows(glm::transpose(SkinMatrix(bone)));
    }

    morphs.clear();
    morphs.reserve(mesh->BlendShapeCount());
    for (int shape = 0; shape < mesh->BlendShapeCount(); ++shape) {
        const float weight = GetBlendShapeWeight(shape);
        if (weight != 0) morphs.emplace_back(shape, weight / kFullWeight);
    }
    if (morphs.size() > Deformation::kMaxMorphs) {
        // The key is the negated magnitude, so the largest come first whatever their sign: -0.9
        // sorts before 0.2. Cutting the tail then drops the shapes that matter least.
        std::ranges::sort(morphs, {}, [](const Vector2& morph) { return -std::abs(morph.y); });
        morphs.resize(Deformation::kMaxMorphs);
    }

    if (const unsigned posed = PoseOnGpu()) {
        // The buffer is already deformed and lies in the space of PosedToWorld, so this item
        // carries no deformation.
        return AddItems(
            list,
            {.mesh = mesh, .objectToWorld = PosedToWorld(), .bounds = bounds, .posed = posed});
    }

    // A skinned mesh is placed by its bones, so it is they that say whether it is mirrored.
    const auto moved = mesh->BoundsByBone();
    AddItems(list, {.mesh = mesh,
                    .objectToWorld = IsSkinned() && !moved.empty() ? SkinMatrix(moved[0].bone)
                                                                   : OwnNode().LocalToWorld(),
                    .deformation = &deformation_,
                    .bounds = bounds});
}

void SkinnedMeshRenderer::BakeMesh(Mesh& baked) const {
    if (!mesh) return baked.SetData({});
    const MeshData& source = mesh->Data();
    // Bone weights, bind poses and blend shapes are left out, so the baked mesh is not deformed a
    // second time.
    MeshData posed{.positions = source.positions,
                   .normals = source.normals,
                   .tangents = source.tangents,
                   .uvs = source.uvs,
                   .uvs2 = source.uvs2,
                   .colors = source.colors,
                   .indices = source.indices,
                   .subMeshes = source.subMeshes};
    for (int shape = 0; shape < mesh->BlendShapeCount(); ++shape) {
        const float weight = GetBlendShapeWeight(shape) / kFullWeight;
        if (weight == 0) continue;
        AddScaled(posed.positions, source.blendShapes[shape].positions, weight);
        AddScaled(posed.normals, source.blendShapes[shape].normals, weight);
    }

    std::vector<Matrix4> palette(IsSkinned() ? source.bindPoses.size() : 0);
    const Matrix4 toLocal = GetNode()->WorldToLocal();
    for (std::size_t bone = 0; bone < palette.size(); ++bone) {
        palette[bone] = toLocal * SkinMatrix(bone);
    }
    for (std::size_t vertex = 0; vertex < posed.positions.size(); ++vertex) {
        // Without a palette the matrix is the identity and the vertex stays in the mesh's space;
        // with one it starts at zero and sums four weighted bones.
        Matrix4 skin(palette.empty() ? 1.f : 0.f);
        for (int slot = 0; slot < 4 && !palette.empty(); ++slot) {
            const BoneWeight& weighted = source.boneWeights[vertex];
            skin += palette[weighted.bones[slot]] * weighted.weights[slot];
        }
        posed.positions[vertex] = MultiplyPoint(skin, posed.positions[vertex]);
        if (!posed.normals.empty()) {
            posed.normals[vertex] = Normalized(MultiplyVector(skin, posed.normals[vertex]));
        }
        if (!posed.tangents.empty()) {
            Vector4& tangent = posed.tangents[vertex];
            // The w is kept as it was, for only the direction turns with the bones.
            tangent = {Normalized(MultiplyVector(skin, tangent)), tangent.w};
        }
    }
    baked.SetData(std::move(posed));
}

}  // namespace engine
