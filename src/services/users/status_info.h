#pragma once

#include "services/users/content_info.h"
#include "services/users/equipment_conf.h"

namespace diorama {

enum class StatusType {
    Invalid,
    Text,
    Photo,
    Video,
    Repost,
    Note,
    Voice,
    Music,
    PropRemold,
    Comment
};

inline constexpr int UnknownStatusType = 1030;

struct TagBean {
    int groupId = 0;
    int clipsNum = 0;
    std::string min_uv;

    FIELDS(groupId, clipsNum, min_uv)
};

/// A user's status post, as the bubble over their avatar shows it.
struct StatusConf {
    int isDefault = 0;  ///< 1 if there is nothing to show.
    std::string status;
    std::string idea;  ///< The post's text.
    std::string img_url;
    std::string video_url;
    std::string music_url;
    StatusType state_type = StatusType::Invalid;
    int statusSlots = 0;
    int index = 0;
    std::string id;
    std::optional<TagBean> tag;
    std::optional<audio_info> audio;
    Ref<new_content_info> fromStatus;  ///< What was reposted.
    Ref<new_content_info> srcContent;
    std::string docId;
    std::string docType;
    int commentsTotal = 0;
    int likesTotal = 0;
    std::string name;
    std::string icon;
    std::int64_t create_at = 0;
    std::int64_t update_at = 0;
    bool isUnread = true;
    bool isDeleted = false;
};

struct StatusInfo {
    EquipmentInfo statusEquipmentInfo;  ///< The status that the avatar acts out, if any.
    StatusConf statusConf;
};

}  // namespace diorama
