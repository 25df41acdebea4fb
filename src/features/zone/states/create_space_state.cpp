/*
 * Creates the rooms while the camera leaves them out, then hands the zone to
 * PersonalZoneCheckStateAbility for its next state. OnEnter starts the creation and takes two
 * collections, which OnUpdate polls each frame: first the elements, without a time limit, then the
 * avatars, with one. CreationFinished shows the rooms, closes the load tracking, switches the
 * state and only then tells the host. OnExit shows the rooms as well, so leaving early does not
 * strand the camera on the loading mask.
 */
#include "features/zone/states/create_space_state.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/gifts/gift_ability.h"
#include "features/zone/loading/checkpoints.h"
#include "features/zone/loading/element_abilities.h"
#include "features/zone/loading/loading_panel.h"
#include "features/zone/loading/room_builder.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/notes/note_ability.h"
#include "features/zone/states/check_state_ability.h"
#include "features/zone/states/state_steps.h"
#include "features/zone/zone_module.h"
#include "services/root/my_app.h"
#include "space/camera/ormely_space_camera.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/space_contexts.h"
#include "space/tips/ui_tips.h"

namespace diorama {

void PersonalZoneCreateSpaceState::OnEnter(const Args& args) {
    SpaceList = args.GetOr<std::vector<Ref<ZoneSpaceModel>>>(0);
    FastPersonalZone(cso).PersonalZoneCreateSpaceElementAbility()->CreateSpaceElement(SpaceList);
    FastPersonalZone(cso).PersonalZoneCreateCommonElementAbility()->CreateCommonElement();
    ShowRooms(false);
    // An empty list leaves any existing space id as it was. Otherwise the first room names the
    // space, and its model must carry an id, since it is dereferenced untested.
    if (!SpaceList.empty()) {
        auto spaceId = cso->GetContext<SpaceIdContext>();
        if (!spaceId) spaceId = cso->AddContext<SpaceIdContext>();
        spaceId->SpaceId = *SpaceList.front()->SpaceId;
    }
    // A preloading zone gets its rooms and environment here, but neither gifts nor notes.
    if (!IsPreloading(cso)) {
        if (const auto gifts = FastPersonalZone(cso).PersonalZoneGiftAbility())
            gifts->LoadGifts(false);
        if (const auto notes = PersonalZoneSpaceNoteAbility::OfZone(cso)) notes->LoadNotes(true);
    }
    allObjs_ = cso->GetCollection<SpaceCreateCompleteFlagComponent>();
    avatars_ = cso->GetCollection<SpaceCSOAvatarComponent, CreateCompleteComponent>();
    // Entering the state again gives the avatars their full time again.
    avatarWait_ = 0;
}

void PersonalZoneCreateSpaceState::OnUpdate() {
    // Each frame, as the camera may start meanwhile and take its own mask.
    ShowRooms(false);
    if (!allObjs_ || !AllCreated<SpaceCreateCompleteFlagComponent>(*allObjs_)) return;
    if (AvatarsReady()) CreationFinished();
}

// Called only once all elements are complete, so slow furniture does not use up the avatars' time.
// The wait adds up frame durations: 50 frames of 0.02 seconds count as one second. Having no
// collection counts as ready.
bool PersonalZoneCreateSpaceState::AvatarsReady() {
    if (!avatars_ || AllCreated<CreateCompleteComponent>(*avatars_)) return true;
    avatarWait_ += engine::Time::Delta();
    return avatarWait_ >= kRoomAvatarWait;
}

void PersonalZoneCreateSpaceState::CreationFinished() {
    // OnUpdate stops at a null `allObjs_`, so dropping the collections keeps the completion from
    // running twice.
    allObjs_ = avatars_ = nullptr;
    ShowRooms(true);
    if (const auto track = cso->GetContext<ZoneTrackContext>();
        track && track->ZoneLoadTrackContext) {
        track->ZoneLoadTrackContext->CP3("success", "success", "");
        track->ZoneLoadTrackContext->CPEnd("success", "success", "");
    }
    // The local reference keeps the parameters alive across SwitchState for the raw pointer passed
    // on below. They may be null.
    const auto params = ParamsOf(cso);
    FastPersonalZone(cso).PersonalZoneCheckStateAbility()->SwitchState(params);
    SendUIMessage("personalSpaceLoadingCompleted");
    ReportFirstSceneLoaded(params.get());
}

void PersonalZoneCreateSpaceState::ShowRooms(bool shown) const {
    // The pieces and people load and start while the camera leaves them out: a hidden node would
    // hold its avatar's start back. The camera keeps the background and the loading card.
    if (const auto camera = FastPersonalZone(cso).PersonalZoneCreateCameraAbility()) {
        // Without an engine camera the mask is skipped; the call in the next frame tries again.
        if (const auto& engineCamera = camera->Camera()) {
            const auto mask = shown ? OrmelySpaceCamera::SpaceCullingMask()
                                    : engine::LayerMask::Of({"Ignore Raycast", "UI"});
            // Through the space camera where there is one, which keeps the mask when it starts.
            if (const auto space = engineCamera->GetNode()->GetComponent<OrmelySpaceCamera>()) {
                space->SetCullingMask(mask);
            } else {
                engineCamera->cullingMask = mask;
            }
        }
    }
    // The faces over the gift boxes wait for their boxes.
    if (const auto tips = cso->GetContext<UITips2dContext>(); tips && tips->Made()) {
        if (const auto& root = tips->Made()->Root()) root->SetActive(shown);
    }
}

void PersonalZoneCreateSpaceState::OnExit() {
    // UI() is tested because the state can be left when the UI is no longer there.
    ShowRooms(true);
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneLoadingPanel>();
}

}  // namespace diorama
