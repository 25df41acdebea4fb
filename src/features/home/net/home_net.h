#pragma once

#include <optional>
#include <string>

#include "base/record.h"
#include "base/routine.h"
#include "bridge/async_service.h"
#include "bridge/json_payload.h"
#include "bridge/service_bus.h"
#include "kit/singleton.h"

namespace diorama {

/// The server's reply to a match start.
struct HomeStartMatchResultMsg {
    std::string MatchId;
    /// The waiting time granted, in seconds.
    int MaxMatchingTime = 0;

    FIELDS((MatchId, "match_id"), (MaxMatchingTime, "loading_time"))
};

/// A poll's reply, and the partner of a pushed success. `TargetUserId` stays empty until the
/// server has found someone.
struct HomeMatchingResultMsg {
    std::string TargetUserId;
    std::string ImpId;
    std::string ImpDetails;

    FIELDS((TargetUserId, "target_userid"), (ImpId, "imp_id"), (ImpDetails, "imp_details"))
};

/// The data of the pushed success: the two users, one of whom is this one.
struct HomeMatchingResultPushMsg {
    std::string UserIdA;
    std::string UserIdB;
    std::string ImpId;
    std::string ImpDetails;

    FIELDS((UserIdA, "userid_a"), (UserIdB, "userid_b"), (ImpId, "imp_id"),
           (ImpDetails, "imp_details"))
};

/// The instant match's client: the three server calls through the host, and the receiver of the
/// pushed success, which it broadcasts as MsgType::HomeMatchSucceeded.
class HomeNet final : public Object {
public:
    static constexpr std::string_view StartMatchSpaceUrl = "api/proxy/group/match/start";
    static constexpr std::string_view PollMatchSpaceUrl = "api/proxy/group/match/poll";
    static constexpr std::string_view QuitMatchStateUrl = "api/proxy/group/match/quit";
    static constexpr std::string_view kPushObjectName = "QX:ServerToUnityStatusIMMessage";
    static constexpr std::string_view kPushMsgName = "HomeMatchSuccess";

    /// The reply, when the call succeeded with one that reads; else nothing and the call's error.
    using StartResult = Action<const std::optional<HomeStartMatchResultMsg>&, const RemoteError&>;
    using PollResult = Action<const std::optional<HomeMatchingResultMsg>&>;
    using QuitResult = Action<bool>;

    void StartMatch(JsonPayload parameters, StartResult onResult) const;
    void MatchStatePolling(const std::string& matchId, PollResult onResult) const;
    /// An empty id goes out as none.
    void QuitMatch(const std::string& matchId, QuitResult onResult = {}) const;

    /// Puts the receiver into the IM relay's match slot, or clears the slot.
    void AddMatchMsgReceive();
    void RemoveMatchMsgReceive() const;

    /// The partner of a pushed success, or nothing for any other message. Pure, for the receiver.
    static std::optional<HomeMatchingResultMsg> ReadMatchPush(const Json& envelope,
                                                              std::string_view ownUserId);

    Routine OnMatchMsgReceive(std::string action, Json param, Ref<ServiceResult> result);
};

/// Holds the process's network clients; the instant match's is the only one.
class NetManager final : public Singleton<NetManager> {
public:
    const Ref<HomeNet>& GetHomeNet() const { return homeNet_; }

private:
    Ref<HomeNet> homeNet_ = New<HomeNet>();
};

}  // namespace diorama
