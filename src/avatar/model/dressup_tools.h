#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/namespaces.h"
#include "engine/render/forward.h"

/// The names of blend shapes at each level of detail.
namespace diorama::DressupTools {

/// Puts the suffix after the mesh's name in both halves: "QX_mod_LOD1_BS.QX_mod_LOD1_big".
std::string AppendLodString(std::string_view key, std::string_view lodStr);

/// The reverse, for any level.
std::string ReplaceBsName(std::string_view bsName);

/// The index of the shape, at whichever level the renderer's mesh is.
std::optional<int> TryGetBSIndex(const engine::SkinnedMeshRenderer& renderer, std::string_view key);

}  // namespace diorama::DressupTools
