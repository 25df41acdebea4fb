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

/// Loads the zone again in place: after a retry, a cleared ban, or new parameters.
class PersonalZoneRefreshAbility final : public CSOAbilityComponent {
public:
    void OnRefresh(const Ref<CObject>& zone, const Ref<PersonalZoneModuleParams>& params);
    void RefreshZoneData(const Ref<CObject>& zone, Ref<PersonalZoneModuleParams> params);

private:
    Task<> Refresh(Ref<PersonalZoneModuleParams> params);
    void Apply(const Ref<ZoneInfoModel>& zoneData);
};

/// Fills the zone's environment and cover from a fetched record.
void StoreZoneRecord(const Ref<CObject>& zone, const ZoneInfoModel& zoneData);

}  // namespace diorama
