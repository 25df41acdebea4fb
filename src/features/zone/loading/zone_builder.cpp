/*
 * Assembles the object behind one zone visit and turns a live zone back into a document. Building
 * goes in three steps, data components and contexts first, then abilities and views, then states,
 * so that later parts can find the earlier ones on the same object. A refresh builds nothing again
 * and hands the new parameters to an ability added here. The export reads the zone's element
 * collections and its common data component, and leaves the conversion of each element to that
 * element's own builder.
 */
#include "features/zone/loading/zone_builder.h"
#include "features/zone/decoration/in_use_menu.h"
#include "features/zone/gifts/gift_timeline_ability.h"
#include "features/zone/gifts/gift_ui_ability.h"
#include "features/zone/gifts/timeline_gift_view.h"
#include "features/zone/posing/indicate_panel.h"

#include "entity/entity.h"
#include "features/zone/camera/camera.h"
#include "features/zone/camera/grid_size_ability.h"
#include "features/zone/components.h"
#include "features/zone/decoration/edit_components.h"
#include "features/zone/decoration/edit_ui_ability.h"
#include "features/zone/decoration/element_ability.h"
#include "features/zone/decoration/save_reset_abilities.h"
#include "features/zone/gifts/box_grid_view.h"
#include "features/zone/gifts/diy_edit_ability.h"
#include "features/zone/gifts/diy_snapshot_ability.h"
#include "features/zone/gifts/gift_ability.h"
#include "features/zone/gifts/gift_view.h"
#include "features/zone/guide/new_user_ability.h"
#include "features/zone/loading/element_abilities.h"
#include "features/zone/loading/fetch.h"
#include "features/zone/loading/load_zone_data_state.h"
#include "features/zone/loading/refresh_ability.h"
#include "features/zone/loading/room_builder.h"
#include "features/zone/loading/version_check_ability.h"
#include "features/zone/moment/moment_ui_ability.h"
#include "features/zone/snapshots/snapshot_abilities.h"
#include "features/zone/states/check_state_ability.h"
#include "features/zone/states/create_space_state.h"
#include "features/zone/states/edit_state.h"
#include "features/zone/states/event_ability.h"
#include "features/zone/states/gift_state.h"
#include "features/zone/states/home_state.h"
#include "features/zone/states/pool_states.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/states/review_mode_state.h"
#include "features/zone/states/service_ability.h"
#include "features/zone/states/special_state.h"
#include "features/zone/sync/im_ability.h"
#include "features/zone/touch/gesture_ability.h"
#include "features/zone/touch/input_type.h"
#include "features/zone/touch/select_cobject.h"
#include "features/zone/visit/avatar_ability.h"
#include "features/zone/visit/behavior_record_ability.h"
#include "features/zone/visit/visit_page.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/space_shadow.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/space_event_abilities.h"
#include "space/elements/environment_abilities.h"
#include "space/elements/environment_builders.h"
#include "space/elements/zone_gift_components.h"
#include "space/grid/views/placeable_sync_views.h"
#include "space/grid/world_grid_ability.h"
#include "space/tips/ui_tips.h"

namespace diorama {

// Joins the ids of the environment with those of the room, environment first. Either half may be
// null and then adds nothing. The lists are simply appended, so an id used by both halves appears
// twice in the result.
AssetIdList ZoneDataModel::GetAllAssetIds() const {
    AssetIdList ids = space_common ? space_common->GetAllAssetIds() : AssetIdList();
    if (sf_space) {
        const AssetIdList room = sf_space->GetAllAssetIds();
        ids.insert(ids.end(), room.begin(), room.end());
    }
    return ids;
}

// Argument 0 is checked for its type before it is read. With no arguments, or another type in that
// place, the build still goes on with null parameters, so the steps below have to cope with null.
void PersonalZoneBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    const Ref<PersonalZoneModuleParams> params =
        !args.empty() && args[0].Is<Ref<PersonalZoneModuleParams>>()
            ? args[0].Get<Ref<PersonalZoneModuleParams>>()
            : nullptr;
    // Keep this order: abilities may look for data components as soon as they start. The first two
    // calls are virtual, so a derived builder can change the data and the abilities.
    BuildDataComponent(cso, params);
    BuildAbility(cso);
    BuildState(cso);
}

// The zone keeps its components, abilities and states. If the refresh ability is not on the
// object, the call does nothing.
void PersonalZoneBuilder::OnRefresh(const Ref<CObject>& cso, const Args& args) {
    const Ref<PersonalZoneModuleParams> params = args.GetOr<Ref<PersonalZoneModuleParams>>(0);
    if (const auto refresh = cso->GetAbility<PersonalZoneRefreshAbility>()) {
        refresh->OnRefresh(cso, params);
    }
}

// Holds the parts that abilities, views and states share. A component that an ability reads on its
// start belongs here and not in BuildAbility.
void PersonalZoneBuilder::BuildDataComponent(const Ref<CObject>& cso,
                                             const Ref<PersonalZoneModuleParams>& params) {
    // Stored without a mark: a marked change would run the state switch before the zone loads.
    cso->AddComp<PersonalZoneModuleDataComponent>()->SetValueWithoutDirty(params);
    cso->AddComp<PersonalZonePageModeDataComponent>();
    // The parameters and the optional inside them can each be missing, so both are tested before
    // the value is read.
    cso->AddComp<PersonalZoneTrackDataComponent>()->PreviousPage =
        params && params->previousPage ? *params->previousPage : "";
    cso->AddComp<PersonalZoneStateDataComponent>();
    cso->AddComp<PersonalZoneCommonDataComponent>();
    // Before the abilities: the camera made by one of them looks for it on its start.
    cso->AddComp<SpaceCameraGridDataComponent>();
    cso->AddComp<PersonalZoneStateFlagDataComponent>();
    cso->AddComp<PersonalZoneEditParamComponent>();
    cso->AddComp<PersonalZoneBackupDataComponent>();
    cso->AddComp<PersonalZoneCoverUrlDataComponent>();
    cso->AddComp<PersonalZoneGiftTimeLineDataComponent>();
    cso->AddComp<PersonalZoneGiftEffectDataComponent>();
    cso->AddComp<PersonalZoneGiftUIDataComponent>();
    // Both tip contexts get a link back to the zone, so code that holds only a context can reach
    // the zone's parts.
    cso->AddContext<UITips2dContext>()->ZoneCso = cso;
    cso->AddContext<UITips3dContext>()->ZoneCso = cso;
    cso->AddComp<PersonalZoneBehaviorRecordDataComponent>()->SetValue(
        PersonalZoneBehaviorRecord::Default);
    cso->AddComp<SpacePreLoadComponent>();
    cso->AddComp<PersonalZoneSpaceRuntimeDataComponent>();
    // The grid's hidden state is set here, before BuildAbility adds the box grid view.
    cso->AddComp<PersonalZoneGiftBoxGridDataComponent>()->SetIsShow(false);
    cso->AddComp<PersonalZoneModelStackDataComponent>();
    cso->AddComp<PersonalZoneInUseMenuUpdateComponent>();
}

// Adds the behaviour on top of the data components, with the views placed among the abilities. An
// ability added here also needs a row in DIORAMA_PERSONAL_ZONE_PARTS before FastPersonalZone can
// reach it; the views have no rows there.
void PersonalZoneBuilder::BuildAbility(const Ref<CObject>& cso) {
    cso->AddAbility<PersonalZoneCreateSpaceElementAbility>();
    cso->AddAbility<PersonalZoneCreateCommonElementAbility>();
    cso->AddAbility<PersonalZoneServiceAbility>();
    cso->AddAbility<PersonalZoneSaveAbility>();
    cso->AddAbility<PersonalZoneResetAbility>();
    cso->AddAbility<PersonalZoneEventAbility>();
    cso->AddAbility<PersonalZoneLoadAbility>();
    cso->AddAbility<PersonalZoneSampleLoadAbility>();
    cso->AddAbility<PeronalZoneGestureAbility>();
    cso->AddAbility<PersonalZoneCreateCameraAbility>();
    cso->AddAbility<SpaceCameraFocusAbility>();
    cso->AddAbility<SpaceCameraParamAbility>();
    cso->AddAbility<SpaceCameraEventAbility>();
    cso->AddAbility<SpaceCameraStateAbility>();
    cso->AddAbility<SpaceCameraTweenAbility>();
    cso->AddAbility<SpaceCameraShowAllAbility>();
    cso->AddAbility<SpaceCameraTimeLineAbility>();
    cso->AddAbility<PersonalZoneGridSizeAbility>();
    // The selection ability gets the address of one shared instance, so zones built here all pick
    // through the same object. State kept in it would be shared between zones.
    cso->AddAbility<SpaceSelectionAbility>()->SetSelectCObject(
        &PersonalZoneSelectCObject::Instance());
    cso->AddAbility<SpaceShadowAbility>();
    cso->AddAbility<PersonalZonePreviewUIAbility>();
    cso->AddAbility<PersonalZoneEditUIAbility>();
    cso->AddAbility<PersonalZoneIndicateUIAbility>();
    cso->AddAbility<PersonalZoneElementAbility>();
    cso->AddAbility<SpaceLightAbility>();
    cso->AddAbility<PersonalZoneFacadeAbility>();
    cso->AddAbility<PersonalZoneSnapshotRoomAbility>();
    cso->AddAbility<PersonalZoneSnapshotMomentAbility>();
    cso->AddAbility<PersonalZoneSnapshotExaineAbility>();
    cso->AddAbility<PersonalZoneSnapshotDiyAbility>();
    cso->AddAbility<PersonalZoneGiftUIAbility>();
    cso->AddAbility<PersonalZoneIMAbility>();
    cso->AddView<SpaceShadowViewComponent>();
    // FastPersonalZone offers this one under a shorter name, SpaceBackgroundAbility().
    cso->AddAbility<SpaceBackgroundAbilityComponent>();
    cso->AddView<PersonalZoneBoxGridView>();
    cso->AddView<WorldPlaceableObjSyncView>();
    cso->AddView<PersonalZoneGiftView>();
    cso->AddView<PersonalZoneTimeLineGiftView>();
    cso->AddAbility<PersonalZoneGiftAbility>();
    cso->AddAbility<PersonalZoneShareAbility>();
    cso->AddAbility<WorldGridAbility>();
    cso->AddAbility<PersonalZoneGiftTimeLineAbility>();
    cso->AddAbility<PersonalZoneAvatarAbility>();
    cso->AddAbility<PersonalZoneSnapshotMomentUIAbility>();
    cso->AddAbility<PersonalZoneCheckStateAbility>();
    cso->AddAbility<PersonalZoneEnviromentRefreshAbility>();
    // OnRefresh looks this ability up by type; without it a refresh has no effect.
    cso->AddAbility<PersonalZoneRefreshAbility>();
    cso->AddAbility<PersonalZoneNewUserAbility>();
    cso->AddAbility<PersonalZoneDiyEditAbility>();
    cso->AddAbility<PersonalZoneBehaviorRecordAbility>();
    cso->AddAbility<PersonalZoneMessageAbility>();
    cso->AddAbility<PersonalZoneVersionCheckAbility>();
    cso->AddAbility<PersonalZoneInUseMenuAbility>();
}

// Comes last, so the data and abilities that states work with are already on the object. Unlike
// the other two steps it is not virtual: derived builders get the same ten states.
void PersonalZoneBuilder::BuildState(const Ref<CObject>& cso) {
    cso->AddState<PersonalZoneLoadZoneDataState>();
    cso->AddState<PersonalZoneCreateSpaceState>();
    cso->AddState<PersonalZoneHomeState>();
    cso->AddState<PersonalZonePreviewState>();
    cso->AddState<PersonalZoneEditState>();
    cso->AddState<PersonalZoneSpecialState>();
    cso->AddState<PersonalZoneDestroyState>();
    cso->AddState<PersonalZoneGiftState>();
    cso->AddState<PersonalZoneReviewModeState>();
    cso->AddState<PersonalZoneBackToPoolState>();
}

// Makes a new model on each call from the elements that are alive now. The zone must not be null
// and must carry its common data component. The two flags concern the room alone and are passed on
// to its builder.
Ref<ZoneDataModel> PersonalZoneBuilder::Export(const Ref<CObject>& zone, bool isContainAvatar,
                                               bool withMaterialImage) {
    const auto data = New<ZoneDataModel>();
    data->space_common = New<SpaceCommonModel>();
    // A collection can still list elements that are already destroyed, so the first live one is
    // taken, or null if there is none. The marker type cannot be deduced from an empty argument
    // list, which is why the calls name operator() explicitly.
    const auto firstOf = [&]<class Marker>() -> Ref<CObject> {
        for (const auto& element : zone->GetCollection<Marker>()->ObjectList()) {
            if (!element->Destroyed()) return element;
        }
        return nullptr;
    };
    // Without a live background the model's field keeps its initial value. The climate below
    // follows the same rule.
    if (const auto background = firstOf.operator()<SpaceCSOBackgroundComponent>()) {
        data->space_common->BackgroundModel = BackgroundBuilder::Export(background);
    }
    // Lights can be many, so each live one is exported in list order. Of three lights with the
    // second destroyed, the model gets two.
    for (const auto& light : zone->GetCollection<SpaceCSOLightComponent>()->ObjectList()) {
        if (!light->Destroyed())
            data->space_common->LightModel.push_back(LightBuilder::Export(light));
    }
    if (const auto climate = firstOf.operator()<SpaceCSOClimateComponent>()) {
        data->space_common->ClimateModel = ClimateBuilder::Export(climate);
    }
    // Taken from the common data component, since no element collection is read for it.
    data->space_common->BgmModel = zone->GetComp<PersonalZoneCommonDataComponent>()->BgmModel;
    // An empty room model goes in first, so the document has a non-null sf_space even when no live
    // room is found.
    data->sf_space = New<ZoneSpaceModel>();
    for (const auto& room : zone->GetCollection<SpaceIdDataComponent>()->ObjectList()) {
        if (room->Destroyed()) continue;
        // Each live room replaces the result before it, so with several live rooms the last in the
        // list is the one exported.
        data->sf_space = PersonalZoneSpaceBuilder::Export(room, isContainAvatar, withMaterialImage);
    }
    return data;
}

}  // namespace diorama
