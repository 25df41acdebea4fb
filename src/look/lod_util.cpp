/*
 * Sorts renderers into the levels of a LOD group by the suffix of their names, and pairs
 * full-detail renderers with their copies. AddToLod picks a level and goes through AddLOD, which
 * changes its own copy of the group's levels and has RefreshLOD write that back. GetLodRender
 * starts from GetLodMap's lists by name and narrows them to siblings. No state is kept between
 * calls.
 */
#include "look/lod_util.h"

#include "base/log.h"
#include "base/snapshot.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace diorama::LODUtil {

using namespace engine;

namespace {

constexpr std::string_view kFirstCopy = "_LOD1";

}  // namespace

void HideLod(const Ref<Node>& parentTrans) {
    if (!parentTrans) return;
    for (const Ref<Node>& child : Snapshot(parentTrans->Children())) {
        const std::string& name = child->Name();
        if (name.ends_with(kFirstCopy) || name.ends_with("_LOD2") || name.ends_with("_LOD3")) {
            child->SetActive(false);
        }
        // The walk goes on below a node it has just hidden, so nested copies are switched off
        // themselves and stay off if that node is activated again.
        HideLod(child);
    }
}

void AddToLod(const Ref<LodGroup>& lodGroup, std::span<const Ref<Renderer>> skins,
              bool addToDefault) {
    bool named = false;
    for (const Ref<Renderer>& skin : skins) {
        const std::string& name = skin->Name();
        // No underscore is asked for here, unlike in HideLod: "HairLOD1" also joins level 1.
        const int level = name.ends_with("LOD1") ? 1 : name.ends_with("LOD2") ? 2 : 0;
        named |= level > 0;
        AddLOD(lodGroup, level, {&skin, 1});
    }
    // One suffixed renderer is enough to rule out the fallback for the whole span.
    if (named || !addToDefault || skins.empty()) return;
    AddLOD(lodGroup, 1, skins);
    AddLOD(lodGroup, 2, skins);
}

void AddLOD(const Ref<LodGroup>& lodGroup, int lodIndex, std::span<const Ref<Renderer>> renderers) {
    if (!lodGroup) return;
    auto lods = lodGroup->Lods();
    // A group of two levels takes 0 and 1; an index of 2 only warns and leaves the group as it
    // was.
    if (lodIndex < 0 || lodIndex >= std::ssize(lods)) {
        return Log::Warning("no right number for lodIndex in AddLOD");
    }
    try {
        auto& level = lods[lodIndex].renderers;
        level.insert(level.end(), renderers.begin(), renderers.end());
        RefreshLOD(lodGroup, std::move(lods));
    } catch (const std::exception& error) {
        Log::Error("AddLOD: {}", error.what());
    }
}

void RefreshLOD(const Ref<LodGroup>& lodGroup, std::vector<LodGroup::Lod> lods) {
    if (!lodGroup) return;
    lodGroup->SetLods(std::move(lods));
    lodGroup->size = 1;
}

void RecalculateLodGroupBounds(const Ref<LodGroup>& lodGroup) {
    if (lodGroup) lodGroup->RecalculateBounds();
}

LodMap GetLodMap(const Ref<Node>& rootTrans) {
    const auto rigid = rootTrans->GetComponentsInChildren<MeshRenderer>(Inactive::Include);
    const auto skinned = rootTrans->GetComponentsInChildren<SkinnedMeshRenderer>(Inactive::Include);
    Renderers all(rigid.begin(), rigid.end());
    all.insert(all.end(), skinned.begin(), skinned.end());

    LodMap map;
    // Walking backwards puts the last renderer of a name first in its list, while `copies` keeps
    // the forward order.
    for (auto each = all.rbegin(); each != all.rend(); ++each) {
        map.byName[(*each)->Name()].push_back(*each);
    }
    // This has to follow the loop above: `byName` needs the originals too, and they are dropped
    // from `all` here.
    std::erase_if(all, [](const auto& each) { return !each->Name().ends_with(kFirstCopy); });
    map.copies = std::move(all);
    return map;
}

std::pair<Renderers, Renderers> GetLodRender(const Ref<Node>& rootTrans) {
    LodMap map = GetLodMap(rootTrans);
    Renderers originals, copies;
    for (const Ref<Renderer>& copy : map.copies) {
        const std::string baseName = copy->Name().substr(0, copy->Name().find(kFirstCopy));
        // "Hair_LOD1" looks up "Hair"; a copy whose original does not exist finds an empty list
        // and adds no pair.
        for (const Ref<Renderer>& original : map.byName[baseName]) {
            // The same name can occur elsewhere in the tree, so the shared parent decides. Two
            // matching siblings give two pairs with the same copy.
            if (original->GetNode()->Parent() != copy->GetNode()->Parent()) continue;
            originals.push_back(original);
            copies.push_back(copy);
        }
    }
    return {std::move(originals), std::move(copies)};
}

}  // namespace diorama::LODUtil
