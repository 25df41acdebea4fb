/*
 * Drives one match from button to result. EnterMatch runs the entry check and puts the home object
 * into the match state; StartMatch asks the server and, once the reply names a match, starts the
 * poller; the success or timeout message then leads through StopMatch into the default or failed
 * state. isMatching_ ties these steps together: StartMatch sets it, StopMatch clears it, and a
 * reply or a pause looks at it before acting. The tags, clothes and sex that the check and the
 * request read are cached by UpdateInterestTagsAndClothInfo, which runs again when the own user
 * record changes.
 */
#include "features/home/match/match_ability.h"

#include <fmt/format.h>

#include "avatar/sound/audio_source.h"
#include "avatar/sound/sound_facade.h"
#include "bridge/business_track_helper.h"
#include "bridge/engine_to_native.h"
#include "bridge/native_manager.h"
#include "bridge/native_service_util.h"
#include "catalog/pavra_schema.pb.h"
#include "entity/entity.h"
#include "features/home/components.h"
#include "features/home/match/match_state_polling.h"
#include "features/home/messages/native_ui_msg_ability.h"
#include "features/home/net/home_net.h"
#include "features/home/states/default_state.h"
#include "features/home/states/fold_state.h"
#include "features/home/states/match_state.h"
#include "kit/local_storage.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "kit/timer_utility.h"
#include "services/assets/service_asset_mgr.h"
#include "services/data/data_center.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "services/users/avatar_info.h"
#include "services/users/user_info.h"

namespace diorama {
namespace {

constexpr char kLoadingPage[] = "PageInstantMatchLoading";
constexpr char kMatchOpName[] = "instantMatch";
constexpr char kMatchEndEvent[] = "opcp_instantMatchCPend";

}  // namespace

REGISTER_TYPE(HomeMatchAbility);

HomeMatchAbility::~HomeMatchAbility() = default;

// Works in minutes since midnight: 07:59 is 479 and still sunrise, 08:00 is 480 and daytime, 19:30
// is 1170 and night. Night is what remains, so it needs no test that wraps past midnight.
HomeTimeZoneType HomeMatchAbility::CalcTimeZoneType(const DateTime& dateTime) {
    const int minutes = dateTime.hour * 60 + dateTime.minute;
    if (minutes >= 5 * 60 + 30 && minutes < 8 * 60) return HomeTimeZoneType::Sunrise;
    if (minutes >= 8 * 60 && minutes < 17 * 60) return HomeTimeZoneType::Daytime;
    if (minutes >= 17 * 60 && minutes < 19 * 60 + 30) return HomeTimeZoneType::Sunset;
    return HomeTimeZoneType::Night;
}

std::string HomeMatchAbility::GetGenderKey() {
    return fmt::format("{}_{}", GenderStorageKey, DataCenter::Instance()->GetMyUid());
}

int HomeMatchAbility::GetGenderType() {
    return SharePreference::GetInt(GetGenderKey(), kAnyGender);
}

// Doubled braces are literal ones to fmt, so a stored choice of 3 gives {"sex":3}.
std::string HomeMatchAbility::GetGenderTypeForLog() {
    return fmt::format(R"({{"sex":{}}})", GetGenderType());
}

void HomeMatchAbility::OnAdd() {
    userUpdates_ = Messenger::Connect<Ref<asset_user_info>>(
        MsgType::DC_UpdateFriend, {this, &HomeMatchAbility::OnUpdateUserInfo});
}

// The poller exists only from here on, so MatchId, StopMatch and the reply in StartMatch test it
// for null.
void HomeMatchAbility::OnStart() {
    matchStatePolling_ = New<MatchStatePolling>();
}

void HomeMatchAbility::OnRemove() {
    // The pause has stopped a match before this; the poller only outlives it if it has not.
    userUpdates_.Disconnect();
    CSOAbilityComponent::OnRemove();
}

// Account refusals come first, so a muted or frozen user does not use up the one-time detour to
// the tags or dress-up page. Without an own avatar record the account counts as normal.
bool HomeMatchAbility::CanEnterMatchState() {
    const auto me = DataCenter::Instance()->GetMyAvatarInfo();
    const AccountState state = me ? me->accountState : AccountState::Normal;
    if (state == AccountState::Muzzled) {
        MyApp::ToastAbility()->ShowNAToast("账号禁言期间无法操作");
        return false;
    }
    if (state == AccountState::Suspended) {
        MyApp::ToastAbility()->ShowNAToast("账号冻结期间无法操作");
        return false;
    }
    if ((hasInterestTags_ && !isDefaultCloth_) ||
        SharePreference::GetBoolean(HasInterestViewShownKey, false)) {
        return true;
    }
    // Saved before the page is asked for, so the detour is spent even when no message ability is
    // there to show it, and the next attempt passes. A user with tags and other than default
    // clothes passes above without setting it.
    SharePreference::SaveBoolean(HasInterestViewShownKey, true);
    const auto messages = FastHome(cso).HomeNativeUIMsgAbility();
    // Tags present here mean that the clothes are the default ones, since tags with other clothes
    // have returned above. Without tags the tags page opens, and hasDressedUp tells it about the
    // clothes.
    if (messages && hasInterestTags_) {
        messages->SendUIMessage(HomeMessageType::HomeShowUserDressUpView);
    } else if (messages) {
        messages->SendUIMessage(HomeMessageType::HomeShowUserTagsView,
                                {{"hasDressedUp", !isDefaultCloth_}});
    }
    return false;
}

bool HomeMatchAbility::EnterMatch(const Ref<CObject>& home) {
    // The result is the check's alone: a home already in the match state yields true with no
    // second entry.
    const bool allowed = CanEnterMatchState();
    if (allowed && !home->IsInState<HomeMatchState>()) {
        home->EnterState<HomeMatchState>();
        if (const auto messages = home->GetAbility<HomeNativeUIMsgAbility>()) {
            messages->SendUIMessage(HomeMessageType::HomeEntryMatch);
        }
    }
    BusinessTrackHelper::ClickWidget(
        BusinessTrackHelper::Builder().SetPage("PageHome").SetCard("instantMatch_card"));
    return allowed;
}

void HomeMatchAbility::OnStartButton(const Ref<CObject>& home) {
    if (const auto toast = MyApp::ToastAbility(); toast && toast->CheckMuzzledWithToast()) return;
    // Turned away before EnterMatch, so a press in another state cannot use up the one-time
    // detour. EnterMatch logs the click itself, hence the separate log here.
    if (!home->IsInState<HomeDefaultState>() && !home->IsInState<HomeFoldState>()) {
        BusinessTrackHelper::ClickWidget(
            BusinessTrackHelper::Builder().SetPage("PageHome").SetCard("instantMatch_card"));
        return;
    }
    EnterMatch(home);
}

void HomeMatchAbility::OnPausing(const Ref<CObject>& home) {
    if (home->IsInState<HomeMatchFailedState>()) {
        if (const auto messages = home->GetAbility<HomeNativeUIMsgAbility>()) {
            messages->SendUIMessage(HomeMessageType::HomeHideRecommendedOnlineUsers);
        }
    }
    if (!isMatching_) return;
    StopMatch();
    SendMatchEndPerformance("other");
}

// Two separate queries fill the cache, one for the tags and one for clothes and sex. They treat a
// missing answer differently: no tag info clears hasInterestTags_, while a missing record leaves
// clothes and sex as they were.
void HomeMatchAbility::UpdateInterestTagsAndClothInfo() {
    const Weak<HomeMatchAbility> self = this;
    NativeServiceUtil::QueryLocalUserInfo(
        {this, [this](const std::optional<LocalUserInfoMsg>& info) {
             OnQueryLocalUserInfoCallback(info);
         }});
    const auto center = DataCenter::Instance();
    center->GetUserInfo(center->GetMyUid(), {this, [this](const Ref<asset_user_info>& record, int) {
                                                 if (!record) return;
                                                 isDefaultCloth_ = record->IsDefaultCloth();
                                                 isBoy_ = record->userinfos &&
                                                          record->userinfos->sex == 1;
                                             }});
}

void HomeMatchAbility::OnQueryLocalUserInfoCallback(const std::optional<LocalUserInfoMsg>& info) {
    hasInterestTags_ = info && !info->UserTags.empty();
}

void HomeMatchAbility::OnUpdateUserInfo(const Ref<asset_user_info>& record) {
    if (record && DataCenter::Instance()->IsMe(record->UserId())) UpdateInterestTagsAndClothInfo();
}

const std::string& HomeMatchAbility::MatchId() const {
    // Static, because the function returns a reference and the empty id must outlive the call.
    static const std::string none;
    return matchStatePolling_ ? matchStatePolling_->MatchId() : none;
}

void HomeMatchAbility::AddMessageListener() {
    matchListeners_.push_back(Messenger::Connect<HomeMatchingResultMsg>(
        MsgType::HomeMatchSucceeded, {this, &HomeMatchAbility::OnMatchSucceeded}));
    matchListeners_.push_back(
        Messenger::Connect<>(MsgType::HomeMatchTimeout, {this, &HomeMatchAbility::OnMatchTimeout}));
}

// Clearing matters as much as disconnecting: StartMatch takes an empty list as the sign that
// receiver and listeners must be set up again.
void HomeMatchAbility::RemoveMessageListener() {
    for (auto& listener : matchListeners_) listener.Disconnect();
    matchListeners_.clear();
}

void HomeMatchAbility::StartMatch(StartResult onStartResult) {
    // Set before the request goes out, so that a StopMatch during the wait can clear it and the
    // reply then starts no polling.
    isMatching_ = true;
    // A start while an earlier match runs on (the host interrupted its page) keeps one receiver
    // and one pair of listeners, so that its success is handled once.
    if (matchListeners_.empty()) {
        NetManager::Instance()->GetHomeNet()->AddMatchMsgReceive();
        AddMessageListener();
    }
    const Json parameters{{"gender_type", GetGenderType()},
                          {"gender", isBoy_ ? 1 : 2},
                          {"is_default_dress", isDefaultCloth_ ? 1 : 0}};
    const Weak<HomeMatchAbility> self = this;
    NetManager::Instance()->GetHomeNet()->StartMatch(
        parameters, [self, onStartResult](const std::optional<HomeStartMatchResultMsg>& reply,
                                          const RemoteError& error) {
            const auto ability = self.Lock();
            // The reply may come after the ability has gone or been removed from its object; in
            // both cases even onStartResult stays uncalled.
            if (!ability || !ability->Added()) return;
            if (!reply) {
                // Also a reply that cannot be read: no match is left waiting without polling.
                if (onStartResult) onStartResult(false, error);
                return;
            }
            if (onStartResult) onStartResult(true, RemoteError{});
            if (ability->isMatching_ && ability->matchStatePolling_) {
                ability->matchStatePolling_->Start(reply->MatchId, reply->MaxMatchingTime);
            }
            // Page time runs from the reply, so the wait for the server is not part of the
            // duration that SendMatchPageTimeLog reports.
            ability->pageStartTime_ = TimerUtility::GetTimeStamp();
        });
}

void HomeMatchAbility::StopMatch() {
    isMatching_ = false;
    // The server is told before the poller stops, as the id comes from the poller; with no poller
    // it gets an empty id.
    NetManager::Instance()->GetHomeNet()->QuitMatch(MatchId());
    if (matchStatePolling_) matchStatePolling_->Stop();
    StopPlayBgm();
    NetManager::Instance()->GetHomeNet()->RemoveMatchMsgReceive();
    RemoveMessageListener();
}

void HomeMatchAbility::OnMatchSucceeded(const HomeMatchingResultMsg& result) {
    // StopMatch disconnects the very listener that is calling this, and the state change runs
    // further code; the reference keeps the ability alive until the last line.
    const Ref<HomeMatchAbility> keep = this;
    const std::string matchId = MatchId();
    SendMatchPageTimeLog(pageStartTime_, "success", result.TargetUserId, matchId, &result);
    StopMatch();
    PlaySound(MatchSuccessPath);
    if (const auto messages = FastHome(cso).HomeNativeUIMsgAbility()) {
        messages->SendUIMessage(HomeMessageType::HomeBackDefaultState);
    }
    cso->EnterState<HomeDefaultState>();
    OnOpenPageIm(result.TargetUserId);
    SendMatchEndPerformance("success", &result);
}

void HomeMatchAbility::OnMatchTimeout() {
    const Ref<HomeMatchAbility> keep = this;
    SendMatchPageTimeLog(pageStartTime_, "fail", "", MatchId(), nullptr);
    StopMatch();
    PlaySound(MatchFailPath);
    cso->EnterState<HomeMatchFailedState>();
    SendMatchEndPerformance("fail");
}

void HomeMatchAbility::SendMatchPageTimeLog(std::int64_t pageStartTime, std::string_view status,
                                            const std::string& targetUserId,
                                            const std::string& matchId,
                                            const HomeMatchingResultMsg* matchingResultMsg) const {
    BusinessTrackHelper::PageTime(
        BusinessTrackHelper::Builder()
            .SetPage(kLoadingPage)
            .SetDurationTime(TimerUtility::GetTimeStamp() - pageStartTime)
            .SetActionID(status)
            .SetFriend_id(targetUserId)
            .SetParam("remark", GetGenderTypeForLog())
            .SetStateId(matchId)
            .SetParam("imp_id", matchingResultMsg ? matchingResultMsg->ImpId : "")
            .SetParam("imp_details", matchingResultMsg ? matchingResultMsg->ImpDetails : ""));
}

void HomeMatchAbility::SendMatchEndPerformance(std::string_view stateId,
                                               const HomeMatchingResultMsg* result) const {
    auto builder = BusinessTrackHelper::Builder()
                       .SetParam("op_name", kMatchOpName)
                       .SetParam("op_session_id", MatchLogSessionId)
                       .SetStateId(stateId)
                       .SetParam("remark", MatchId());
    // Without a result both fields are left out here, whereas the page log sends them empty.
    if (result)
        builder.SetParam("imp_id", result->ImpId).SetParam("imp_details", result->ImpDetails);
    BusinessTrackHelper::CustomPerformanceEvent(builder, kMatchEndEvent);
}

void HomeMatchAbility::OnOpenPageIm(const std::string& targetUserId) {
    NativeManager::SendNativeService(
        HostApi::PageRouterService::kPush,
        PageRouterObjParams{std::string(HostRoute::kConversationPage),
                            {{"previousPage", kLoadingPage}, {"userid", targetUserId}}});
}

bool HomeMatchAbility::IsBgmExist() const {
    const auto assets = ServiceAssetMgr::Instance();
    const auto* row = assets->GetResourceInfo(assets->GetPropertyId(kMatchBgmAssetId));
    if (!row) return false;
    for (const auto& path : row->audio_list()) {
        if (path == MatchBgmPath) return true;
    }
    return false;
}

void HomeMatchAbility::StartPlayBgm() {
    if (!IsBgmExist()) return;
    // Set before Play, so a failed start still counts as playing, with a null source; StopPlayBgm
    // then clears the flag and has nothing to stop.
    isPlayingBgm_ = true;
    try {
        bgAudioSource_ = SoundFacade::Instance()->Play(MatchBgmPath, -1, false, 0, false);
    } catch (const std::exception&) {
        bgAudioSource_ = nullptr;
    }
}

void HomeMatchAbility::StopPlayBgm() {
    if (!isPlayingBgm_ || !IsBgmExist()) return;
    isPlayingBgm_ = false;
    // The music to stop is this one: a retry may start the next before the host has named it.
    auto source = std::exchange(bgAudioSource_, nullptr);
    if (source) TimerUtility::StartCoroutine(StopBgmWhenStarted(std::move(source)));
}

// Static and given its own reference, so the wait does not depend on the ability. Stop needs the
// session id, which may still be empty; the loop looks again each frame until it is filled or the
// sound has ended.
Routine HomeMatchAbility::StopBgmWhenStarted(Ref<IAudioSource> source) {
    while (source->SessionId.empty()) {
        // One that ended before the host named it has nothing left to stop.
        if (!source->IsPlaying()) co_return;
        co_yield WaitForNextFrame{};
    }
    SoundFacade::Instance()->Stop(source->SessionId);
}

void HomeMatchAbility::PlaySound(const std::string& path) {
    // A sound that cannot play must not cut short OnMatchSucceeded or OnMatchTimeout, which still
    // have a state to enter after this call.
    try {
        SoundFacade::Instance()->Play(path, 0, false, 0, true);
    } catch (const std::exception&) {
    }
}

}  // namespace diorama
