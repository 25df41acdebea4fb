// The data center's statuses, contents of spaces, feeds and read marks.

#include <fmt/ranges.h>

#include "bridge/http_request.h"
#include "bridge/native_manager.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/data/data_center.h"
#include "services/data/data_center_tool.h"
#include "services/data/host_reply.h"

namespace diorama {
namespace {

using ContentService = HostApi::ContentService;

// Both ids are plain strings, so a swapped pair compiles and quietly matches nothing. Here the
// user comes first, while several public methods take the space first.
bool IsPostedBy(const new_content_info& content, std::string_view userId,
                std::string_view spaceId) {
    return content.space_id == spaceId && content.userid == userId;
}

Ref<new_content_info> Latest(const ContentMap& contents, std::string_view userId,
                             std::string_view spaceId) {
    Ref<new_content_info> latest;
    for (const auto& [key, content] : contents) {
        if (!IsPostedBy(*content, userId, spaceId)) continue;
        // Without a candidate the bar is 0, so only a time above 0 counts. The comparison is
        // strict: of the times 0, 5 and 5, the first 5 met stays.
        if (content->created_time > (latest ? latest->created_time : 0)) latest = content;
    }
    return latest;
}

Ref<AsyncService> RequestSpaceContents(std::string_view spaceId, const DataCenter::Ids& userIds) {
    return NativeManager::SendNativeService(ContentService::kGetSpaceContents,
                                            {{"spaceId", spaceId}, {"userIds", userIds}});
}

}  // namespace

void DataCenter::GetSquareContent(const Ids& userIds, MaybeAnswer<ContentMap> callback,
                                  bool notify) {
    const auto store = [this, callback, notify](std::optional<ContentMap> contents, int code) {
        if (contents) {
            // SquareContentAdd has to see the nulls, as it reads each one as a status that is
            // gone; only afterwards are they dropped for the callback. Hence OnReply below and not
            // OnRecords, which would drop them first and leave old statuses standing.
            SquareContentAdd(*contents, notify);
            DropNulls(*contents);
        }
        if (callback) callback(contents, code);
    };
    OnReply<ContentMap>(NativeManager::SendNativeService(ContentService::kGetSquareContents,
                                                         {{"userIds", userIds}}),
                        {this, store});
}

void DataCenter::SquareContentAdd(const ContentMap& contents, bool notify) {
    for (const auto& [userId, content] : contents) {
        if (!content) {
            squareContents_.erase(userId);  // The user no longer has a status.
            continue;
        }
        // A user has one status, so a newer post replaces the stored one. It is stored before the
        // broadcast, so a listener that calls GetSquareContentInfo gets the new post.
        squareContents_.insert_or_assign(userId, content);
        if (notify) Messenger::Broadcast(MsgType::DC_SquareContentAdd, content);
    }
}

Ref<new_content_info> DataCenter::GetSquareContentInfo(std::string_view userId) const {
    return squareContents_.Get(userId);
}

StatusInfo DataCenter::GetStatusInfo(std::string_view userId) const {
    return DataCenterTool::GetStatusInfo(GetSquareContentInfo(userId));
}

std::optional<Ref<AvatarInfo>> DataCenter::GetAvatarInfoByContentId(
    std::string_view contentId) const {
    // The map is keyed by user, so finding a content means walking through it. The entries need no
    // null check because SquareContentAdd erases a user instead of storing a null.
    for (const auto& [userId, content] : squareContents_) {
        if (content->content_id == contentId) return GetUserAvatarInfo(userId);
    }
    return std::nullopt;
}

void DataCenter::OnSquareContentModify(const Json& body) {
    const auto notice = TryReadBody<UpdateFriendContent>(body);
    if (!notice) return;
    if (!notice->userid.empty()) squareUids_.insert(notice->userid);

    // An addition that arrives after the deletion of the same post must not bring it back, so ids
    // recorded by SquareContentDelete are turned away. A notice of another type ends here.
    if (notice->type == UpdateFriendContent::kDeleted) {
        OnContentDeleted(*notice);
    } else if (notice->type == UpdateFriendContent::kAdded &&
               !deletedContentIds_.contains(notice->contentId)) {
        OnContentAdded(*notice);
    }
}

void DataCenter::OnContentAdded(const UpdateFriendContent& notice) {
    if (notice.spaceId.empty()) {
        // An empty space id means the square. The callback can be empty: GetSquareContent stores
        // the reply itself, and true makes it broadcast.
        GetSquareContent({notice.userid}, {}, true);
    } else if (notice.containerId.empty()) {
        // The fetch for one user stores nothing, so its result goes on to SpaceContentAdd, which
        // ignores the null of a fetch that failed or found nothing.
        const auto add = [this](const auto& content, int) { SpaceContentAdd(content); };
        GetSpaceContent(notice.spaceId, notice.userid, {this, add});
    } else {
        Messenger::Broadcast(MsgType::UpdateContainerContentMsg, notice);
    }
}

void DataCenter::OnContentDeleted(const UpdateFriendContent& notice) {
    // A status ends here, so the UpdateMusicFromDataCenter broadcast below goes out only for
    // contents of spaces and containers.
    if (notice.spaceId.empty()) return SquareContentDelete(notice);

    if (notice.containerId.empty()) {
        SpaceContentDelete(notice.userid, notice.contentId);
    } else {
        SpaceContainerContentDelete2(notice.spaceId, notice.containerId, notice.contentId);
    }
    Messenger::Broadcast(MsgType::UpdateMusicFromDataCenter, notice);
}

void DataCenter::SquareContentDelete(const UpdateFriendContent& notice) {
    // Recorded even if no stored status matches, so that OnSquareContentModify can refuse an
    // addition that comes in late.
    deletedContentIds_.insert(notice.contentId);
    squareContents_.EraseIf(
        [&](const auto& entry) { return entry.second->content_id == notice.contentId; });

    // Built from the notice and not from the erased entry, so listeners hear of the deletion even
    // if nothing was stored.
    const auto gone = New<new_content_info>();
    gone->userid = notice.userid;
    gone->container_id = notice.contentId;  // That is where listeners find it.
    Messenger::Broadcast(MsgType::DC_SquareContentDelete, gone);
}

void DataCenter::OnUpdateMusic(const Json&) {
    Messenger::Broadcast(MsgType::CommentLikeCntChange);
}

void DataCenter::OnModifyContent(const Json& body) {
    if (const auto counts = TryReadBody<ModifyLikeAndComentCntData>(body)) {
        Messenger::Broadcast(MsgType::CommentLikeCntChange, *counts);
    }
}

void DataCenter::GetSpaceContent(std::string_view spaceId, std::string userId,
                                 Answer<Ref<new_content_info>> callback) {
    // Copies userId before the request below moves it away. The reply is keyed by user id, so the
    // same id finds the record; a failure, or no entry for this user, gives a null record along
    // with the code.
    const auto pick = [userId, callback](const std::optional<ContentMap>& contents, int code) {
        if (callback) callback(contents ? contents->Get(userId) : nullptr, code);
    };
    OnRecords<ContentMap>(RequestSpaceContents(spaceId, {std::move(userId)}), pick);
}

void DataCenter::GetSpaceContent(std::string_view spaceId, const Ids& userIds,
                                 MaybeAnswer<ContentMap> callback) {
    const auto store = [this, callback](const std::optional<ContentMap>& contents, int code) {
        if (contents) {
            // Merges the reply: entries under other keys stay as they were. OnRecords has already
            // removed the nulls, on which the local queries rely when they read each content
            // without a check.
            for (const auto& [key, content] : *contents) spaceContents_[key] = content;
        }
        if (callback) callback(contents, code);
    };
    OnRecords<ContentMap>(RequestSpaceContents(spaceId, userIds), {this, store});
}

void DataCenter::GetSpaceContent(std::string_view spaceId, const std::vector<Json>& avatarList,
                                 Answer<ContentMap> callback) {
    using Bubbles = OrderedMap<std::string, BubbleData>;
    const auto unwrap = [callback](std::optional<Bubbles> bubbles, int code) {
        ContentMap contents;
        // A failure becomes an empty map, so only the code tells it from an empty reply. The
        // result goes to the callback and is not stored.
        for (const auto& [key, bubble] : std::move(bubbles).value_or(Bubbles())) {
            if (bubble.relate_sch) contents[key] = bubble.relate_sch;
        }
        if (callback) callback(contents, code);
    };
    OnReply<Bubbles>(
        HttpRequest::HttpPostRequest(ServerPath::kGetSpaceContent,
                                     {{"space_id", spaceId}, {"avatar_list", avatarList}}),
        unwrap);
}

void DataCenter::SpaceContentAdd(const Ref<new_content_info>& content) {
    if (!content) return;
    spaceContents_.try_emplace(content->content_id, content);
    Messenger::Broadcast(MsgType::DC_SpaceContentAdd, content);
}

// The content id alone finds the record. The empty space and container ids matter only if it is
// not stored, when they go into the record made for the listeners.
void DataCenter::SpaceContentDelete(std::string_view, std::string_view contentId) {
    SpaceContainerContentDelete2({}, {}, contentId);
}

void DataCenter::SpaceContainerContentDelete2(std::string_view spaceId,
                                              std::string_view containerId,
                                              std::string_view contentId) {
    const std::string key(contentId);  // A listener may free what it points into.
    // Keeps the record alive through the broadcast and the erase. An id that is not stored gets a
    // new record holding just the ids.
    auto gone = spaceContents_.Get(key);
    if (!gone) {
        gone = New<new_content_info>();
        gone->content_id = key;
        gone->space_id = spaceId;
        gone->container_id = containerId;
    }
    // Listeners run before the erase, so the local queries still find a stored content while they
    // do. Erasing by key afterwards does nothing if the entry is already gone.
    Messenger::Broadcast(MsgType::DC_SpaceContentDelete, gone);
    spaceContents_.erase(key);
}

void DataCenter::SpaceContainerAdd(const ContentList& contents, bool needShowBubble) {
    for (const auto& content : contents) {
        // For an id that is already stored, try_emplace reports false, so a repeat is not
        // broadcast and leaves the stored record's flag alone.
        if (!content || !containerContents_.try_emplace(content->content_id, content).second) {
            continue;
        }
        // The map shares this record, so the flag shows there too. It is set first because
        // listeners get the same record.
        content->needShowBubble = needShowBubble;
        Messenger::Broadcast(MsgType::DC_SpaceContainerContentAdd, content);
    }
}

ContentMap DataCenter::GetLocalSpaceContent(std::string_view spaceId) const {
    ContentMap found;
    for (const auto& [key, content] : spaceContents_) {
        // Keyed anew by content id, since spaceContents_ mixes its keys: SpaceContentAdd uses the
        // content id, the fetch for several users the reply's key. A content stored under both
        // appears once.
        if (content->space_id == spaceId) found[content->content_id] = content;
    }
    return found;
}

Ref<new_content_info> DataCenter::GetLocalSpaceUserContent(std::string_view spaceId,
                                                           std::string_view userId) const {
    // Gives the first match in the map's order, which need not be the newest;
    // GetLocalLatestContent compares times.
    for (const auto& [key, content] : spaceContents_) {
        if (IsPostedBy(*content, userId, spaceId)) return content;
    }
    return nullptr;
}

Ref<new_content_info> DataCenter::GetLocalLatestContent(std::string_view spaceId,
                                                        std::string_view userId) const {
    return Latest(spaceContents_, userId, spaceId);
}

Ref<new_content_info> DataCenter::GetLocalLatestContainerContent(std::string_view userId,
                                                                 std::string_view spaceId) const {
    return Latest(containerContents_, userId, spaceId);
}

Ref<AsyncService> DataCenter::GetFeedContent(std::string_view userId,
                                             FeedContentType feedContentType,
                                             std::string_view lastId, int pageSize,
                                             std::string_view currentTop,
                                             MaybeAnswer<ContentList> callback) {
    const Json query = {{"feed_type", static_cast<int>(feedContentType)},
                        {"target_userid", userId},
                        {"last_id", lastId},
                        {"page_size", pageSize},
                        {"current_top", currentTop}};
    return OnRecords<ContentList>(
        NativeManager::SendNativeService(ContentService::kGetFeedContents, query),
        std::move(callback));
}

void DataCenter::SetBubbleRead(const std::string& contentId) {
    NativeManager::SendNativeService(ContentService::kSetContentRead, {{"ids", Ids{contentId}}});
}

// Takes the ids by value, as a coroutine can outlive the caller's list. The ids "a" and "b" go out
// as "a,b".
Task<> DataCenter::SetBubbleRead(Ids contentIds) {
    if (contentIds.empty()) co_return;
    // The host takes several as one text, not as a list.
    const Json marks = {{"ids", fmt::to_string(fmt::join(contentIds, ","))}};
    co_await NativeManager::SendNativeService(ContentService::kSetContentRead, marks);
}

Task<bool> DataCenter::GetBubbleReadStatus(std::string contentId, Action<bool> callback) {
    const auto read = co_await GetBubbleReadStatus(Ids{std::move(contentId)});
    // Only one id was asked for, so an entry in the list means that it has been read. A failure
    // gives no list and counts as unread.
    const bool unread = !read || read->empty();
    if (callback) callback(unread);
    co_return unread;
}

Task<std::optional<DataCenter::Ids>> DataCenter::GetBubbleReadStatus(
    Ids contentIds, Action<const std::optional<Ids>&> readedCallback) {
    std::optional<Ids> read;
    if (!contentIds.empty()) {
        const auto reply = co_await NativeManager::SendNativeService(
            ContentService::kGetContentRead, {{"ids", contentIds}});
        // An invalid reply leaves the answer without a value. A valid one whose body does not read
        // as BubbleReadData gives an empty list instead, which means that none has been read.
        if (reply->IsValid())
            read = reply->TryResultAs<BubbleReadData>().value_or(BubbleReadData()).ids;
    }
    if (readedCallback) readedCallback(read);
    co_return read;
}

void DataCenter::OnReadContent(const Json& body) {
    const auto read = TryReadBody<BubbleReadData>(body);
    if (read && !read->ids.empty()) Messenger::Broadcast(MsgType::BubbleReadStatus, read->ids);
}

}  // namespace diorama
