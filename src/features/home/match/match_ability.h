#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "avatar/sound/audio_player.h"
#include "base/date_time.h"
#include "base/event.h"
#include "bridge/async_service.h"
#include "entity/ability.h"
#include "features/home/records.h"

namespace diorama {

class MatchStatePolling;
struct HomeMatchingResultMsg;
struct LocalUserInfoMsg;
struct asset_user_info;

/// The home object's side of the instant match: the entry check, the start, the wait with its
/// poller and the pushed success, the stop, the waiting music, and the time of day that the whole
/// home screen follows.
class HomeMatchAbility final : public CSOAbilityComponent {
public:
    /// Whether the entry check has once sent the user to the tags or the dress-up page: one value
    /// for the device.
    static constexpr char HasInterestViewShownKey[] = "HasInterestViewShownKey";
    /// Prefix of the device preference that holds the choice, followed by "_" and the own user id.
    static constexpr char GenderStorageKey[] = "GenderStorageKey";
    /// The choice of a user who has made none: anyone.
    static constexpr int kAnyGender = 3;
    static constexpr char MatchBgmPath[] =
        "Assets/ExportRemote/3_Common/Sound/1v1_loading/loading_bgm.mp3";
    static constexpr char MatchSuccessPath[] =
        "Assets/ExportRemote/3_Common/Sound/1v1_loading/loading_success.mp3";
    static constexpr char MatchFailPath[] =
        "Assets/ExportRemote/3_Common/Sound/1v1_loading/loading_fail.mp3";
    /// The chair, whose row lists the waiting music.
    static constexpr char kMatchBgmAssetId[] = "303252071463989249";
    /// The server's refusal of a start once the day's matches are used up.
    static constexpr int kDailyLimitCode = 411000;

    using StartResult = Action<bool, const RemoteError&>;

    ~HomeMatchAbility() override;

    /// 05:30 to 08:00 is sunrise, to 17:00 daytime, to 19:30 sunset; the rest is night. Each band
    /// includes its start.
    static HomeTimeZoneType CalcTimeZoneType(const DateTime& dateTime);

    static std::string GetGenderKey();
    /// The stored choice, or kAnyGender.
    static int GetGenderType();
    /// {"sex":N}, for analytics.
    static std::string GetGenderTypeForLog();

    /// Whether a match may start. A muted or frozen account is told why; otherwise the first
    /// attempt on a device of a user without tags, or in the default clothes, goes to the page
    /// that mends it, and every later one passes.
    bool CanEnterMatchState();

    /// Starts a match; `onStartResult` hears once how the start went. A match that already runs
    /// keeps its receiver and listeners.
    void StartMatch(StartResult onStartResult);
    /// Ends the match on this side and tells the server, with the last started id. Safe when
    /// nothing runs.
    void StopMatch();
    bool IsMatching() const { return isMatching_; }
    const std::string& MatchId() const;

    /// The waiting music, when the chair's row lists it; both span frames and forget no music.
    void StartPlayBgm();
    void StopPlayBgm();
    bool IsBgmExist() const;
    static void PlaySound(const std::string& path);

    /// Reads again what the entry check and the start need: the tags, the clothes and the sex.
    void UpdateInterestTagsAndClothInfo();

    /// The host's "enterMatch" and the start buttons: the entry check, then the match, unless
    /// one is already shown. The click counts either way. Whether the check held.
    bool EnterMatch(const Ref<CObject>& home);
    /// A start button of the lounge: a muted account is told so, and outside the default and
    /// fold states only the click counts.
    void OnStartButton(const Ref<CObject>& home);
    /// The pause's steps: the failed look's recommended users hide and a running match stops.
    void OnPausing(const Ref<CObject>& home);

    /// "opcp_instantMatchCPend" with this state, the session and the match id.
    void SendMatchEndPerformance(std::string_view stateId,
                                 const HomeMatchingResultMsg* result = nullptr) const;

    /// The analytics session of the current attempt.
    std::string MatchLogSessionId;

protected:
    void OnAdd() override;
    void OnStart() override;
    void OnRemove() override;

private:
    void OnMatchSucceeded(const HomeMatchingResultMsg& result);
    void OnMatchTimeout();
    void OnUpdateUserInfo(const Ref<asset_user_info>& record);
    void OnQueryLocalUserInfoCallback(const std::optional<LocalUserInfoMsg>& info);
    void SendMatchPageTimeLog(std::int64_t pageStartTime, std::string_view status,
                              const std::string& targetUserId, const std::string& matchId,
                              const HomeMatchingResultMsg* matchingResultMsg) const;
    static void OnOpenPageIm(const std::string& targetUserId);
    void AddMessageListener();
    void RemoveMessageListener();
    static Routine StopBgmWhenStarted(Ref<IAudioSource> source);

    Ref<MatchStatePolling> matchStatePolling_;
    bool hasInterestTags_ = false;
    bool isDefaultCloth_ = false;
    bool isBoy_ = false;
    std::int64_t pageStartTime_ = 0;
    Ref<IAudioSource> bgAudioSource_;
    bool isPlayingBgm_ = false;
    bool isMatching_ = false;
    Connection userUpdates_;
    std::vector<Connection> matchListeners_;
};

}  // namespace diorama
