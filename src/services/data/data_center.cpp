// The account, users and friends. Contents and membership have files of their own.

#include "services/data/data_center.h"

#include "base/numbers.h"
#include "bridge/native_manager.h"
#include "bridge/stop_watch_helper.h"
#include "engine/platform/clock.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/data/host_reply.h"

namespace diorama {
namespace {

// The match is by substring, so a nickname that merely contains kCancelledUserName counts as
// cancelled. A record without userinfos does not.
bool IsCancelled(const asset_user_info& record) {
    return record.userinfos && Contains(record.userinfos->nickname, kCancelledUserName);
}

/// Stand-ins for users of whom only the id is known.
UserList RecordsOf(const DataCenter::Ids& userIds) {
    UserList records;
    OrderedSet<std::string> seen;
    for (const std::string& userId : userIds) {
        if (!seen.insert(userId).second) continue;
        records.push_back(asset_user_info::CreateDefaultInfo());
        records.back()->userinfos->userid = userId;
    }
    return records;
}

}  // namespace

void DataCenter::InitInstance() {
    NativeManager::AddNativeService(AppService::UnityColdLaunchService::kName,
                                    {this, &DataCenter::OnDataCenterStart});
    // The braced list needs pairs of a single type, so these handlers share one signature; one
    // with other parameters has to be registered apart, like OnDataCenterStart above.
    for (const auto& [event, handler] : {
             std::pair(HostEvent::kFriendServiceModifyFriend, &DataCenter::OnFriendModify),
             std::pair(HostEvent::kMembershipVipStatusUpdate, &DataCenter::UpdateVipState),
             std::pair(HostEvent::kLogoutSuccessNotification, &DataCenter::OnUserLogOutEventNew),
             std::pair(HostEvent::kLoginSuccessNotification, &DataCenter::OnUserLogInEventNew),
             std::pair(HostEvent::kContentServiceModifyContent, &DataCenter::OnModifyContent),
             std::pair(HostEvent::kContentServiceReadContent, &DataCenter::OnReadContent),
         }) {
        NativeManager::AddNativeEvent(event, {this, handler});
    }
}

// The account reaches TryStoreAccount in two ways: requested here, or announced by the host to
// OnDataCenterStart. Of the two, only the latter broadcasts DC_Login_Clod_Start.
void DataCenter::RequestAcountInfo() {
    StopWatchHelper::AppLaunchLog(StopWatchHelper::Tag, "RequestAcountInfo Start");
    const auto store = [this](const std::optional<Ref<DataCenterInitData>>& account, int code) {
        if (code != ErrorCode::Success) return;
        StopWatchHelper::AppLaunchLog(StopWatchHelper::Tag,
                                      account && TryStoreAccount(*account)
                                          ? "RequestAccountInfo get  data success"
                                          : "RequestAccountInfo get null data");
    };
    OnReply<Ref<DataCenterInitData>>(
        NativeManager::SendNativeService(HostApi::AppColdLaunchService::kGetFirstSceneData),
        {this, store});
}

Routine DataCenter::OnDataCenterStart(ServiceRequest request, Ref<ServiceResult>) {
    if (request.action != AppService::UnityColdLaunchService::kFirstSceneDataReady) co_return;
    const auto account = TryReadBody<Ref<DataCenterInitData>>(request.param);
    if (account && TryStoreAccount(*account)) Messenger::Broadcast(MsgType::DC_Login_Clod_Start);
}

bool DataCenter::TryStoreAccount(const Ref<DataCenterInitData>& account) {
    // An account without a user id is refused and leaves the previous one in place, since the
    // user's record is stored under that id.
    if (!account || account->userid.empty()) return false;
    DataCenterData = account;
    MyUserId = account->userid;
    // userInfo returns the object held in account->info, so DataCenterData and users_ share one
    // record, and a change through one shows in the other.
    users_.insert_or_assign(MyUserId, account->userInfo());
    return true;
}

void DataCenter::OnUserLogOutEventNew(const Json&) {
    // Whatever fails on the way, the next user must not see this one's data.
    HasReqFriends = false;
    Guarded(LoggingOut);
    Messenger::Broadcast(MsgType::UserLogOutEvent);
    Guarded(LoggedOut);
    // Comes last so that the LoggingOut and LoggedOut hooks and the listeners of UserLogOutEvent
    // still find the outgoing user's data.
    ClearData();
}

void DataCenter::OnUserLogInEventNew(const Json&) {
    LogIn();
}

Task<> DataCenter::LogIn() {
    // PrepareLogin may be unset. When set, it is awaited to its end before listeners hear of the
    // login.
    if (PrepareLogin) co_await PrepareLogin();
    Messenger::Broadcast(MsgType::UserLogInEvent);
}

void DataCenter::ClearData() {
    DataCenterData = nullptr;
    users_.clear();
    avatarInfos_.clear();
    squareContents_.clear();
    friendUids_.clear();
    squareUids_.clear();
    deletedContentIds_.clear();
    MyUserId.clear();
}

bool DataCenter::IsMuzzled() const {
    const auto me = GetMyAvatarInfo();
    return me && me->accountState == AccountState::Muzzled;
}

// The user's own record does not expire; another counts until its cacheEndTime. Stored at 100 with
// a cacheTime of 30, it is fresh at 129 and gives null from 130 on.
Ref<asset_user_info> DataCenter::FreshUser(std::string_view userId) const {
    const auto record = GetUserInfo(userId);
    return record && (IsMe(userId) || engine::Time::Now() < record->cacheEndTime) ? record
                                                                                  : nullptr;
}

Ref<AsyncService> DataCenter::GetUserInfo(std::string_view userId,
                                          Answer<Ref<asset_user_info>> callback) {
    return GetUserInfos({std::string(userId)}, [callback](const UserList& records, int code) {
        // A reply without the user gives an empty list and no callback, so a caller that must
        // notice this has to check for it once the service is done.
        if (callback && !records.empty()) callback(records.front(), code);
    });
}

// Splits the ids into records that are still fresh and ids to fetch, and asks the host only for
// the latter. The callback gets the fresh records first, then the fetched ones, so the order can
// differ from userIds: with a stale and b fresh, asking for a, b yields b, a.
Ref<AsyncService> DataCenter::GetUserInfos(const Ids& userIds, Answer<UserList> callback) {
    UserList records;
    Ids stale;
    for (const std::string& userId : userIds) {
        if (auto record = FreshUser(userId)) {
            records.push_back(std::move(record));
        } else {
            stale.push_back(userId);
        }
    }

    // Also taken for an empty userIds. The callback runs before this method returns, and the
    // service handed back is already done, so callers can treat it like one that had to fetch.
    if (stale.empty()) {
        if (callback) callback(records, ErrorCode::Success);
        auto done = New<AsyncService>();
        done->SetSuccess(nullptr);
        return done;
    }

    const auto complete = [this, records, callback](const std::optional<UserList>& fetched,
                                                    int code) {
        // After a failed fetch the callback does not run, not even with the fresh records; the
        // caller has to read the failure from the returned service.
        if (!fetched) return;
        UserInfoAdd(*fetched, false, kUserCacheSeconds);
        UserList all = records;
        all.insert(all.end(), fetched->begin(), fetched->end());
        if (callback) callback(all, code);
    };
    return PullUserInfoFromNative(stale, {this, complete});
}

Ref<AsyncService> DataCenter::PullUserInfoFromNative(const Ids& userIds,
                                                     MaybeAnswer<UserList> callback) {
    return OnRecords<UserList>(NativeManager::SendNativeService(
                                   HostApi::FriendService::kGetFriendInfo, {{"userIds", userIds}}),
                               std::move(callback));
}

void DataCenter::UserInfoAdd(const UserList& records, bool notify, float cacheTime) {
    for (const auto& record : records) {
        const std::string userId = record->UserId();
        if (userId.empty()) continue;

        record->cacheEndTime = engine::Time::Now() + cacheTime;
        users_.insert_or_assign(userId, record);
        if (record->is_me == 1) {
            MyUserId = userId;
            // The record is already in users_, but as a shared object, so the correction reaches
            // the stored one too. It has to precede the broadcast, whose listeners receive this
            // record.
            ReconcileWithAccount(*record, true);
        }
        if (notify) Messenger::Broadcast(MsgType::DC_AddFriend, record);
    }
}

// The host's lists of friends include the signed-in user, but know them less well than the account.
void DataCenter::ReconcileWithAccount(asset_user_info& own, bool replaceSex) const {
    if (own.friends) own.friends->block_status = 0;
    // With "1" in the account, a record with 0 becomes 1 in either mode, while one with 2 becomes
    // 1 only if replaceSex is set. If the account's text is no number, the record keeps its value.
    if (!own.userinfos || !DataCenterData || (own.userinfos->sex != 0 && !replaceSex)) return;
    own.userinfos->sex = ParseNumber<int>(DataCenterData->sex).value_or(own.userinfos->sex);
}

Ref<AvatarInfo> DataCenter::GetUserAvatarInfo(std::string_view userId) const {
    // Only ids ending in "_dressup" are looked up in avatarInfos_. One that is not stored there
    // falls through to the user records under the same full id.
    if (const auto* stored = userId.ends_with("_dressup") ? avatarInfos_.Find(userId) : nullptr) {
        return *stored;
    }
    const auto record = GetUserInfo(userId);
    return record ? record->TryGetAvatarInfo() : nullptr;
}

void DataCenter::SetAvatarInfo(std::string_view id, Ref<AvatarInfo> info) {
    avatarInfos_.insert_or_assign(id, std::move(info));
}

std::string DataCenter::GetUserName(std::string_view userId) const {
    const auto info = GetUserAvatarInfo(userId);
    return info ? info->name : "";
}

std::string DataCenter::GetNoteName(std::string_view userId) const {
    const auto record = GetUserInfo(userId);
    if (!record) return "";
    if (record->is_me == 1) return record->GetNickName();
    return record->friends ? record->friends->notename : "";
}

int DataCenter::GetUserSex(std::string_view userId) const {
    const auto record = GetUserInfo(userId);
    return record && record->userinfos ? record->userinfos->sex : 0;
}

bool DataCenter::TryStoreFriend(const Ref<asset_user_info>& record) {
    // The default look follows the sex, so that has to be right by now.
    record->EnsureDressData();
    const std::string userId = record->UserId();
    if (userId.empty() || IsCancelled(*record)) return false;
    friendUids_.insert(userId);
    users_.insert_or_assign(userId, record);
    return true;
}

void DataCenter::FriendAdd(const UserList& records, bool notify) {
    for (const auto& record : records) {
        if (record->is_me == 1) ReconcileWithAccount(*record, true);
        if (TryStoreFriend(record) && notify) Messenger::Broadcast(MsgType::DC_AddFriend, record);
    }
}

void DataCenter::FriendUpdate(const UserList& records) {
    for (const auto& record : records) {
        // Passing false keeps a sex that the update brings, and fills in only a 0 from the
        // account.
        if (record->is_me == 1) ReconcileWithAccount(*record, false);
        if (TryStoreFriend(record)) Messenger::Broadcast(MsgType::DC_UpdateFriend, record);
    }
}

void DataCenter::FriendDelete(const UserList& records) {
    for (const auto& record : records) {
        if (!record->userinfos) continue;
        // Only the memberships go; the record stays in users_, so a former friend's name and look
        // can still be read.
        friendUids_.erase(record->UserId());
        squareUids_.erase(record->UserId());
        Messenger::Broadcast(MsgType::DC_DeleteFriend, record);
    }
}

void DataCenter::OnFriendModify(const Json& body) {
    const auto change = TryReadBody<ModifyFriends>(body);
    if (!change || !change->type || !change->userIds) return;
    if (!change->infos && change->type != ModifyFriendsType::Delete) return;
    UserList records = change->infos.value_or(UserList());
    // The loops below and in the Friend methods dereference each record unchecked.
    DropNulls(records);

    switch (*change->type) {
        case ModifyFriendsType::Add:
            for (const auto& record : records) record->unread_friend = 1;
            return FriendAdd(records, true);
        case ModifyFriendsType::Delete:
            return FriendDelete(records.empty() ? RecordsOf(*change->userIds) : records);
        case ModifyFriendsType::Update:
        case ModifyFriendsType::AllUpdate: return FriendUpdate(records);
        default:
            throw OutOfRangeError("friends cannot change in way {}",
                                  static_cast<int>(*change->type));
    }
}

Ref<AsyncService> DataCenter::GetSquareFriendInfo(MaybeAnswer<UserList> callback) {
    const auto store = [this, callback](const std::optional<UserList>& records, int code) {
        if (records) {
            // A reply replaces the whole set, so users no longer listed drop out; a failed request
            // leaves the old set as it was.
            squareUids_.clear();
            for (const auto& record : *records) {
                const std::string userId = record->UserId();
                if (!userId.empty() && !IsCancelled(*record)) squareUids_.insert(userId);
            }
            // Sets the cache time, which FriendAdd does not. Both store the same objects, but
            // cancelled users get a record here and no place among the friends.
            UserInfoAdd(*records, false, kUserCacheSeconds);
            FriendAdd(*records, false);
        }
        if (callback) callback(records, code);
    };
    return OnRecords<UserList>(
        NativeManager::SendNativeService(HostApi::FriendService::kGetSquareFriends), {this, store});
}

Task<> DataCenter::GetSquareFriendInfo2(MaybeAnswer<UserList> callback) {
    const auto mark = [this, callback](const std::optional<UserList>& records, int code) {
        // Set only on success, and before the callback runs, so that the callback already sees it.
        // Logging out resets it.
        if (records) HasReqFriends = true;
        if (callback) callback(records, code);
    };
    co_await GetSquareFriendInfo({this, mark});
}

DataCenter::Ids DataCenter::GetSquareFriendsUids() const {
    Ids userIds = GetSquareUids();
    std::erase(userIds, MyUserId);
    return userIds;
}

}  // namespace diorama
