/*
 * Turns a click on the zone card into a request to show the zone full screen. The view binds the
 * button to the panel, and the panel sends two UI messages, raises a flag on the zone and reports
 * the click.
 */
#include "features/zone/states/home_state_panel.h"

#include <string>

#include "bridge/business_track_helper.h"
#include "features/zone/components.h"
#include "features/zone/loading/loading_panel.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/states/state_steps.h"
#include "kit/local_storage.h"
#include "services/data/data_center.h"
#include "widgets/bindings/zone_bindings.h"

namespace diorama {

REGISTER_TYPE(PersonalZoneHomeStatePanelView);

void PersonalZoneHomeStatePanelView::OnStart() {
    viewRef->ChangeCameraBtn->ForbidTime = 1;
    viewRef->ChangeCameraBtn->onClick += {MyPanel(), &PersonalZoneHomeStatePanel::OnChangeCamera};
}

void PersonalZoneHomeStatePanel::OnOpen(const Args& args) {
    zoneCso_ = args.Get<Ref<CObject>>(0);
}

void PersonalZoneHomeStatePanel::OnChangeCamera() {
    // The panel holds the zone weakly, so a click may come after the zone is gone; it is then
    // dropped before any message is sent.
    const Ref<CObject> zone = zoneCso_.Lock();
    if (!zone || zone->Destroyed() || IsClosed()) return;
    SendUIMessage("personalSpaceLoadingCompleted");
    SendUIMessage("ChangePersonalSpaceCameraFov", Json{{"cameraFovType", 1}});
    // The panel does not switch the state itself: the home state's update reads this flag, clears
    // it and enters the preview.
    FastPersonalZone(zone).PersonalZoneStateFlagData()->enterPreviewState = true;
    const std::string progressKey =
        std::string(kNewUserProgressKey) + DataCenter::Instance()->MyUserId;
    BusinessTrackHelper::ClickWidget(
        BusinessTrackHelper::Builder()
            .SetPage("PageProfileHost")
            .SetCard("space_card")
            .SetStateId(LocalStorage::GetInt(progressKey, 0) == 0 ? "has_bubble" : "normal"));
}

// The special-state panel

}  // namespace diorama
