#pragma once

#include <string>
#include <utility>

#include "entity/ability.h"
#include "space/document/space_models.h"

namespace diorama {

class SpaceFurnitureAbility;

/// A room's wall containers: it loads the contents of its photo walls, builds a container on a
/// block's wall, chooses a free outer wall for a new one, and removes one. The room also has its
/// SpaceFurnitureAbility, which knows what hangs on the walls and removes containers.
class SpaceContainerAbility : public CSOAbilityComponent {
public:
    /// A block and one of its walls; the block is null when none was found.
    struct WallChoice {
        Ref<CObject> block;
        bool isLeft = false;
    };

    void LoadContainer(const Ref<SpaceMetaModel>& metaModel = nullptr) const;

    /// The container is in the wall's container slot, and on no grid.
    Ref<CObject> CreateContainer(const Ref<CObject>& blockCso, const std::string& assetId,
                                 bool isLeft) const;

    /// Puts a container on an outer wall, in place of the wall that stood there. False, with a
    /// toast, when every outer wall holds a container, and false alone when only walls with
    /// furniture are left.
    bool CreateContainerWithConfirm(const std::string& assetId) const;

    /// Without a wall, a container or furniture.
    WallChoice FindEmptyWallBlock() const;
    /// Without a container or furniture.
    WallChoice FindNoFurnitureWall() const;
    /// Without a container.
    WallChoice FindNoUsedWallBlock() const;

    /// No block of the room lies behind that wall.
    bool CheckIsEdgeWall(const Ref<CObject>& blockCso, bool isLeft) const;

    void ContainerRemove(const Ref<CObject>& blockCso, bool isLeft) const;

    /// Gives the container the wall model's asset.
    void Update(const Ref<CObject>& container, const Ref<SpaceWallModel>& containerInfo) const;

    /// On that wall of the block of that index; nothing if no block has it.
    void SetContainerPlacement(const Ref<CObject>& container, int blockIndex, bool isLeft,
                               const Vector3Int& size = {}) const;

private:
    template <class Test>
    WallChoice FindWall(Test passes) const;
    SpaceFurnitureAbility& Furniture() const;
    bool HasWallFurniture(const Ref<CObject>& block, bool isLeft) const;
};

/// On a photo wall: reloads its posts.
class ContainerPhotoAndTextAbility : public CSOAbilityComponent {
public:
    void LoadContent() const;
};

}  // namespace diorama
