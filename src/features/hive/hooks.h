#pragma once

#include <functional>
#include <string>

#include "base/json.h"
#include "base/routine.h"
#include "bridge/service_bus.h"

#include "features/hive/forward.h"

namespace diorama {

class CObject;

/// What the hive module asks of the hive zone, which is built apart from it; filled from app/
/// at start-up. Until the zone registers, a group that loads leaves the module running with no
/// zone, and the messages of the host get no value.
struct HiveHooks {
    /// Makes, activates and returns the zone object "HiveZoneBuilder" for the parameters, the room
    /// last in focus and the group.
    std::function<Ref<CObject>(const Ref<HiveModuleParams>&, const std::string& focusSpaceId,
                               const Ref<HiveGroupModel>&)>
        CreateZone;
    /// The zone's "StaticService/track" "pageTime" report, as the module pauses.
    std::function<void(const Ref<CObject>& zone)> TrackPageTime;

    /// The zone's answer to a message of the host.
    std::function<Routine(const Ref<CObject>& zone, std::string msgType, Json msgParams,
                          Ref<ServiceResult> result)>
        OnMessage;

    static HiveHooks& Get();
};

}  // namespace diorama
