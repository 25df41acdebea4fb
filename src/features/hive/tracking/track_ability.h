#pragma once

#include <string_view>

#include "entity/ability.h"

namespace diorama {

/// The apartment page's analytics: its exposure, how long it stayed shown, and the bookmark.
/// Every event names the group ("lounge_id"), its owner ("author_id") and whether the user is a
/// guest; without a group record nothing is sent.
class HiveTrackAbility final : public CSOAbilityComponent {
public:
    static constexpr std::string_view TrackPage = "PageApartment";

    /// Each time the rooms are shown; the time on the page counts from the last exposure.
    void ExposePage();
    /// As the module pauses: the milliseconds since the last exposure, if there was one. Two
    /// pauses after one exposure report growing times.
    void PageTimeTrack();
    void ClickBookMarkBtnTrack();

    /// The engine time of the last exposure, seconds; 0 before the first.
    float trackTime = 0;
};

}  // namespace diorama
