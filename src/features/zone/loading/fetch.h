#pragma once

#include <optional>
#include <string>

#include "base/task.h"
#include "bridge/async_service.h"
#include "bridge/business_track_helper.h"
#include "entity/ability.h"
#include "entity/state.h"
#include "features/zone/records.h"

namespace diorama {

/// The path of a zone record, and of one seen by a moderator.
constexpr char kGetSpacePath[] = "api/proxy/userspace/zone/get_space";

constexpr char kGetSpaceByOpPath[] = "api/proxy/userspace/zone/get_space_by_op";

/// The answer of a zone fetch: a record that holds a room, or the reason there is none.
struct ZoneFetchResult {
    Ref<ZoneInfoModel> zoneData;  ///< Null on failure.
    bool success = false;
    RemoteError error;
};

/// Fetches zone records through the host.
class PersonalZoneLoadAbility final : public CSOAbilityComponent {
public:
    /// A record without a zone document or a room in it is a failure.
    static Task<ZoneFetchResult> LoadSpaceData(std::string spaceId, bool isReviewMode);
    static Task<ZoneFetchResult> LoadSpaceReviewData(std::string spaceId) {
        return LoadSpaceData(std::move(spaceId), true);
    }
};

/// Added by the zone's builder beside the fetch; sample rooms are loaded by the decoration editor.
class PersonalZoneSampleLoadAbility final : public CSOAbilityComponent {};
/// -1 and -109 are the host's own failures, which the user is told of with a toast.
bool IsHostFailure(int code);
/// Tells the user of a failed fetch with a toast.
void ToastError(const RemoteError& error);

}  // namespace diorama
