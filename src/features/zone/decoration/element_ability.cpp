/*
 * Applies a whole document to the live zone in a fixed order: version check, environment, elements
 * and notes room by room, then gifts. The version check is the one point where Update waits; what
 * follows runs on a deep copy of the document. The asset lookup stands apart and reads the live
 * objects, not a document.
 */
#include "features/zone/decoration/element_ability.h"

#include "entity/entity.h"
#include "features/zone/gifts/gift_ability.h"
#include "features/zone/loading/element_abilities.h"
#include "features/zone/loading/version_check_ability.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/notes/note_ability.h"
#include "kit/clone_utility.h"
#include "space/document/element_components.h"
#include "space/elements/cso_faster.h"
#include "space/elements/space_elements_ability.h"

namespace diorama {

Task<> PersonalZoneElementAbility::Update(Ref<ZoneDataModel> zoneData, bool isLoadGiftsAndNotes) {
    const auto check = FastPersonalZone(cso).PersonalZoneVersionCheckAbility();
    const auto notice =
        co_await AttachTaskToComp(PersonalZoneVersionCheckAbility::VersionCheckAsync(zoneData));
    // A cancelled wait reads as SUCCESS: the zone has gone, so nothing is applied.
    if (IsCanceled() || cso->Destroyed()) co_return;
    // Any other notice ends the update before the room is touched, so the old room stays whole.
    // Without a version check ability on the zone the notice is dropped.
    if (notice != VersionCompatibilityNotice::SUCCESS) {
        if (check) check->SetVersionNotice(notice);
        co_return;
    }
    if (!zoneData || !zoneData->sf_space) co_return;

    // The rooms keep the lists they are given; a copy keeps the caller's document its own.
    const auto document = CloneUtility::DeepCopyWithJsonConvert(zoneData);
    if (const auto environment = cso->GetAbility<PersonalZoneEnviromentRefreshAbility>()) {
        environment->OnRefreshEnviroment(cso, document->space_common);
    }
    const auto rooms = cso->GetCollection<SpaceIdDataComponent>()->ObjectList();
    for (const auto& room : rooms) {
        if (room->Destroyed()) continue;
        if (const auto elements = room->GetAbility<SpaceElementsAbility>()) {
            elements->Update(document->sf_space);
        }
        // Notes belong to each room and load inside the loop; gifts belong to the zone and load
        // once, after every room has its elements.
        if (isLoadGiftsAndNotes) {
            if (const auto notes = room->GetAbility<PersonalZoneSpaceNoteAbility>()) {
                notes->LoadNotes(true);
            }
        }
    }
    if (!isLoadGiftsAndNotes) co_return;
    if (const auto gifts = cso->GetAbility<PersonalZoneGiftAbility>()) gifts->LoadGifts(true);
}

bool PersonalZoneElementAbility::CheckCommonElementAssetIdInZone(std::string_view assetId) const {
    for (const auto& element : cso->GetCollection<AssetIdComponent>()->ObjectList()) {
        // The collection can still list destroyed elements, and an asset whose last element is
        // destroyed must not count as shown.
        if (!element->Destroyed() && Fast(element).AssetId()->AssetId() == assetId) {
            return true;
        }
    }
    return false;
}

}  // namespace diorama
