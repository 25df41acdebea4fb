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

/// The zone's first state: fetches the record, checks that this build can show it, and moves on
/// to creating the room, or to the special state that tells why there is none.
class PersonalZoneLoadZoneDataState final : public CSOState {
    void OnEnter(const Args& args) override;
    void CancelTrack() const;

    Task<> Load(std::string uid, bool isReviewMode);
    void OnLoaded(Ref<ZoneInfoModel> zoneData);
    void OnFailed(const RemoteError& error, const std::string& uid);

    std::optional<Connection> activation_;
    std::optional<Connection> destruction_;
};

/// Fills the zone's environment and cover from a fetched record.
void StoreZoneRecord(const Ref<CObject>& zone, const ZoneInfoModel& zoneData);

}  // namespace diorama
