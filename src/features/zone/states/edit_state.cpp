/*
 * Prepares the room for decorating: it stores a backup, changes the camera and clears out avatars,
 * packaged gifts and notes. The panel follows the active state rather than the entry, and the way
 * out to the preview is a flag polled each frame.
 */
#include "features/zone/states/edit_state.h"

#include <string>

#include "entity/ui/cso_ui.h"
#include "features/zone/camera/camera.h"
#include "features/zone/components.h"
#include "features/zone/decoration/edit_components.h"
#include "features/zone/decoration/edit_state_panel.h"
#include "features/zone/gifts/gift_ability.h"
#include "features/zone/loading/zone_builder.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/notes/note_ability.h"
#include "features/zone/posing/indicate_panel.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/states/state_steps.h"
#include "services/data/data_center.h"
#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "space/document/space_contexts.h"
#include "space/interaction/space_avatar_ability.h"

namespace diorama {

void PersonalZoneEditState::OnEnter(const Args&) {
    const auto notes = PersonalZoneSpaceNoteAbility::OfZone(cso);
    // Local notes go before the export, so the backup is taken without them. The other removals
    // come after it, so the backup still sees the room before it is emptied.
    if (notes) notes->RemoveAllLocalNotes();
    FastPersonalZone(cso).PersonalZoneBackupData()->SetData(
        PersonalZoneBuilder::Export(cso, true, true));
    EnterCamera<PersonalZoneCameraStateEdit>(cso);
    if (const auto spaceId = cso->GetContext<SpaceIdContext>()) {
        // Only the room of the current space id is cleared of avatars; without that id or room the
        // step is skipped.
        if (const auto room = cso->GetChildByKey<SpaceIdDataComponent>(spaceId->SpaceId)) {
            if (const auto avatars = room->GetAbility<SpaceAvatarAbility>()) {
                avatars->AvatarRemoveAll();
            }
        }
    }
    if (const auto gifts = FastPersonalZone(cso).PersonalZoneGiftAbility()) {
        gifts->RemoveAllPackagedDIYGift();
    }
    if (notes) notes->RemoveAll();
    DataCenter::Instance()->GetVIPInfo();
}

void PersonalZoneEditState::OnActive(bool active) {
    const auto params = FastPersonalZone(cso).PersonalZoneEditParam();
    if (active) {
        MyApp::UI()->Open<PersonalZoneEditStatePanel>({cso, params->GetPanelParams()});
    }
    // Cleared after the panel's parameters have been read, and on deactivation too, so a gift id
    // serves one opening at most.
    params->TopGiftId.clear();
}

void PersonalZoneEditState::OnUpdate() {
    auto& flags = *FastPersonalZone(cso).PersonalZoneStateFlagData();
    // Reading the flag also clears it, so one request makes one change and does not throw the user
    // out of a later edit.
    if (std::exchange(flags.enterPreviewState, false)) EnterState<PersonalZonePreviewState>();
}

void PersonalZoneEditState::OnExit() {
    // Deactivation leaves the panel open; it is closed here, when the state ends.
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneEditStatePanel>();
    if (const auto indicate = FastPersonalZone(cso).PersonalZoneIndicateUIAbility()) {
        indicate->CloseIndicateUI();
    }
}

}  // namespace diorama
