/*
 * Reports the stages of one zone load to analytics under a shared session id. StartLoadTrack ends
 * any open track, builds a new context and sends CP1, which opens it; the later checkpoints are
 * sent only while it is open, and CPEnd closes it.
 */
#include "features/zone/loading/checkpoints.h"

#include <optional>
#include <string>

#include "bridge/business_track_helper.h"
#include "kit/time_utility.h"
#include "services/assets/asset_handle_pool.h"

namespace diorama {

BusinessTrackHelper::Builder ZoneLoadContext::Track() const {
    BusinessTrackHelper::Builder builder;
    builder.SetParam("op_name", "spaceLoad")
        .SetParam("op_session_id", sessionId)
        .SetParam("friend_id", spaceId);
    return builder;
}

void ZoneLoadContext::CP1() {
    isStartLoadTrack = true;
    BusinessTrackHelper::CustomPerformanceEvent(
        Track().SetParam("remark", Json{{"ahp_enable", AssetHandlePool::Get().Enable ? "1" : "0"}}),
        "opcp_spaceLoadCP1");
}

void ZoneLoadContext::CP2(std::string_view cpState) {
    if (!isStartLoadTrack) return;
    BusinessTrackHelper::CustomPerformanceEvent(Track().SetParam("cp_state", cpState),
                                                "opcp_spaceLoadCP2");
}

void ZoneLoadContext::CP3(std::string_view cpState, std::string_view message,
                          std::string_view assetId) {
    Checkpoint("opcp_spaceLoadCP3", cpState, message, assetId);
}

void ZoneLoadContext::CPEnd(std::string_view cpState, std::string_view message,
                            std::string_view assetId) {
    // Closing the track here makes a second end a no-op, so a load that has already ended is not
    // reported as cancelled too.
    if (Checkpoint("opcp_spaceLoadCPend", cpState, message, assetId)) isStartLoadTrack = false;
}

bool ZoneLoadContext::Checkpoint(std::string_view event, std::string_view cpState,
                                 std::string_view message, std::string_view assetId) const {
    if (!isStartLoadTrack) return false;
    BusinessTrackHelper::CustomPerformanceEvent(Track()
                                                    .SetParam("cp_state", cpState)
                                                    .SetParam("asset_id", assetId)
                                                    .SetParam("remark", message),
                                                event);
    return true;
}

void ZoneTrackContext::StartLoadTrack(std::string spaceId) {
    // Has to run before the context is replaced, since the old session id is lost with it.
    CancelLoadTrack();
    // At 1700000000000 ms the space "42" gets the session "1700000000000_42". The false leaves the
    // track closed until CP1 opens it.
    ZoneLoadTrackContext =
        ZoneLoadContext{fmt::format("{}_{}", DateUtility::GetCurrentUnixTimestampMillis(), spaceId),
                        false, spaceId};
    ZoneLoadTrackContext->CP1();
}

void ZoneTrackContext::CancelLoadTrack() {
    // The closed context stays in place, and later checkpoints on it send nothing.
    if (ZoneLoadTrackContext) ZoneLoadTrackContext->CPEnd("cancel", "cancel", "");
}

}  // namespace diorama
