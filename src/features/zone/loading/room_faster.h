#pragma once

#include "features/zone/components.h"
#include "features/zone/sync/room_sync.h"
#include "space/document/element_components.h"
#include "space/document/room_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/cso_faster.h"
#include "space/elements/space_block_ability.h"
#include "space/elements/space_container_ability.h"
#include "space/elements/space_elements_ability.h"
#include "space/elements/space_furniture_ability.h"
#include "space/elements/wall_ornament_abilities.h"
#include "space/gestures/space_selection_ability.h"
#include "space/grid/cso_grid.h"
#include "space/grid/ray_test_ability.h"
#include "space/grid/space_grid_ability.h"
#include "space/grid/views/space_grid_view_ability.h"
#include "space/interaction/space_avatar_ability.h"
#include "space/interaction/space_avatar_interact_ability.h"

namespace diorama {

// clang-format off
#define DIORAMA_PERSONAL_ZONE_SPACE_PARTS(X)                                             \
    X(GetComp, SpaceIdData, SpaceIdDataComponent)                                      \
    X(GetComp, PersonalZoneSpaceAreaTypeData, PersonalZoneSpaceAreaTypeDataComponent)  \
    X(GetComp, PersonalZoneSpaceMetaData, PersonalZoneSpaceMetaDataComponent)          \
    X(GetComp, PersonalZoneSpaceVersionData, PersonalZoneSpaceVersionDataComponent)    \
    X(GetComp, SpaceGridData, SpaceGridDataComponent)                                  \
    X(GetComp, SpaceLocalColiderData, SpaceLocalColiderDataComponent)                  \
    X(GetComp, WorldGridUniKey, WorldGridUniKeyComponent)                              \
    X(GetAbility, PersonalZoneSpaceIMAbility, PersonalZoneSpaceIMAbility)              \
    X(GetAbility, SpaceElementsAbility, SpaceElementsAbility)                          \
    X(GetAbility, SpaceGridAbility, SpaceGridAbility)                                  \
    X(GetAbility, SpaceAvatarAbility, SpaceAvatarAbility)                              \
    X(GetAbility, SpaceFurnitureAbility, SpaceFurnitureAbility)                        \
    X(GetAbility, SpaceContainerAbility, SpaceContainerAbility)                        \
    X(GetAbility, SpaceWallOrnamentAbility, SpaceWallOrnamentAbility)                  \
    X(GetAbility, PersonalZoneSpaceSyncAbility, PersonalZoneSpaceSyncAbilityComponent) \
    X(GetAbility, RayTestAbilityComponet, RayTestAbilityComponet)                      \
    X(GetAbility, SpaceGridViewAbility, SpaceGridViewAbility)                          \
    X(GetAbility, SpaceAvatarInteractAbility, SpaceAvatarInteractAbility)              \
    X(GetAbility, SpaceSelectionAbility, SpaceSelectionAbility)                        \
    X(GetAbility, SpaceBlockAbility, SpaceBlockAbilityComponent)                       \
    X(GetContext, SpaceTransformContext, SpaceTransformContext)                        \
    X(GetContext, SpaceIdContext, SpaceIdContext)                                      \
    X(GetContext, SpaceFuncContext, SpaceFuncContext)
// clang-format on

/// A room's parts, of either room builder: `FastPersonalZoneSpace(room).SpaceIdData()`.
DIORAMA_CSO_FASTER(PersonalZoneSpace, DIORAMA_PERSONAL_ZONE_SPACE_PARTS)

}  // namespace diorama
