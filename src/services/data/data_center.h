#pragma once

#include "base/event.h"
#include "bridge/service_bus.h"
#include "kit/singleton.h"
#include "services/data/account_records.h"
#include "services/data/content_notices.h"
#include "services/users/avatar_info.h"

namespace diorama {

/// Our copy of what the host knows of people: the account, users and friends, what they post, and
/// the membership. The host owns it all, and keeps us up to date with events.
///
/// A fetch answers its callback, which may be empty, with a value and the host's error code, 0 on
/// success. A reply that cannot be read counts as no value. No list or map holds a null record.
/// Records are broadcast as `Ref<asset_user_info>` and `Ref<new_content_info>`.
class DataCenter final : public Singleton<DataCenter> {
public:
    using Ids = std::vector<std::string>;
    template <class T>
    using Answer = Action<const T&, int>;
    template <class T>
    using MaybeAnswer = Answer<std::optional<T>>;

    /// How long a fetched user is answered from the pool, in seconds of the frame clock.
    static constexpr float kUserCacheSeconds = 10;

    // The account

    Ref<DataCenterInitData> DataCenterData;  ///< Empty while nobody is signed in.
    std::string MyUserId;                    ///< Likewise.

    /// What a logout does beyond the data center: before and after MsgType::UserLogOutEvent.
    Event<> LoggingOut;
    Event<> LoggedOut;

    /// What a login waits for before MsgType::UserLogInEvent.
    Delegate<Task<>()> PrepareLogin;

    /// Asks the host for the account, which shows in `DataCenterData` when it comes.
    void RequestAcountInfo();

    /// Forgets the account and all that came with it, but for the contents of spaces.
    void ClearData();

    const std::string& GetMyUid() const { return MyUserId; }
    bool IsMe(std::string_view userId) const { return !userId.empty() && userId == MyUserId; }
    Ref<AvatarInfo> GetMyAvatarInfo() const { return GetUserAvatarInfo(MyUserId); }
    std::string GetMyName() const { return GetUserName(MyUserId); }
    bool IsMuzzled() const;

    // Users. Only the calls that take a callback fetch; the others give nothing, "" or 0 for a user
    // who is not pooled.

    Ref<asset_user_info> GetUserInfo(std::string_view userId) const { return users_.Get(userId); }

    /// Answers at once with a fresh record or the own one. A fetch that fails, or finds nobody,
    /// makes no callback: the returned call tells when it is over.
    Ref<AsyncService> GetUserInfo(std::string_view userId, Answer<Ref<asset_user_info>> callback);

    /// The same for several, with the fetched records after the pooled ones.
    Ref<AsyncService> GetUserInfos(const Ids& userIds, Answer<UserList> callback);

    /// Fetches without looking at the pool, or filling it.
    Ref<AsyncService> PullUserInfoFromNative(const Ids& userIds, MaybeAnswer<UserList> callback);

    void UserInfoAdd(const UserList& records, bool notify, float cacheTime);

    /// A new record each time, except for an id that ends in "_dressup" and has been set.
    Ref<AvatarInfo> GetUserAvatarInfo(std::string_view userId) const;
    void SetAvatarInfo(std::string_view id, Ref<AvatarInfo> info);

    std::string GetUserName(std::string_view userId) const;

    /// What the signed-in user calls a friend, or their own nickname.
    std::string GetNoteName(std::string_view userId) const;
    int GetUserSex(std::string_view userId) const;

    // Friends

    bool HasReqFriends = false;  ///< GetSquareFriendInfo2 has succeeded for this account.

    void FriendAdd(const UserList& records, bool notify);
    void FriendDelete(const UserList& records);
    void FriendUpdate(const UserList& records);

    /// Fetches the friends whom the square shows, and pools them.
    Ref<AsyncService> GetSquareFriendInfo(MaybeAnswer<UserList> callback = {});
    Task<> GetSquareFriendInfo2(MaybeAnswer<UserList> callback = {});

    bool IsFriend(std::string_view userId) const { return friendUids_.contains(userId); }
    Ids GetFriendUids() const { return {friendUids_.begin(), friendUids_.end()}; }
    Ids GetSquareUids() const { return {squareUids_.begin(), squareUids_.end()}; }

    /// Without the signed-in user.
    Ids GetSquareFriendsUids() const;

    // Statuses: each user's latest post to the square

    void GetSquareContent(const Ids& userIds, MaybeAnswer<ContentMap> callback, bool notify);
    void SquareContentAdd(const ContentMap& contents, bool notify);
    Ref<new_content_info> GetSquareContentInfo(std::string_view userId) const;
    StatusInfo GetStatusInfo(std::string_view userId) const;

    /// The user whose status that is. Nothing if it is nobody's; empty if they are not pooled.
    std::optional<Ref<AvatarInfo>> GetAvatarInfoByContentId(std::string_view contentId) const;

    /// Applies a notice of a content that has come or gone, an UpdateFriendContent.
    void OnSquareContentModify(const Json& body);
    void OnUpdateMusic(const Json& body);

    // Contents of spaces and of their containers

    /// One user's, which is not stored.
    void GetSpaceContent(std::string_view spaceId, std::string userId,
                         Answer<Ref<new_content_info>> callback);

    /// Those of several users, which are stored under the reply's keys.
    void GetSpaceContent(std::string_view spaceId, const Ids& userIds,
                         MaybeAnswer<ContentMap> callback);

    /// Those of some avatars, from the server; none after a failure.
    void GetSpaceContent(std::string_view spaceId, const std::vector<Json>& avatarList,
                         Answer<ContentMap> callback);

    void SpaceContentAdd(const Ref<new_content_info>& content);
    void SpaceContentDelete(std::string_view userId, std::string_view contentId);
    void SpaceContainerContentDelete2(std::string_view spaceId, std::string_view containerId,
                                      std::string_view contentId);

    /// Stores and broadcasts those that are new.
    void SpaceContainerAdd(const ContentList& contents, bool needShowBubble);

    /// By content id.
    ContentMap GetLocalSpaceContent(std::string_view spaceId) const;
    Ref<new_content_info> GetLocalSpaceUserContent(std::string_view spaceId,
                                                   std::string_view userId) const;

    /// A content without a time is never the latest. Mind the order of the parameters.
    Ref<new_content_info> GetLocalLatestContent(std::string_view spaceId,
                                                std::string_view userId) const;
    Ref<new_content_info> GetLocalLatestContainerContent(std::string_view userId,
                                                         std::string_view spaceId) const;

    Ref<AsyncService> GetFeedContent(std::string_view userId, FeedContentType feedContentType,
                                     std::string_view lastId, int pageSize,
                                     std::string_view currentTop,
                                     MaybeAnswer<ContentList> callback);

    // Read marks

    void SetBubbleRead(const std::string& contentId);
    Task<> SetBubbleRead(Ids contentIds);

    /// Whether the content is still unread, as it also counts after a failure.
    Task<bool> GetBubbleReadStatus(std::string contentId, Action<bool> callback = {});

    /// Which of them have been read. Nothing after a failure, or if none is asked for.
    Task<std::optional<Ids>> GetBubbleReadStatus(
        Ids contentIds, Action<const std::optional<Ids>&> readedCallback = {});

    // Membership and coins

    /// By the account and the device's clock. The rights may outlast the membership.
    bool IsVip() const;
    bool IsRightsVip() const;

    /// Also brings the account up to date.
    void GetVIPInfo(MaybeAnswer<VipInfo> callback = {});
    void GetVipType(Action<const std::optional<VipType>&> callback);

    /// Asks the host whether the user is a member. Fails with Error if it does not say.
    Task<bool> GetVipState();
    void RefreshVipInfo();

    /// The balance; -1 if the call fails, and no callback if the reply has none.
    void GetPavraCoin(Action<double> callBack);

private:
    friend Singleton;
    DataCenter() = default;

    void InitInstance() override;

    Routine OnDataCenterStart(ServiceRequest request, Ref<ServiceResult> result);
    bool TryStoreAccount(const Ref<DataCenterInitData>& account);
    void OnUserLogOutEventNew(const Json& body);
    void OnUserLogInEventNew(const Json& body);
    Task<> LogIn();

    Ref<asset_user_info> FreshUser(std::string_view userId) const;
    void ReconcileWithAccount(asset_user_info& own, bool replaceSex) const;
    bool TryStoreFriend(const Ref<asset_user_info>& record);
    void OnFriendModify(const Json& body);

    void OnContentAdded(const UpdateFriendContent& notice);
    void OnContentDeleted(const UpdateFriendContent& notice);
    void SquareContentDelete(const UpdateFriendContent& notice);
    void OnModifyContent(const Json& body);
    void OnReadContent(const Json& body);
    void UpdateVipState(const Json& body);

    OrderedMap<std::string, Ref<asset_user_info>> users_;
    OrderedMap<std::string, Ref<AvatarInfo>> avatarInfos_;
    OrderedSet<std::string> friendUids_;
    OrderedSet<std::string> squareUids_;
    ContentMap squareContents_;  // By user id.
    ContentMap spaceContents_;
    ContentMap containerContents_;
    OrderedSet<std::string> deletedContentIds_;
};

}  // namespace diorama
