#pragma once

#include <string_view>

#include "base/task.h"
#include "entity/ability.h"
#include "features/zone/records.h"

namespace diorama {

/// Brings the live zone to a whole zone document: discard, undo, redo, reset and sample rooms all
/// go through `Update`. Lives on the zone.
class PersonalZoneElementAbility final : public CSOAbilityComponent {
public:
    /// Applies the environment and every room's elements, after the version check: a document that
    /// this build cannot show is not applied, and its notice is shown. A null document, or one
    /// without a room, changes nothing. The room is handed a copy, so `zoneData` stays as it is.
    Task<> Update(Ref<ZoneDataModel> zoneData, bool isLoadGiftsAndNotes);

    /// Whether any element of the zone, environment included, shows that asset.
    bool CheckCommonElementAssetIdInZone(std::string_view assetId) const;
};

}  // namespace diorama
