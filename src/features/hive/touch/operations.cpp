/*
 * Carries out the apartment's taps: each tool checks its conditions in OnStart and then hands over
 * to the camera, the selection or a page helper. The tools find the tapped object's room through
 * the space id in its context, and the Near tools that act on an object go no further unless that
 * room is in focus. Tools that open a page also require the apartment to be in front and the click
 * gap to have passed.
 */
#include "features/hive/touch/operations.h"

#include "entity/cobject.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/components.h"
#include "features/hive/group/group_info_ability.h"
#include "features/hive/hive_module.h"
#include "features/hive/preview/preview_panel.h"
#include "features/hive/rooms/space_builder.h"
#include "features/hive/states/zone_states.h"
#include "services/modules/module_mgr.h"
#include "space/document/element_components.h"
#include "space/document/space_contexts.h"
#include "space/document/space_evt.h"
#include "space/elements/container_components.h"
#include "space/elements/container_helper.h"
#include "space/elements/cso_faster.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/wall_ornament_abilities.h"
#include "space/gestures/space_selection_ability.h"
#include "space/interaction/avatar_faster.h"

namespace diorama {
namespace {

void Select(const Ref<CObject>& zone, Ref<CObject> object) {
    // Without the selection ability nothing is selected; the zone itself must not be null.
    if (const auto selection = zone->GetAbility<SpaceSelectionAbility>()) {
        selection->SetSelectCSObject(std::move(object));
    }
}

std::string SpaceIdOf(const Ref<CObject>& object) {
    const auto spaceId = object ? object->GetContext<SpaceIdContext>() : nullptr;
    return spaceId ? spaceId->SpaceId : std::string();
}

}  // namespace

bool HivePageInFront(const Ref<CObject>& zone) {
    // The zone's existence and life are tested before its state, so a destroyed zone is never
    // asked which state it is in.
    if (!zone || zone->Destroyed() || !zone->IsInState<HiveZonePreviewState>()) return false;
    const auto module = ModuleMgr::Instance()->CurrentModule<HiveModuleEntry>();
    return module && module->IsVisible;
}

Ref<CObject> HiveZoneOperationBase::GetSpaceCObject() const {
    const std::string spaceId = SpaceIdOf(BrushCObject);
    // The empty id is turned away before the lookup, so an object outside any room cannot match a
    // child by an empty key.
    if (!ZoneCObject || spaceId.empty()) return nullptr;
    return ZoneCObject->GetChildByKey<SpaceIdDataComponent>(spaceId);
}

bool HiveZoneOperationBase::IsCurrentSpace() const {
    const auto current =
        ZoneCObject ? ZoneCObject->GetComp<HiveZoneCurrentSpaceDataComponent>() : nullptr;
    const auto room = GetSpaceCObject();
    if (!current || current->SpaceId().empty() || !room) return false;
    // The room was looked up by this very component, which is why it is used here without a null
    // check.
    return room->GetComp<SpaceIdDataComponent>()->SpaceId() == current->SpaceId();
}

// Far

HiveZoneOperationSpace::HiveZoneOperationSpace(Ref<CObject> zone, Ref<CObject> target)
    : HiveZoneOperationBase(std::move(zone), std::move(target)) {
    // Only the invitation is held to this gap; the flight to a room never asks for the time.
    ClickGap = 0.4f;
}

void HiveZoneOperationSpace::OnStart() {
    const auto room = GetSpaceCObject();
    const std::string spaceId = SpaceIdOf(BrushCObject);
    if (room && NotEmptySpace(spaceId)) {
        if (const auto focus = ZoneCObject->GetAbility<HiveZoneCameraFocusAbility>()) {
            focus->FocusSpace(room, HiveCameraState::FarToNearMoving);
        }
        // Leaves even when there is no focus ability: a tap on an occupied room must never end in
        // an invitation.
        return;
    }
    const auto group = ZoneCObject->GetComp<HiveGroupDataComponent>();
    // Someone on the waiting list is turned away even if the group already counts them as a
    // member.
    if (!group || !group->Value() || !group->IsMeInGroup() || group->IsMeInWaitingList()) return;
    // Asked last, so only a tap that meets the other conditions for inviting reaches the time
    // check.
    if (!IsCanClickByTime()) return;
    if (const auto info = ZoneCObject->GetAbility<HiveModuleGetGroupInfoAbility>()) {
        // A refusal is the host's to show; nothing waits for it here.
        info->ShareMiniGroup(group->Value()->GroupId);
    }
}

// Near

void HiveZoneOperationNearAvatar::OnStart() {
    if (!IsCurrentSpace()) return;
    // An avatar without a user id leaves the camera where it is but is still selected below.
    if (const auto uid = FastAvatar(BrushCObject).AvatarUserId()) {
        if (const auto focus = ZoneCObject->GetAbility<HiveZoneCameraFocusAbility>()) {
            focus->FocusPlayer(uid->Id_string(), HiveZoneCameraFocusAbility::kRoomSize);
        }
    }
    Select(ZoneCObject, BrushCObject);
}

void HiveZoneOperationNearContainer::OnStart() {
    if (!IsCurrentSpace() || !HivePageInFront(ZoneCObject) || !IsCanClickByTime()) return;
    const auto room = GetSpaceCObject();
    const auto contents = BrushCObject->GetComp<FeedContentInfoComponent>();
    // A missing content component is treated like a count of 0: both lead to the publish page,
    // while a count of 1 or more opens the feed.
    if (contents && contents->GetContainerInfoCount() > 0) {
        ContainerHelper::OpenContainerNaPage(room, BrushCObject);
    } else {
        ContainerHelper::OpenContainerPublishNaPage(room, BrushCObject);
    }
}

void HiveZoneOperationNearFurniture::OnStart() {
    // Selecting opens no page, so the Preview state is enough here; neither the module's
    // visibility nor the click gap is asked for.
    if (!IsCurrentSpace() || !ZoneCObject->IsInState<HiveZonePreviewState>()) return;
    const auto conf = FastFurniture(BrushCObject).PropConf();
    if (!conf || !conf->CanInteraction()) return;
    // Sent only for furniture that can be interacted with, and ahead of the new selection.
    ZoneCObject->SendEvt(CSOSpaceEvt::ExitSpaceClearMode);
    Select(ZoneCObject, BrushCObject);
}

void HiveZoneOperationNearWallOrnament::OnStart() {
    if (!IsCurrentSpace() || !HivePageInFront(ZoneCObject) || !IsCanClickByTime()) return;
    WallOrnamentHelper::OpenNaPageOfKind(ZoneCObject, BrushCObject);
}

void HiveZoneOperationNearNone::OnStart() {
    // No room check applies, since a tap on nothing has no object to take a room from.
    if (const auto panel = ZoneCObject->GetAbility<HiveZonePreviewStatePanelAbility>()) {
        panel->OnCloseNearToFar();
    }
}

}  // namespace diorama
