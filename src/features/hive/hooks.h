#pragma once

#include <functional>
#include <string>

#include "base/json.h"
#include "base/routine.h"
#include "bridge/service_bus.h"

#include "features/hive/forward.h"

namespace diorama {

class CObject;

/// What the hive asks of the parts that are built apart from its module and zone; filled from
/// app/ at start-up. Until a part registers, the hive goes on without it.
struct HiveHooks {
    /// The zone's "StaticService/track" "pageTime" report, as the module pauses.
    std::function<void(const Ref<CObject>& zone)> TrackPageTime;

    /// The zone's answer to a message of the host.
    std::function<Routine(const Ref<CObject>& zone, std::string msgType, Json msgParams,
                          Ref<ServiceResult> result)>
        OnMessage;

    /// Adds the abilities of the parts built apart from the zone (camera, touch, preview panel,
    /// tips, live updates, the activity book, tracking) to a zone that is being built.
    std::function<void(const Ref<CObject>& zone)> AddZoneAbilities;
    /// The Preview state's framing, preview panel and book, as it is entered; `spaceId` is the
    /// room to frame, or empty for the whole hive.
    std::function<void(const Ref<CObject>& zone, const std::string& spaceId)> OnPreview;
    /// The Preview state is left: the preview panel closes.
    std::function<void(const Ref<CObject>& zone)> OnLeavePreview;
    /// "exposePage", once every room is complete.
    std::function<void(const Ref<CObject>& zone)> ExposePage;

    static HiveHooks& Get();
};

}  // namespace diorama
