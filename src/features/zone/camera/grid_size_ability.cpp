/*
 * Recomputes the bounds handed to the camera whenever the grid of a room in the zone changes.
 * OnStart subscribes to the zone's collection of grid holders, and OnRemove takes that
 * subscription back. Each change runs CameraBounds over the whole collection, which turns every
 * usable room's grid limits by its node's rotation and merges them.
 */
#include "features/zone/camera/grid_size_ability.h"

#include "entity/collection.h"
#include "features/zone/loading/zone_faster.h"
#include "space/camera/camera_data_component.h"
#include "space/document/space_contexts.h"
#include "space/grid/space_grid_ability.h"

namespace diorama {

Vector3Int PersonalZoneGridSizeAbility::GetNewMinVector(const Vector3Int& a, const Vector3Int& b) {
    return glm::min(a, b);
}

Vector3Int PersonalZoneGridSizeAbility::GetNewMaxVector(const Vector3Int& a, const Vector3Int& b) {
    return glm::max(a, b);
}

std::pair<Vector3Int, Vector3Int> PersonalZoneGridSizeAbility::CameraBounds(
    const EntityList& rooms) {
    // Starting from the opposite extremes lets the first usable room replace both values.
    Vector3Int min(std::numeric_limits<int>::max());
    Vector3Int max(std::numeric_limits<int>::min());
    for (const auto& room : rooms) {
        const auto grid = room->GetComp<SpaceGridDataComponent>();
        const auto place = room->GetContext<SpaceTransformContext>();
        const auto node = place ? place->SpaceTransform.Lock() : nullptr;
        // A room without a grid or a live node adds nothing to the union.
        if (!grid || !grid->spaceGrid || !node) continue;
        const Quaternion rotation = node->Rotation();
        // Truncated, so that 89.9999 degrees is still the first quarter.
        const int quarter = (static_cast<int>(ToEuler(rotation).y) / 90) % 2;
        // Rounded before the conversion to int, which would cut a rotated 31.99999 down to 31.
        Vector3Int roomMin = glm::round(rotation * Vector3(grid->spaceGrid->RoomMin()));
        Vector3Int roomMax = glm::round(rotation * Vector3(grid->spaceGrid->RoomMax()));
        // A quarter turn reverses the order along z: limits (0,0,0) and (16,8,32) at 90 degrees
        // become (0,0,0) and (32,8,-16), and the swap makes z run from -16 to 0.
        if (quarter != 0) std::swap(roomMin.z, roomMax.z);
        min = GetNewMinVector(min, roomMin);
        max = GetNewMaxVector(max, roomMax);
    }
    return {min, max};
}

void PersonalZoneGridSizeAbility::OnStart() {
    collection_ = cso->GetCollection<SpaceGridDataComponent>();
    collection_->OnDirty += {this, &PersonalZoneGridSizeAbility::OnGridDirty};
}

void PersonalZoneGridSizeAbility::OnRemove() {
    if (collection_) collection_->OnDirty -= {this, &PersonalZoneGridSizeAbility::OnGridDirty};
}

void PersonalZoneGridSizeAbility::OnGridDirty(const Ref<CObject>&,
                                              const Ref<CSODirtyComponent<>>&) {
    const auto camera = FastPersonalZone(cso).SpaceCameraGridData();
    if (!camera) return;
    const auto [min, max] = CameraBounds(collection_->ObjectList());
    camera->SetCameraSize(min, max);
}

}  // namespace diorama
