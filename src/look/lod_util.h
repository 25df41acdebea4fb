#pragma once

#include <span>
#include <vector>

#include "base/ordered_map.h"
#include "engine/render/lod_group.h"

/// Models carry plainer copies of their meshes, which a suffix of the node's name marks.
namespace diorama::LODUtil {

using Renderers = std::vector<Ref<engine::Renderer>>;

/// Deactivates every descendant whose name ends with "_LOD1", "_LOD2" or "_LOD3".
void HideLod(const Ref<engine::Node>& parentTrans);

/// A name that ends with "LOD1" or "LOD2" joins that level, and any other level 0. If none does,
/// `addToDefault` has them all join levels 1 and 2 as well. The group may be empty, as below.
void AddToLod(const Ref<engine::LodGroup>& lodGroup, std::span<const Ref<engine::Renderer>> skins,
              bool addToDefault = false);

/// Appends to one level, then RefreshLOD; warns if there is no such level.
void AddLOD(const Ref<engine::LodGroup>& lodGroup, int lodIndex,
            std::span<const Ref<engine::Renderer>> renderers);

/// Writes the levels back into the group, and sets its size to 1. Does nothing without a group.
void RefreshLOD(const Ref<engine::LodGroup>& lodGroup, std::vector<engine::LodGroup::Lod> lods);

/// Has the group measure its renderers again.
void RecalculateLodGroupBounds(const Ref<engine::LodGroup>& lodGroup);

struct LodMap {
    Renderers copies;  ///< Those named "..._LOD1".
    StringMap<Renderers> byName;
};

/// Of the mesh renderers and then the skinned ones, inactive ones included.
LodMap GetLodMap(const Ref<engine::Node>& rootTrans);

/// Aligned pairs: each full-detail renderer, and its "_LOD1" sibling.
std::pair<Renderers, Renderers> GetLodRender(const Ref<engine::Node>& rootTrans);

}  // namespace diorama::LODUtil
