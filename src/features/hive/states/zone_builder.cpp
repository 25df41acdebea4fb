/*
 * Assembles the hive zone object in order: data components and tip contexts, then abilities and
 * views, then states. The three inputs are put into components here, and the zone's states read
 * them from there instead of from the arguments. The components, abilities and contexts added here
 * are the ones zone_faster.h lists for the FastHiveZone accessors, so a new part that needs such
 * an accessor goes into both places.
 */
#include "features/hive/states/zone_builder.h"

#include "entity/entity.h"
#include "features/hive/backdrop/bg_view.h"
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
#include "features/hive/states/zone_states.h"
#include "features/hive/tips/avatar_tip_view.h"
#include "features/hive/tips/avatar_waiting_view.h"
#include "features/hive/touch/gesture_ability.h"
#include "features/hive/touch/input_type.h"
#include "features/hive/tracking/track_ability.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/space_shadow.h"
#include "space/document/room_components.h"
#include "space/gestures/space_selection_ability.h"
#include "space/tips/ui_tips.h"

namespace diorama {

void HiveZoneBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    // The positions match the list HiveModuleRunningState::OnEnter passes to Create; the two have
    // to change together.
    const auto params = args.GetOr<Ref<HiveModuleParams>>(0);
    const auto focus = args.GetOr<std::string>(1);
    const auto group = args.GetOr<Ref<HiveGroupModel>>(2);

    cso->AddComp<HiveModuleDataComponent>()->SetValue(params);
    cso->AddComp<HiveZoneCommonDataComponent>();
    cso->AddComp<HiveZoneSpaceModelDataComponent>();
    // CreateSpace takes the slot count and the member ids from this component, so the group has to
    // be set before that state runs.
    cso->AddComp<HiveGroupDataComponent>()->SetValue(group);
    cso->AddComp<SpaceCameraGridDataComponent>();
    cso->AddComp<HiveZoneCameraStateDataComponent>();
    // An empty id is a valid focus: Preview then shows the whole apartment instead of one room.
    cso->AddComp<HiveZoneCurrentSpaceDataComponent>()->SetSpaceId(focus);
    cso->AddComp<HiveZoneNeedShowNewTip>();
    cso->AddComp<HiveZoneCreateSpaceCSOEndDataComponent>();
    // Room badges and avatar tips find their 2D root through this context on the zone.
    cso->AddContext<UITips2dContext>()->ZoneCso = cso;
    cso->AddContext<UITips3dContext>()->ZoneCso = cso;
    cso->AddComp<PersonalZoneAngleYDataComponent>()->SetFaceAngleY(90);
    cso->AddComp<HiveZoneActivityContentDataComponent>();

    cso->AddAbility<HiveZoneGestureAbility>();
    cso->AddAbility<HiveZoneCreateCameraAbility>();
    cso->AddAbility<HiveZoneCameraParamAbility>();
    cso->AddAbility<SpaceCameraStateAbility>();
    cso->AddAbility<HiveZoneCameraShowAllAbility>();
    cso->AddAbility<HiveZoneGridSizeAbility>();
    cso->AddAbility<HiveZoneCameraFocusAbility>();
    cso->AddAbility<SpaceShadowAbility>();
    cso->AddView<SpaceShadowViewComponent>();
    cso->AddAbility<HiveZoneCreateSpaceElementAbility>();
    cso->AddAbility<HiveZoneCommonElementAbility>();
    cso->AddAbility<HiveZoneRoomSnapAbility>();
    cso->AddAbility<HiveZonePreviewStatePanelAbility>();
    cso->AddAbility<HiveZoneServiceAbility>();
    cso->AddAbility<HiveZoneEventAbility>();
    cso->AddAbility<HiveZoneLoadAbility>();
    cso->AddView<HiveBgView>();
    cso->AddView<HiveAvatarWaitingView>();
    cso->AddView<HiveAvatartipView>();
    cso->AddAbility<SpaceSelectionAbility>()->SetSelectCObject(&HiveZoneSelectCObject::Instance());
    cso->AddAbility<HiveZoneActivityBookAbility>();
    cso->AddAbility<HiveIMAbility>();
    // The module uses the same ability type for its first fetch; the zone carries one of its own.
    cso->AddAbility<HiveModuleGetGroupInfoAbility>();
    cso->AddAbility<HiveZoneUpdateSpaceAbility>();
    cso->AddAbility<HiveTrackAbility>();

    // CreateSpace, LoadData, RefreshSpace and Preview each enter the next one themselves; LoadData
    // turns to Special when the reply has no model.
    cso->AddState<HiveZoneCreateSpaceState>();
    cso->AddState<HiveZoneLoadDataState>();
    cso->AddState<HiveZoneRefreshSpaceState>();
    cso->AddState<HiveZonePreviewState>();
    cso->AddState<HiveZoneDestroyState>();
    cso->AddState<HiveZoneSpecialState>();
}

}  // namespace diorama
