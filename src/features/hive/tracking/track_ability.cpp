/*
 * Sends the page's analytics events, each built afresh from the zone's group record by one helper.
 * The exposure stamps the engine time from which the page time is later measured, so it has to
 * come first.
 */
#include "features/hive/tracking/track_ability.h"

#include <optional>

#include "bridge/business_track_helper.h"
#include "engine/platform/clock.h"
#include "entity/entity.h"
#include "features/hive/components.h"

namespace diorama {
namespace {

std::optional<BusinessTrackHelper::Builder> PageEvent(const CObject& zone) {
    const auto group = zone.GetComp<HiveGroupDataComponent>();
    if (!group || !group->Value()) return std::nullopt;
    BusinessTrackHelper::Builder builder;
    builder.SetPage(HiveTrackAbility::TrackPage)
        .SetLounge_id(group->Value()->GroupId)
        .SetParam("author_id", group->Value()->OwnerUserId)
        .SetParam("is_guest", group->IsMeInGroup() ? 0 : 1);
    return builder;
}

}  // namespace

void HiveTrackAbility::ExposePage() {
    const auto event = PageEvent(*cso);
    if (!event) return;
    BusinessTrackHelper::ExposePage(*event);
    // Stamped only when an exposure was really sent; a call without a group record leaves the
    // earlier time standing.
    trackTime = engine::Time::Now();
}

void HiveTrackAbility::PageTimeTrack() {
    // Zero means no exposure yet, so there is no start to measure from.
    if (!(trackTime > 0)) return;
    auto event = PageEvent(*cso);
    if (!event) return;
    // Engine time is in seconds and the event wants milliseconds: exposed at 12.0 and paused at
    // 14.5 gives 2500.
    event->SetParam("duration_time", (engine::Time::Now() - trackTime) * 1000);
    BusinessTrackHelper::PageTime(*event);
}

void HiveTrackAbility::ClickBookMarkBtnTrack() {
    if (const auto event = PageEvent(*cso)) BusinessTrackHelper::ClickWidget(*event);
}

}  // namespace diorama
