/*
 * Posts the zone's space id to the visit endpoint when the viewer is not its owner; without a
 * space id nothing is sent.
 */
#include "features/zone/visit/behavior_record_ability.h"

#include "bridge/http_request.h"
#include "services/data/data_center.h"
#include "space/document/space_contexts.h"

namespace diorama {

void PersonalZoneBehaviorRecordAbility::RecordBehavior() const {
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    if (!spaceId || DataCenter::Instance()->IsMe(spaceId->SpaceId)) return;
    HttpRequest::HttpPostRequest(kVisitUploadPath, {{"space_id", spaceId->SpaceId}});
}

}  // namespace diorama
