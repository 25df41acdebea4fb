/*
 * Answers whose zone is being shown and copies the loaded environment into the zone's component.
 */
#include "features/zone/components.h"

#include "entity/cobject.h"
#include "services/data/data_center.h"

namespace diorama {

std::string ZoneOwnerId(const Ref<CObject>& zone) {
    // The zone must already carry this component; only its parameters may be null or lack a user
    // id.
    const auto& params = zone->GetComp<PersonalZoneModuleDataComponent>()->Params();
    return params && !params->UserId().empty() ? params->UserId()
                                               : DataCenter::Instance()->MyUserId;
}

bool IsOwnZone(const Ref<CObject>& zone) {
    return DataCenter::Instance()->IsMe(ZoneOwnerId(zone));
}

void PersonalZoneCommonDataComponent::CopyFrom(const Ref<SpaceCommonModel>& common) {
    // A null model leaves the values from an earlier copy in place.
    if (!common) return;
    ClimateModel = common->ClimateModel;
    LightModel = common->LightModel;
    BackgroundModel = common->BackgroundModel;
    BgmModel = common->BgmModel;
}

}  // namespace diorama
