/*
 * Converts blend shape names between the plain form and the forms for lower levels of detail. The
 * lookup builds on this: callers pass the plain name and get the index whatever level the mesh
 * has.
 */
#include "avatar/model/dressup_tools.h"

#include "avatar/model/dressup_const.h"
#include "base/text.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace diorama::DressupTools {

using DressupConst::LodStringSplicing;

std::string AppendLodString(std::string_view key, std::string_view lodStr) {
    std::string name;
    int part = 0;
    for (const char character : key) {
        // The second and fourth underscores end the mesh's name in each half. Later ones are only
        // copied, so "QX_mod_BS.QX_mod_big_hat" gets two suffixes, not three.
        if (character == '_' && (++part == 2 || part == 4)) name += lodStr;
        name += character;
    }
    return name;
}

std::string ReplaceBsName(std::string_view bsName) {
    return ReplaceAll(ReplaceAll(bsName, LodStringSplicing[1], ""), LodStringSplicing[2], "");
}

std::optional<int> TryGetBSIndex(const engine::SkinnedMeshRenderer& renderer,
                                 std::string_view key) {
    if (!renderer.mesh) return std::nullopt;
    // The first suffix is empty, so the plain name is tried before the others.
    for (const std::string_view suffix : LodStringSplicing) {
        const int index = renderer.mesh->GetBlendShapeIndex(AppendLodString(key, suffix));
        if (index >= 0) return index;
    }
    return std::nullopt;
}

}  // namespace diorama::DressupTools
