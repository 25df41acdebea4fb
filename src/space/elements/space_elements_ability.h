#pragma once

#include <string_view>

#include "entity/ability.h"
#include "space/document/space_models.h"

namespace diorama {

/// Turns a room's document into its children, and later brings them in line with newer documents.
/// The room also has the grid, furniture, container, block and avatar abilities.
class SpaceElementsAbility : public CSOAbilityComponent {
public:
    /// Builds the blocks and the furniture of a fresh room. Avatars and the contents of containers
    /// and ornaments are left to their own abilities.
    void LoadNormalSpaceChildren(const Ref<SpaceMetaModel>& metaModel) const;

    /// Stores the document and applies it: blocks are matched by index, furniture by object id and
    /// avatars by user id. No block comes or goes, and event colliders are left as they are.
    void Update(const Ref<ZoneSpaceModel>& spaceModel) const;

    /// Whether any element of the room shows that asset, be it a wall or a floor.
    bool CheckHasAssetIdInSpace(std::string_view assetId) const;
};

}  // namespace diorama
