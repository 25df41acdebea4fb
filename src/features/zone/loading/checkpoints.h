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

/// The checkpoints of one load of a zone, which the host's analytics chain by session.
struct ZoneLoadContext {
    std::string sessionId;
    bool isStartLoadTrack = false;
    std::string spaceId;

    void CP1();
    void CP2(std::string_view cpState);
    void CP3(std::string_view cpState, std::string_view message, std::string_view assetId);
    void CPEnd(std::string_view cpState, std::string_view message, std::string_view assetId);

private:
    BusinessTrackHelper::Builder Track() const;
    /// Whether it was sent: only while the track is open.
    bool Checkpoint(std::string_view event, std::string_view cpState, std::string_view message,
                    std::string_view assetId) const;
};

/// On a zone: the load track that is open, if any.
class ZoneTrackContext final : public CSOContextComponent<> {
public:
    /// Cancels an open track first.
    void StartLoadTrack(std::string spaceId);
    void CancelLoadTrack();

    std::optional<ZoneLoadContext> ZoneLoadTrackContext;
};

}  // namespace diorama
