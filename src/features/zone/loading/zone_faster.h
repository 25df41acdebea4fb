#pragma once

#include "features/zone/camera/camera.h"
#include "features/zone/camera/grid_size_ability.h"
#include "features/zone/components.h"
#include "features/zone/decoration/edit_components.h"
#include "features/zone/decoration/edit_ui_ability.h"
#include "features/zone/decoration/element_ability.h"
#include "features/zone/decoration/in_use_menu.h"
#include "features/zone/decoration/save_reset_abilities.h"
#include "features/zone/gifts/diy_edit_ability.h"
#include "features/zone/gifts/diy_snapshot_ability.h"
#include "features/zone/gifts/gift_ability.h"
#include "features/zone/gifts/gift_timeline_ability.h"
#include "features/zone/gifts/gift_ui_ability.h"
#include "features/zone/guide/new_user_ability.h"
#include "features/zone/loading/element_abilities.h"
#include "features/zone/loading/fetch.h"
#include "features/zone/loading/refresh_ability.h"
#include "features/zone/loading/version_check_ability.h"
#include "features/zone/moment/moment_ui_ability.h"
#include "features/zone/posing/indicate_panel.h"
#include "features/zone/snapshots/snapshot_abilities.h"
#include "features/zone/states/check_state_ability.h"
#include "features/zone/states/event_ability.h"
#include "features/zone/states/service_ability.h"
#include "features/zone/sync/im_ability.h"
#include "features/zone/touch/gesture_ability.h"
#include "features/zone/touch/input_type.h"
#include "features/zone/visit/avatar_ability.h"
#include "features/zone/visit/behavior_record_ability.h"
#include "features/zone/visit/visit_page.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/space_camera_abilities.h"
#include "space/camera/space_shadow.h"
#include "space/document/element_components.h"
#include "space/document/space_event_abilities.h"
#include "space/elements/cso_faster.h"
#include "space/elements/environment_abilities.h"
#include "space/elements/zone_gift_components.h"
#include "space/gestures/space_selection_ability.h"
#include "space/grid/world_grid_ability.h"
#include "space/tips/ui_tips.h"

namespace diorama {

// clang-format off
#define DIORAMA_PERSONAL_ZONE_PARTS(X)                                                             \
    X(GetComp, PersonalZoneModuleData, PersonalZoneModuleDataComponent)                           \
    X(GetComp, PersonalZonePageModeData, PersonalZonePageModeDataComponent)                       \
    X(GetComp, PersonalZoneTrackData, PersonalZoneTrackDataComponent)                             \
    X(GetComp, PersonalZoneStateData, PersonalZoneStateDataComponent)                             \
    X(GetComp, PersonalZoneCommonData, PersonalZoneCommonDataComponent)                           \
    X(GetComp, SpaceCameraGridData, SpaceCameraGridDataComponent)                                 \
    X(GetComp, PersonalZoneStateFlagData, PersonalZoneStateFlagDataComponent)                     \
    X(GetComp, PersonalZoneEditParam, PersonalZoneEditParamComponent)                             \
    X(GetComp, PersonalZoneBackupData, PersonalZoneBackupDataComponent)                           \
    X(GetComp, PersonalZoneCoverUrlData, PersonalZoneCoverUrlDataComponent)                       \
    X(GetComp, PersonalZoneGiftTimeLineData, PersonalZoneGiftTimeLineDataComponent)               \
    X(GetComp, PersonalZoneGiftEffectData, PersonalZoneGiftEffectDataComponent)                   \
    X(GetComp, PersonalZoneGiftUIData, PersonalZoneGiftUIDataComponent)                           \
    X(GetComp, PersonalZoneBehaviorRecordData, PersonalZoneBehaviorRecordDataComponent)           \
    X(GetComp, SpacePreLoad, SpacePreLoadComponent)                                               \
    X(GetComp, PersonalZoneSpaceRuntimeData, PersonalZoneSpaceRuntimeDataComponent)               \
    X(GetComp, PersonalZoneGiftBoxGridData, PersonalZoneGiftBoxGridDataComponent)                 \
    X(GetComp, PersonalZoneModelStackData, PersonalZoneModelStackDataComponent)                   \
    X(GetComp, PersonalZoneInUseMenuUpdate, PersonalZoneInUseMenuUpdateComponent)                 \
    X(GetAbility, PersonalZoneCreateSpaceElementAbility, PersonalZoneCreateSpaceElementAbility)   \
    X(GetAbility, PersonalZoneCreateCommonElementAbility, PersonalZoneCreateCommonElementAbility) \
    X(GetAbility, PersonalZoneServiceAbility, PersonalZoneServiceAbility)                         \
    X(GetAbility, PersonalZoneSaveAbility, PersonalZoneSaveAbility)                               \
    X(GetAbility, PersonalZoneResetAbility, PersonalZoneResetAbility)                             \
    X(GetAbility, PersonalZoneEventAbility, PersonalZoneEventAbility)                             \
    X(GetAbility, PersonalZoneLoadAbility, PersonalZoneLoadAbility)                               \
    X(GetAbility, PersonalZoneSampleLoadAbility, PersonalZoneSampleLoadAbility)                   \
    X(GetAbility, PeronalZoneGestureAbility, PeronalZoneGestureAbility)                           \
    X(GetAbility, PersonalZoneCreateCameraAbility, PersonalZoneCreateCameraAbility)               \
    X(GetAbility, SpaceCameraFocusAbility, SpaceCameraFocusAbility)                               \
    X(GetAbility, SpaceCameraParamAbility, SpaceCameraParamAbility)                               \
    X(GetAbility, SpaceCameraEventAbility, SpaceCameraEventAbility)                               \
    X(GetAbility, SpaceCameraStateAbility, SpaceCameraStateAbility)                               \
    X(GetAbility, SpaceCameraTweenAbility, SpaceCameraTweenAbility)                               \
    X(GetAbility, SpaceCameraShowAllAbility, SpaceCameraShowAllAbility)                           \
    X(GetAbility, SpaceCameraTimeLineAbility, SpaceCameraTimeLineAbility)                         \
    X(GetAbility, PersonalZoneGridSizeAbility, PersonalZoneGridSizeAbility)                       \
    X(GetAbility, SpaceSelectionAbility, SpaceSelectionAbility)                                   \
    X(GetAbility, SpaceShadowAbility, SpaceShadowAbility)                                         \
    X(GetAbility, PersonalZonePreviewUIAbility, PersonalZonePreviewUIAbility)                     \
    X(GetAbility, PersonalZoneEditUIAbility, PersonalZoneEditUIAbility)                           \
    X(GetAbility, PersonalZoneIndicateUIAbility, PersonalZoneIndicateUIAbility)                   \
    X(GetAbility, PersonalZoneElementAbility, PersonalZoneElementAbility)                         \
    X(GetAbility, SpaceLightAbility, SpaceLightAbility)                                           \
    X(GetAbility, PersonalZoneFacadeAbility, PersonalZoneFacadeAbility)                           \
    X(GetAbility, PersonalZoneSnapshotRoomAbility, PersonalZoneSnapshotRoomAbility)               \
    X(GetAbility, PersonalZoneSnapshotMomentAbility, PersonalZoneSnapshotMomentAbility)           \
    X(GetAbility, PersonalZoneSnapshotExaineAbility, PersonalZoneSnapshotExaineAbility)           \
    X(GetAbility, PersonalZoneSnapshotDiyAbility, PersonalZoneSnapshotDiyAbility)                 \
    X(GetAbility, PersonalZoneGiftUIAbility, PersonalZoneGiftUIAbility)                           \
    X(GetAbility, PersonalZoneIMAbility, PersonalZoneIMAbility)                                   \
    X(GetAbility, SpaceBackgroundAbility, SpaceBackgroundAbilityComponent)                        \
    X(GetAbility, PersonalZoneGiftAbility, PersonalZoneGiftAbility)                               \
    X(GetAbility, PersonalZoneShareAbility, PersonalZoneShareAbility)                             \
    X(GetAbility, WorldGridAbility, WorldGridAbility)                                             \
    X(GetAbility, PersonalZoneGiftTimeLineAbility, PersonalZoneGiftTimeLineAbility)               \
    X(GetAbility, PersonalZoneAvatarAbility, PersonalZoneAvatarAbility)                           \
    X(GetAbility, PersonalZoneSnapshotMomentUIAbility, PersonalZoneSnapshotMomentUIAbility)       \
    X(GetAbility, PersonalZoneCheckStateAbility, PersonalZoneCheckStateAbility)                   \
    X(GetAbility, PersonalZoneEnviromentRefreshAbility, PersonalZoneEnviromentRefreshAbility)     \
    X(GetAbility, PersonalZoneRefreshAbility, PersonalZoneRefreshAbility)                         \
    X(GetAbility, PersonalZoneNewUserAbility, PersonalZoneNewUserAbility)                         \
    X(GetAbility, PersonalZoneDiyEditAbility, PersonalZoneDiyEditAbility)                         \
    X(GetAbility, PersonalZoneBehaviorRecordAbility, PersonalZoneBehaviorRecordAbility)           \
    X(GetAbility, PersonalZoneMessageAbility, PersonalZoneMessageAbility)                         \
    X(GetAbility, PersonalZoneVersionCheckAbility, PersonalZoneVersionCheckAbility)               \
    X(GetAbility, PersonalZoneInUseMenuAbility, PersonalZoneInUseMenuAbility)                     \
    X(GetContext, UITips2dContext, UITips2dContext)                                               \
    X(GetContext, UITips3dContext, UITips3dContext)
// clang-format on

/// The zone object's parts: `FastPersonalZone(zone).PersonalZoneModuleData()`.
DIORAMA_CSO_FASTER(PersonalZone, DIORAMA_PERSONAL_ZONE_PARTS)

}  // namespace diorama
