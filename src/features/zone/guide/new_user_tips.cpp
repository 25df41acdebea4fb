/*
 * Makes a tap on a guide bubble act as a tap on what it points at. Each bubble looks up its target
 * at the moment of the tap and hands it, with its kind, to the zone's gesture ability.
 */
#include "features/zone/guide/new_user_tips.h"

#include "catalog/pavra_schema.pb.h"
#include "entity/entity.h"
#include "features/zone/guide/new_user_ability.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/touch/gesture_ability.h"
#include "services/data/data_center.h"
#include "space/document/kind_markers.h"

namespace diorama {

REGISTER_TYPE(PersonalZoneNewUserTip);
REGISTER_TYPE(PersonalZoneContainerNewUserTip);

namespace {

void TriggerClick(const Ref<CObject>& zone, CSOType kind, const Ref<CObject>& target) {
    // The avatar or wall may have left the room while its bubble was open; the tap then does
    // nothing.
    if (!target) return;
    if (const auto gestures = FastPersonalZone(zone).PeronalZoneGestureAbility()) {
        gestures->TriggerOperationClick(kind, target);
    }
}

}  // namespace

void PersonalZoneNewUserTip::OnClickContent() {
    const auto zone = zoneCso.Lock();
    if (!zone || zone->Destroying()) return;
    TriggerClick(zone, CSOType::Avatar, PersonalZoneNewUserAbility::OwnAvatar(zone));
}

void PersonalZoneContainerNewUserTip::OnClickContent() {
    const auto zone = zoneCso.Lock();
    if (!zone || zone->Destroying()) return;
    TriggerClick(zone, CSOType::Container, PersonalZoneNewUserAbility::FirstPhotoWall(zone));
}

}  // namespace diorama
