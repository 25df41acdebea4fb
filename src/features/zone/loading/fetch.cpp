/*
 * Fetches a zone record through the host and turns a bad reply into a failed result with its
 * reason. An invalid reply passes on its own error; one that does not parse or holds no room gets
 * the error made here.
 */
#include "features/zone/loading/fetch.h"

#include <optional>
#include <string>

#include "base/log.h"
#include "base/task.h"
#include "bridge/async_service.h"
#include "bridge/http_request.h"
#include "features/zone/records.h"
#include "kit/time_utility.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"

namespace diorama {

namespace {

/// The failure of a reply that holds no room to show.
RemoteError EmptyRecordError() {
    return {ErrorCode::PaseError, "the zone record holds no room", "", nullptr};
}

}  // namespace

Task<ZoneFetchResult> PersonalZoneLoadAbility::LoadSpaceData(std::string spaceId,
                                                             bool isReviewMode) {
    // The version sent is the current time in milliseconds, so it changes from one fetch to the
    // next.
    const auto reply = co_await HttpRequest::HttpGetRequest(
        isReviewMode ? kGetSpaceByOpPath : kGetSpacePath,
        {{"space_id", spaceId}, {"version", DateUtility::GetCurrentUnixTimestampMillis()}});
    if (!reply->IsValid()) co_return ZoneFetchResult{nullptr, false, reply->Error()};
    Ref<ZoneInfoModel> record;
    try {
        record = reply->ResultAs<Ref<ZoneInfoModel>>();
    } catch (const JsonError& error) {
        Log::Warning("The zone record of {} does not read: {}", spaceId, error.what());
        co_return ZoneFetchResult{nullptr, false, EmptyRecordError()};
    }
    // Checked from the outside in, because any of the three levels can be null even when the reply
    // parsed.
    if (!record || !record->space_info || !record->space_info->sf_space) {
        Log::Warning("The zone record of {} holds no room", spaceId);
        co_return ZoneFetchResult{nullptr, false, EmptyRecordError()};
    }
    // A personal zone's room is its owner's.
    auto& room = record->space_info->sf_space;
    // A room without an id takes the requested one, because CreateSpaceElement reads the id
    // unchecked to build the room's key.
    if (!room->SpaceId || room->SpaceId->empty()) room->SpaceId = spaceId;
    co_return ZoneFetchResult{record, true, {}};
}
bool IsHostFailure(int code) {
    return code == -1 || code == -109;
}

void ToastError(const RemoteError& error) {
    // Without a toast ability the message is dropped.
    if (const auto toast = MyApp::ToastAbility()) toast->ShowNAToast(error.msg);
}

}  // namespace diorama
