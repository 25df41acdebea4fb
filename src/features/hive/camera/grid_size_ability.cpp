/*
 * Recomputes the camera grid's centre and corners whenever a room's grid turns dirty or is
 * removed. Start subscribes to the collection of grid components, and removal unsubscribes the
 * same two handlers. Both events lead to one recalculation that reads the collection afresh, so it
 * does not matter which room raised them.
 */
#include "features/hive/camera/grid_size_ability.h"

#include "base/numbers.h"
#include "features/hive/rooms/position_helper.h"
#include "features/hive/states/zone_faster.h"
#include "space/camera/camera_data_component.h"
#include "space/grid/space_grid_ability.h"

namespace diorama {
namespace {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
Vector3Int Rounded(const Vector3& v) {
    return {diorama::RoundHalfToEven(v.x), diorama::RoundHalfToEven(v.y),
            diorama::RoundHalfToEven(v.z)};
}

}  // namespace

void HiveZoneGridSizeAbility::OnStart() {
    collection_ = cso->GetCollection<SpaceGridDataComponent>();
    collection_->OnDirty += {this, &HiveZoneGridSizeAbility::OnGridDirty};
    collection_->OnRemove += {this, &HiveZoneGridSizeAbility::OnGridRemvoe};
}

void HiveZoneGridSizeAbility::OnRemove() {
    if (!collection_) return;
    collection_->OnDirty -= {this, &HiveZoneGridSizeAbility::OnGridDirty};
    collection_->OnRemove -= {this, &HiveZoneGridSizeAbility::OnGridRemvoe};
}

void HiveZoneGridSizeAbility::OnGridDirty(const Ref<CObject>&, const Ref<CSODirtyComponent<>>&) {
    OnColletionChange();
}

void HiveZoneGridSizeAbility::OnGridRemvoe(const Ref<CObject>&) {
    OnColletionChange();
}

void HiveZoneGridSizeAbility::OnColletionChange() {
    const auto camera = FastHiveZone(cso).SpaceCameraGridData();
    if (!camera || !collection_) return;
    Ref<CSOSpaceGrid> grid;
    for (const auto& room : collection_->ObjectList()) {
        const auto data = room->GetComp<SpaceGridDataComponent>();
        // A room on its way out is passed over, so that the size comes from one that stays.
        if (!room->Destroying() && data && data->spaceGrid) {
            grid = data->spaceGrid;
            break;
        }
    }
    // The last room is going with the zone: the camera grid keeps what it had.
    if (!grid) return;
    const auto info = HiveSpacePositionHelper::GetHiveSpaceInfor();
    const Vector3Int extent{TruncateToInt(info[0]), TruncateToInt(info[1]), TruncateToInt(info[2])};
    const Vector3 centre{info[3], info[4], info[5]};
    const float k = 4 * HiveSpacePositionHelper::spaceSize;
    const Vector3 minCorner = centre * k + Vector3(grid->RoomMin());
    // An extent of 0 still spans one room, hence the + 1: on an axis with extent 2 and a RoomMax
    // of 8, 24 is added to the offset.
    const Vector3 maxCorner = centre * k + Vector3((extent + 1) * grid->RoomMax());
    camera->center = (minCorner + maxCorner) / 2.0f;
    camera->SetCameraSize(Rounded(minCorner), Rounded(maxCorner));
}

}  // namespace diorama
