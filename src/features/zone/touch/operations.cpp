/*
 * Carries out taps and double taps on the elements of a zone, where BrushCObject is the touched
 * element and ZoneCObject the zone. A tool is handed out by rules that look at the state only
 * roughly, so the OnStart methods test it again where it matters. In the preview a tap mainly
 * opens something or focuses on it; in Edit it selects the element and sends events about it
 * through the zone. Selection goes through the shared Select helper, and pages are opened by
 * helpers or by the zone's abilities.
 */
#include "features/zone/touch/operations.h"

#include "bridge/business_track_helper.h"
#include "engine/scene/waits.h"
#include "entity/cobject.h"
#include "features/zone/gifts/gift_ability.h"
#include "features/zone/guide/new_user_ability.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/touch/input_type.h"
#include "features/zone/visit/visit_page.h"
#include "features/zone/visit/visit_page_panels.h"
#include "features/zone/zone_module.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"
#include "services/root/host_abilities.h"
#include "services/root/im_ability.h"
#include "services/root/my_app.h"
#include "services/users/avatar_info.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/space_contexts.h"
#include "space/document/space_evt.h"
#include "space/document/space_helper.h"
#include "space/elements/block_components.h"
#include "space/elements/container_components.h"
#include "space/elements/container_helper.h"
#include "space/elements/cso_faster.h"
#include "space/elements/gift_components.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/wall_ornament_abilities.h"
#include "space/gestures/space_selection_ability.h"
#include "space/grid/views/space_grid_view_ability.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/avatar_helper.h"

namespace diorama {
namespace {

// A null element clears the selection, which is how the None tool uses it. Without a selection
// ability the call does nothing.
void Select(const Ref<CObject>& zone, Ref<CObject> element) {
    if (const auto selection = FastPersonalZone(zone).SpaceSelectionAbility()) {
        selection->SetSelectCSObject(std::move(element));
    }
}

void WeakVibration() {
    if (const auto vibration = MyApp::VibrationAbility()) {
        vibration->PhoneVibration(VibrationAbility::VibrationType::Weak);
    }
}

/// A step of the new-user guide that a tool reached; the guide takes only the next one.
void ReportGuideStep(const Ref<CObject>& zone, PersonalZoneNewUserProgress step) {
    if (const auto guide = FastPersonalZone(zone).PersonalZoneNewUserAbility()) {
        guide->SetNewUserProgress(static_cast<int>(step));
    }
}

std::string ZoneSpaceId(const Ref<CObject>& zone) {
    const auto spaceId = zone->GetContext<SpaceIdContext>();
    return spaceId ? spaceId->SpaceId : "";
}

/// The visit page of this zone is the one in front.
bool ZonePageInFront() {
    const auto module = ModuleMgr::Instance()->CurrentModule<PersonalZoneModuleEntry>();
    return module && module->IsVisible;
}

}  // namespace

// The room is looked up anew on each call as long as the element has a space id, and the result
// replaces the stored one, even when it is null. Without an element or a space id the stored room
// is returned.
Ref<CObject> PersonalZoneOperationBase::GetSpaceCObject() {
    if (!BrushCObject || !BrushCObject->GetContext<SpaceIdContext>()) return spaceCObject;
    spaceCObject = RoomOfElement(ZoneCObject, BrushCObject);
    return spaceCObject;
}

// Avatar

void PersonalZoneOperationAvatar::OnStart() {
    const ZoneToolState state = ZoneStateOf(ZoneCObject);
    // The rule table already withholds this tool in Gift, Home and ReviewMode. This check adds
    // Edit, which leaves Preview and Other.
    if (state == ZoneToolState::Edit || state == ZoneToolState::Home) return;
    const auto uid = FastAvatar(BrushCObject).AvatarUserId();
    const std::string userId = uid ? uid->Id_string() : "";
    if (const auto focus = ZoneCObject->GetAbility<SpaceCameraFocusAbility>()) {
        // The focus takes the avatar's id as it stands, without the conversion to a real uid that
        // the double tap makes.
        focus->FocusPlayer(userId);
    }
    const auto spaceId = BrushCObject->GetContext<SpaceIdContext>();
    const std::string roomId = spaceId ? spaceId->SpaceId : "";
    Select(ZoneCObject, BrushCObject);
    if (const auto visit = ZoneCObject->GetAbility<PersonalZonePreviewUIAbility>()) {
        visit->ClickAvatarBubbleCardTrack();
    }
    ReportGuideStep(ZoneCObject, PersonalZoneNewUserProgress::kFinish);
    // The page name depends on the owner of the avatar's room, taken from its own space id: the
    // owner reports PageMyLounge, anyone else PageLounge.
    BusinessTrackHelper::ClickWidget(
        BusinessTrackHelper::Builder()
            .SetPage(SpaceHelper::IsOwner(roomId) ? "PageMyLounge" : "PageLounge")
            .SetCard("virtualImage_card")
            .SetLounge_id(roomId)
            .SetFriend_id(userId));
}

void PersonalZoneOperationAvatar::OnStartDouble() {
    const auto uid = FastAvatar(BrushCObject).AvatarUserId();
    const std::string realUid = AvatarHelper::SpaceUid2RealUid(uid ? uid->Id_string() : "");
    const auto dataCenter = DataCenter::Instance();
    // Users cannot poke their own avatar: nothing is played and no message is sent.
    if (realUid == dataCenter->MyUserId) return;
    if (const auto poke = FastAvatar(BrushCObject).AvatarPoke()) poke->BePoke();
    PokeContent content;
    content.nickName = dataCenter->GetMyName();
    if (const auto info = dataCenter->GetMyAvatarInfo()) content.profile = info->avatarUrl;
    // The poked user is both the subject of the message and its receiver, so both fields hold the
    // same real uid.
    content.operatedId = realUid;
    content.receiverId = realUid;
    if (const auto im = MyApp::IMAbility()) im->SendPrivateMsg(content);
}

// Block

void PersonalZoneOperationBlock::OnStart() {
    // The rule table gives this tool in every state but the review, so the limit to Edit is set
    // here.
    if (ZoneStateOf(ZoneCObject) != ZoneToolState::Edit) return;
    Select(ZoneCObject, BrushCObject);
    // The selection outlines the block it takes in green, and the one it leaves in none.
    if (const auto selection = ZoneCObject->GetAbility<SpaceSelectionAbility>()) {
        selection->SetSelectBlockCObject(BrushCObject);
    }
    ZoneCObject->SendEvt(CSOSpaceEvt::selectSpaceBlock, {BrushCObject});
    // The pair of flags differs by tool: {false, true} for a block, {true, true} for a DIY photo,
    // {false, false} for a tap on nothing, and for furniture true followed by whether it is a
    // container.
    ZoneCObject->SendEvt(CSOSpaceEvt::editSpaceOperationVisible, {false, true});
}

// Container

void PersonalZoneOperationContainer::OnStart() {
    // The mute check comes first and shows its own toast, so a muted user is told even when the
    // checks below would have dropped the tap.
    if (const auto toast = MyApp::ToastAbility(); toast && toast->CheckMuzzledWithToast()) return;
    if (!ZoneCObject || ZoneCObject->Destroyed()) return;
    // The page test stands before the time test, so a tap while the page is hidden never reaches
    // IsCanClickByTime.
    if (!ZonePageInFront() || !IsCanClickByTime()) return;
    if (ZoneStateOf(ZoneCObject) != ZoneToolState::Preview) return;
    const auto contents = BrushCObject->GetComp<FeedContentInfoComponent>();
    // A container without the content component is treated like one with a count of 0: both open
    // the publishing page, while a count of 1 or more opens the contents.
    if (contents && contents->GetContainerInfoCount() > 0) {
        ContainerHelper::OpenContainerNaPage(ZoneCObject, BrushCObject);
    } else {
        ContainerHelper::OpenContainerPublishNaPage(ZoneCObject, BrushCObject);
    }
    // Reached from either page, so the guide moves on whether the container was empty or not.
    ReportGuideStep(ZoneCObject, PersonalZoneNewUserProgress::kEdit);
}

// DIY photo container

void PersonalZoneOperationDiyContainer::OnStart() {
    // Selection comes before the state check, so the element is selected in the other states too;
    // the grid and the editing events are for Edit alone.
    Select(ZoneCObject, BrushCObject);
    if (ZoneStateOf(ZoneCObject) != ZoneToolState::Edit) return;
    ZoneCObject->SendEvt(CSOSpaceEvt::editSpaceOperationVisible, {true, true});
    if (const auto room = GetSpaceCObject()) {
        if (const auto grid = room->GetAbility<SpaceGridViewAbility>())
            grid->ShowGrid(BrushCObject);
    }
    ZoneCObject->SendEvt(CSOSpaceEvt::selectFurniture, {BrushCObject});
}

// Furniture

void PersonalZoneOperationFurniture::SelectFurnitureCSO(const Ref<CObject>& zone,
                                                        const Ref<CObject>& room,
                                                        const Ref<CObject>& obj) {
    // Zone and object are used without a check and must not be null, while the room may be null
    // and then no grid is shown. All three are passed in, so the method does not depend on the
    // element this tool was made for.
    zone->SendEvt(CSOSpaceEvt::editSpaceOperationVisible,
                  {true, obj->HasComp<SpaceCSOContainerComponent>()});
    if (room) {
        if (const auto grid = room->GetAbility<SpaceGridViewAbility>()) grid->ShowGrid(obj);
    }
    zone->SendEvt(CSOSpaceEvt::selectFurniture, {obj});
    Select(zone, obj);
}

void PersonalZoneOperationFurniture::OnStart() {
    switch (ZoneStateOf(ZoneCObject)) {
        case ZoneToolState::Preview: {
            // The order sets the priority: a packaged gift, then a note, then plain interaction.
            // The first method that returns true uses up the tap, so a note still in its package
            // is unwrapped before it can be read.
            if (TryOpenGift() || TryReadNote()) return;
            const auto conf = FastFurniture(BrushCObject).PropConf();
            if (conf && conf->CanInteraction()) {
                // Only a piece that allows interaction leaves the clear mode and becomes selected;
                // a tap on any other piece changes nothing.
                ZoneCObject->SendEvt(CSOSpaceEvt::ExitSpaceClearMode);
                Select(ZoneCObject, BrushCObject);
            }
            return;
        }
        case ZoneToolState::Edit:
            WeakVibration();
            SelectFurnitureCSO(ZoneCObject, GetSpaceCObject(), BrushCObject);
            return;
        default: return;
    }
}

bool PersonalZoneOperationFurniture::TryOpenGift() {
    const auto gift = FastFurniture(BrushCObject).PersonalZoneFurnitureGiftStatusData();
    if (!gift || gift->CurrentStatus() != GiftStatus::Package) return false;
    // For anyone but the zone's owner the gift is not handled here, and the tap goes on to the
    // note and interaction checks.
    if (!DataCenter::Instance()->IsMe(ZoneSpaceId(ZoneCObject))) return false;
    if (const auto gifts = ZoneCObject->GetAbility<PersonalZoneGiftAbility>()) {
        gifts->OpenGift(BrushCObject);
    }
    // Returned even when the gift ability is missing, so a tap on the owner's packaged gift is
    // never read as a note or an interaction.
    return true;
}

bool PersonalZoneOperationFurniture::TryReadNote() {
    const auto conf = FastFurniture(BrushCObject).PropConf();
    const auto content = FastFurniture(BrushCObject).ContentId();
    if (!conf || !conf->IsNote() || !content) return false;
    const auto dataCenter = DataCenter::Instance();
    const auto owner = FastFurniture(BrushCObject).OwnerUid();
    // Two users may open a note: the owner of the zone and the owner of the piece. With zone owner
    // A and note owner B, both A and B get the page, while C gets false and the tap falls through
    // to the interaction check.
    if (!dataCenter->IsMe(ZoneSpaceId(ZoneCObject)) &&
        !(owner && dataCenter->IsMe(owner->Value()))) {
        return false;
    }
    // The task is not awaited, so the tap counts as handled before the opening has finished.
    OpenNote(ZoneCObject, content->ContentId());
    return true;
}

// Zone and content id are taken by value because the coroutine suspends: references to the
// caller's objects could dangle by the time it resumes.
Task<> PersonalZoneOperationFurniture::OpenNote(Ref<CObject> zone, std::string contentId) {
    // While one opening is under way, a further one returns at once, so quick taps do not open the
    // page twice.
    if (OnOpening) co_return;
    OnOpening = true;
    const auto visit = FastPersonalZone(zone).PersonalZonePreviewUIAbility();
    if (const auto panel = visit ? visit->Panel() : nullptr) panel->SetPanelVisible(false);
    try {
        if (visit) {
            visit->TryToOpenNoteDetailPage(contentId);
            visit->ClickPostNoteCardTrack("2");
        }
        // Keeps the busy flag set for a while after the page was asked for. The wait also runs
        // when there is no visit ability and nothing was opened.
        co_await engine::Delay(0.4f);
    } catch (...) {
        // A failed opening is abandoned quietly; only the busy flag matters.
    }
    // Placed after the catch so that an exception thrown in the block above does not leave the
    // flag set and stop all later openings.
    OnOpening = false;
}

// None

PersonalZoneOperationNone::PersonalZoneOperationNone(Ref<CObject> zone, Ref<CObject> target)
    : PersonalZoneOperationBase(std::move(zone), std::move(target)) {
    // Reads the base's member, because the zone parameter has been moved from by now.
    if (const auto param =
            ZoneCObject ? ZoneCObject->GetAbility<SpaceCameraParamAbility>() : nullptr) {
        mainCamera_ = param->Camera();
    }
}

void PersonalZoneOperationNone::OnStart() {
    if (ZoneStateOf(ZoneCObject) != ZoneToolState::Edit) return;
    // A tap on nothing in Edit drops the selection and sends both flags as false; in other states
    // the selection is left alone.
    Select(ZoneCObject, nullptr);
    ZoneCObject->SendEvt(CSOSpaceEvt::editSpaceOperationVisible, {false, false});
}

// Switch light

void PersonalZoneOperationSwitchLight::OnStart() {
    // No state is tested here, so the element is selected in whatever state the tool is started.
    Select(ZoneCObject, BrushCObject);
}

// Wall ornament

void PersonalZoneOperationWallOrnament::OnStart() {
    // The same page, time and preview checks as for a container, but without the mute check, and
    // no guide step is reported.
    if (!ZonePageInFront() || !IsCanClickByTime()) return;
    if (ZoneStateOf(ZoneCObject) != ZoneToolState::Preview) return;
    WallOrnamentHelper::OpenNaPageOfKind(ZoneCObject, BrushCObject);
}

}  // namespace diorama
