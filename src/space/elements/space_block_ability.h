#pragma once

#include <string>

#include "entity/ability.h"
#include "space/document/space_models.h"

namespace diorama {

/// Changes a room's shell after it was built. The room and each of its blocks have one: make
/// changes through the room's, and ask a block's about its walls.
class SpaceBlockAbilityComponent : public CSOAbilityComponent {
public:
    /// Brings the block's walls, containers and floor in line with the model, but builds no
    /// ornament. Does nothing without a block.
    void Update(const Ref<CObject>& block, const Ref<SpaceBlockModel>& model) const;
    void UpdateWall(const Ref<CObject>& block, const Ref<SpaceBlockModel>& model,
                    bool isLeft) const;

    /// What to do with a part of a block: 0 nothing, 1 create it, 2 update it, 3 remove it.
    static int DiffSubElementData(bool inModel, bool inBlock) {
        return inModel ? (inBlock ? 2 : 1) : (inBlock ? 3 : 0);
    }

    /// Each puts a new wall in that slot, and destroys the one that was there.
    static void CreateWall(const Ref<CObject>& block, const std::string& assetId, bool isLeft);
    static void LoadWall(const Ref<CObject>& block, const Ref<SpaceWallModel>& model, bool isLeft);

    /// Leaves a container on that side alone.
    static void WallRemove(const Ref<CObject>& block, bool isLeft);

    /// Gives the block that floor or wall, and outlines it in green. Picking the asset that the
    /// right wall has already takes that wall away.
    void SetHardFurniture(const Ref<CObject>& block, const std::string& assetId) const;

    /// Copies a floor's or a wall's asset and colour to the same part of every block.
    void FullApply(const Ref<CObject>& source) const;

    /// Whether an enabled wall stands on that side of this block; false on a room.
    bool IsWallEnable(bool isLeft) const;

private:
    void SetHardWall(const Ref<CObject>& block, const std::string& assetId, bool isLeft) const;
};

/// Applies a model to one wall.
class SpaceWallAbilityComponent : public CSOAbilityComponent {
public:
    void Update(const Ref<CObject>& wall, const Ref<SpaceWallModel>& model, bool isLeft) const;
};

}  // namespace diorama
