/*
 * Creates a zone's rooms, background, light and climate as its children, and later applies a newer
 * environment to them. Rooms are made first, then the first live one is laid into the world grid.
 * A refresh changes the elements that exist and creates none.
 */
#include "features/zone/loading/element_abilities.h"

#include <string>
#include <vector>

#include "entity/entity.h"
#include "features/zone/components.h"
#include "features/zone/loading/room_builder.h"
#include "features/zone/loading/zone_faster.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/elements/cso_faster.h"
#include "space/elements/environment_builders.h"
#include "space/grid/world_grid_ability.h"

namespace diorama {

namespace {

/// The first live descendant that carries `Marker`, or null.
template <class Marker>
Ref<CObject> FirstWith(const Ref<CObject>& root) {
    for (const auto& element : root->GetCollection<Marker>()->ObjectList()) {
        if (!element->Destroyed()) return element;
    }
    return nullptr;
}

using Env = EnvironmentElement;

}  // namespace

void PersonalZoneCreateSpaceElementAbility::CreateSpaceElement(
    const std::vector<Ref<ZoneSpaceModel>>& rooms) {
    for (const auto& room : rooms) {
        // Each room needs a SpaceId, which is read here without a check; LoadSpaceData fills in a
        // missing one. The id "42" gives the key "room_42".
        CSO::CreateWithParent<PersonalZoneExpressionSpaceBuilder>(cso, "room_" + *room->SpaceId,
                                                                  {room});
    }
    // Comes after the loop because it looks for the first room among the zone's children.
    InitWorldSpace();
}

void PersonalZoneCreateSpaceElementAbility::InitWorldSpace() {
    const auto world = FastPersonalZone(cso).WorldGridAbility();
    world->InitSpaceGrid();
    world->SetGridSize(Vector3Int(0, 0, 0), WorldGridDefaultSize);
    const auto room = FirstWith<SpaceIdDataComponent>(cso);
    // Without a room the grid is still set up and sized, but stays empty.
    if (!room) return;
    const FurniturePlacement placement{Vector3Int(0, 0, 0), FaceDirection::FaceY,
                                       ObjRotation::Zero};
    // Placement and size are written to the room before it is laid down, from the same placement
    // value, so the room's own component and the grid start out agreeing.
    room->GetOrAddComp<WorldPlacementComponent>()->SetValue(placement.Position, placement.Direction,
                                                            placement.Rotation);
    room->GetOrAddComp<SizeComponent>()->SetValue(Vector3Int(100, 100, 100));
    world->LayDownObject(room, placement);
}

void PersonalZoneCreateCommonElementAbility::CreateCommonElement() {
    // StoreZoneRecord fills this data, so it has to run first; a part without a model is simply
    // not made.
    const auto common = FastPersonalZone(cso).PersonalZoneCommonData();
    if (common->BackgroundModel) {
        CSO::CreateWithParent<BackgroundBuilder>(cso, "background", {common->BackgroundModel});
    }
    // A zone shows one light; later entries of the list are not made.
    if (!common->LightModel.empty()) {
        CSO::CreateWithParent<LightBuilder>(cso, "light", {common->LightModel[0]});
    }
    if (common->ClimateModel) {
        CSO::CreateWithParent<ClimateBuilder>(cso, "climate", {common->ClimateModel});
    }
}

void PersonalZoneEnviromentRefreshAbility::OnRefreshEnviroment(
    const Ref<CObject>& target, const Ref<SpaceCommonModel>& common) {
    if (!common) return;
    if (const auto background = FirstWith<SpaceCSOBackgroundComponent>(target);
        background && common->BackgroundModel) {
        Env::Retarget(background, *common->BackgroundModel);
        // The colour is set apart from the retarget, and only on a background that has a colour
        // component.
        if (const auto color = FastBackground(background).ColorParam()) {
            color->SetColorParam(common->BackgroundModel->ColorParam);
        }
        if (!Env::IsFinished(background)) Env::ForceAssetDirty(background);
    }
    if (const auto climate = FirstWith<SpaceCSOClimateComponent>(target);
        climate && common->ClimateModel) {
        Env::Retarget(climate, *common->ClimateModel);
        if (!Env::IsFinished(climate)) Env::ForceAssetDirty(climate);
    }
    if (const auto light = FirstWith<SpaceCSOLightComponent>(target);
        light && !common->LightModel.empty()) {
        // The light goes by what Retarget answers, while the background and climate ignore that
        // answer and ask IsFinished instead.
        if (!Env::Retarget(light, *common->LightModel[0])) Env::ForceAssetDirty(light);
    }
}

}  // namespace diorama
