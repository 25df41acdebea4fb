#pragma once

#include "services/users/content_info.h"
#include "services/users/user_info.h"

// The pages in which contents come, and the host's notices about them.

namespace diorama {

enum class FeedContentType { FriendsCircle = 1, PhotoContainer, Note, KuaKua, MusicWall };

struct content_list_response {
    std::string last_id;  ///< The cursor of the next page.
    int has_more = 0;
    ContentList records;

    FIELDS(last_id, has_more, records)
};

/// A content has come or gone: a status, or with `spaceId` a post in a space or its container.
struct UpdateFriendContent {
    static constexpr int kAdded = 1;
    static constexpr int kDeleted = 2;

    int type = 0;
    std::string userid;
    std::string contentId;
    std::string spaceId;
    std::string containerId;

    FIELDS(type, userid, contentId, spaceId, containerId)
};

struct ModifyLikeAndComentCntData {
    int liked = 0;
    int likeCount = 0;
    int commentCount = 0;
    std::string contentId;

    FIELDS(liked, likeCount, commentCount, contentId)
};

struct BubbleData {
    int relate_type = 0;
    Ref<new_content_info> relate_sch;

    FIELDS(relate_type, relate_sch)
};

/// Contents that have been read.
struct BubbleReadData {
    std::vector<std::string> ids;

    FIELDS(ids)
};

struct StateMessage {
    struct State;

    std::string userId;
    bool is_unread = false;
    std::string stateId;

    FIELDS(userId, is_unread, stateId)
};

struct StateMessage::State {
    std::vector<StateMessage> StateMessages;

    FIELDS(StateMessages)
};

/// Each map is by user id.
struct AllFriendsInfo {
    ContentMap contents;
    OrderedMap<std::string, Ref<friend_user_info>> friends;
    OrderedMap<std::string, Ref<new_user_info>> userinfos;

    FIELDS(contents, friends, userinfos)
};

struct active_group {
    std::string group_name;
    std::string group_id;

    FIELDS(group_name, group_id)
};

struct file_info {
    std::string asset_id;
    std::string file_url;
    std::string file_md5;

    FIELDS(asset_id, file_url, file_md5)
};

}  // namespace diorama
