#pragma once

#include "features/hive/backdrop/common_element_ability.h"
#include "features/hive/book/activity_book_ability.h"
#include "features/hive/book/activity_content.h"
#include "features/hive/camera/grid_size_ability.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/components.h"
#include "features/hive/group/group_info_ability.h"
#include "features/hive/host/service_ability.h"
#include "features/hive/live/im_ability.h"
#include "features/hive/live/update_space_ability.h"
#include "features/hive/loading/hive_data.h"
#include "features/hive/preview/preview_panel.h"
#include "features/hive/rooms/space_builder.h"
#include "features/hive/share/room_snap_ability.h"
#include "features/hive/touch/gesture_ability.h"
#include "features/hive/tracking/track_ability.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/space_camera_abilities.h"
#include "space/camera/space_shadow.h"
#include "space/document/room_components.h"
#include "space/elements/cso_faster.h"
#include "space/gestures/space_selection_ability.h"
#include "space/tips/ui_tips.h"

namespace diorama {

// clang-format off
#define DIORAMA_HIVE_ZONE_PARTS(X)                                                       \
    X(GetComp, HiveModuleData, HiveModuleDataComponent)                                 \
    X(GetComp, HiveZoneCommonData, HiveZoneCommonDataComponent)                         \
    X(GetComp, HiveZoneSpaceModelData, HiveZoneSpaceModelDataComponent)                 \
    X(GetComp, HiveGroupData, HiveGroupDataComponent)                                   \
    X(GetComp, SpaceCameraGridData, SpaceCameraGridDataComponent)                       \
    X(GetComp, HiveZoneCameraStateData, HiveZoneCameraStateDataComponent)               \
    X(GetComp, HiveZoneActivityContentData, HiveZoneActivityContentDataComponent)       \
    X(GetComp, HiveZoneCurrentSpaceData, HiveZoneCurrentSpaceDataComponent)             \
    X(GetComp, HiveZoneNeedShowNewTip, HiveZoneNeedShowNewTip)                          \
    X(GetComp, HiveZoneCreateSpaceCSOEndData, HiveZoneCreateSpaceCSOEndDataComponent)   \
    X(GetComp, PersonalZoneAngleYData, PersonalZoneAngleYDataComponent)                 \
    X(GetAbility, HiveZoneGestureAbility, HiveZoneGestureAbility)                       \
    X(GetAbility, HiveZoneCreateCameraAbility, HiveZoneCreateCameraAbility)             \
    X(GetAbility, HiveZoneCameraParamAbility, HiveZoneCameraParamAbility)               \
    X(GetAbility, SpaceCameraStateAbility, SpaceCameraStateAbility)                     \
    X(GetAbility, HiveZoneCameraShowAllAbility, HiveZoneCameraShowAllAbility)           \
    X(GetAbility, HiveZoneGridSizeAbility, HiveZoneGridSizeAbility)                     \
    X(GetAbility, HiveZoneCameraFocusAbility, HiveZoneCameraFocusAbility)               \
    X(GetAbility, SpaceShadowAbility, SpaceShadowAbility)                               \
    X(GetAbility, HiveZoneCreateSpaceElementAbility, HiveZoneCreateSpaceElementAbility) \
    X(GetAbility, HiveZoneCommonElementAbility, HiveZoneCommonElementAbility)           \
    X(GetAbility, HiveZoneRoomSnapAbility, HiveZoneRoomSnapAbility)                     \
    X(GetAbility, HiveZonePreviewStatePanelAbility, HiveZonePreviewStatePanelAbility)   \
    X(GetAbility, HiveZoneServiceAbility, HiveZoneServiceAbility)                       \
    X(GetAbility, HiveZoneEventAbility, HiveZoneEventAbility)                           \
    X(GetAbility, HiveZoneLoadAbility, HiveZoneLoadAbility)                             \
    X(GetAbility, SpaceSelectionAbility, SpaceSelectionAbility)                         \
    X(GetAbility, HiveZoneActivityBookAbility, HiveZoneActivityBookAbility)             \
    X(GetAbility, HiveIMAbility, HiveIMAbility)                                         \
    X(GetAbility, HiveModuleGetGroupInfoAbility, HiveModuleGetGroupInfoAbility)         \
    X(GetAbility, HiveZoneUpdateSpaceAbility, HiveZoneUpdateSpaceAbility)               \
    X(GetAbility, HiveTrackAbility, HiveTrackAbility)                                   \
    X(GetContext, UITips2dContext, UITips2dContext)                                     \
    X(GetContext, UITips3dContext, UITips3dContext)
// clang-format on

/// The hive object's parts: `FastHiveZone(hive).HiveZoneCommonData()`.
DIORAMA_CSO_FASTER(HiveZone, DIORAMA_HIVE_ZONE_PARTS)

}  // namespace diorama
