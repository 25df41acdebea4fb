#pragma once

#include <functional>
#include <string>
#include <vector>

#include "entity/ability.h"
#include "entity/cso.h"
#include "services/forward.h"
#include "space/document/placement_components.h"
#include "space/document/space_models.h"
#include "space/elements/cso_furniture_helper.h"

namespace diorama {

class SpaceGridAbility;

/// A room's furniture: adds it from the catalogue or from records, applies newer records, turns it
/// and removes it with all that stands on it. The room also has its SpaceGridAbility.
class SpaceFurnitureAbility final : public CSOAbilityComponent {
public:
    /// The host's toast when a new furniture finds no place.
    static constexpr char kNoRoomToast[] = "适合放置的空间不足";

    /// The card of the asset that the decoration panel is about to add.
    Ref<AssetUIItemInfo> ChoiceItem;

    /// A new furniture at a free place, on the grid unless `noColider`; none, with a toast, if
    /// there is no room for it.
    template <class Builder>
    Ref<CObject> AddFurniture(std::string_view assetId, bool noColider) {
        return Placed(CSOFurnitureHelper::CreateFurniture<Builder>(assetId, cso, Grid(), noColider,
                                                                   false, false),
                      noColider);
    }

    /// A new furniture that is only an event collider, such as a note; none, quietly, if there is
    /// no room for it.
    template <class Builder>
    Ref<CObject> AddFurnitureWithEventColider(std::string_view assetId, OnCollision eventAction) {
        return LaidDownAsCollider(
            CSOFurnitureHelper::CreateFurniture<Builder>(assetId, cso, Grid(), false, false, true),
            std::move(eventAction));
    }

    /// A furniture from its record, on the grid unless `noColider` or it does not fit.
    template <class Builder>
    Ref<CObject> LoadFurniture(const Ref<SpaceFurnitureModel>& info, bool noColider) {
        return Loaded(CSO::CreateWithParent<Builder>(cso, "", LoadArgs(info)), noColider);
    }

    /// Applies the record and puts the furniture back on the grid at its new placement.
    void UpdateFurniture(const Ref<CObject>& fur, const Ref<SpaceFurnitureModel>& furnitureInfo);

    Ref<CObject> GetFurniture(std::string_view objectId) const;

    /// Removes it and all that stands on it. Those who sat on any of them stand up.
    void FurnitureRemove(std::string_view objectId);
    /// Asks nothing: a container goes like any furniture. Without such a furniture, reports true.
    void FurnitureRemoveWithConfirm(std::string_view objectId,
                                    const std::function<void(bool)>& complete, bool showConfirm);

    /// Removes what hangs on that wall of the block, and the wall.
    void RemoveFunitureOnWall(const Ref<CObject>& blockEntity, bool isLeftWall);
    /// What hangs on that wall of the block, in grid order.
    std::vector<Ref<CObject>> GetWallFurniture(const Ref<CObject>& blockEntity,
                                               bool isLeftWall) const;
    /// What lies wholly inside the block's cube, and what crosses its boundary, from all four
    /// grids.
    void GetBlockFurnitures(const Ref<CObject>& blockCso, std::vector<Ref<CObject>>& listOverlap,
                            std::vector<Ref<CObject>>& listCross) const;
    /// Unlinks the container from the wall that it stands on.
    void BlockRemoveContainer(const Ref<CObject>& container) const;

    /// A quarter turn of the furniture with all that stands on it, else a half turn, else none;
    /// `oldPlacement` is where it was before the turn. Tells whether it turned.
    bool FurnitureRotate(const Ref<CObject>& pEntity, const FurniturePlacement& oldPlacement);
    /// Turns the element and all that stands on it about a doubled centre.
    static void RotateY90All(const Ref<CObject>& entity, const Vector3Int& center);
    static void RotateY180All(const Ref<CObject>& entity, const Vector3Int& center);
    static void RotateY(FurniturePlacement& placement, const Vector3Int& center,
                        const Vector3Int& size, bool isSurface);

private:
    SpaceGridAbility& Grid() const;
    static Args LoadArgs(const Ref<SpaceFurnitureModel>& info);
    Ref<CObject> Placed(const Ref<CObject>& furniture, bool noColider);
    Ref<CObject> LaidDownAsCollider(const Ref<CObject>& furniture, OnCollision eventAction);
    Ref<CObject> Loaded(const Ref<CObject>& furniture, bool noColider);
    void AddToGrid(const Ref<CObject>& furniture) const;
    void RemoveFromGrid(const Ref<CObject>& furniture) const;
    void StandUpFrom(const std::string& objectId) const;
};

}  // namespace diorama
