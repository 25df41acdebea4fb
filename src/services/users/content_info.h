/*
 * Defines the records of a post and of what it carries: pictures, videos, music, sounds, a status
 * and the author. new_content_info ties them together, and points to further records of its own
 * type for reposts and for music that is playing or comes next. FIELDS names the members that are
 * visited when a record is read or written, so a new member has to be added there as well.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

// What users post, as the host delivers it. Times are Unix milliseconds.

namespace diorama {

// The values count up from 1, so Comment is 9. They arrive as numbers, and a new kind put in the
// middle would shift those after it.
enum class ContentTypeEnum {
    OnlyText = 1,
    PhotoAndText,
    Video,
    RePost,
    Note,
    Voice,
    MusicWall,
    PropRemold,
    Comment
};

struct Music {
    std::string music_type;
    std::string music_id;
    std::string music_name;
    std::string music_cover;
    std::string music_url;
    int music_duration = 0;

    FIELDS(music_type, music_id, music_name, music_cover, music_url, music_duration)
};

/// A status that the author's avatar acts out.
struct new_personal_state {
    int index = 0;
    std::string asset_id;
    int asset_type = 0;
    std::string state_name;
    std::string state_image_url;
    std::string square_state_image_url;
    int pendant_type = 0;

    FIELDS(index, asset_id, asset_type, state_name, state_image_url, square_state_image_url,
           pendant_type)
};

struct audio_info {
    std::string url;
    int duration = 0;

    FIELDS(url, duration)
};

struct ip_info {
    std::string ip;
    std::string region;

    FIELDS(ip, region)
};

/// A content's author.
struct User_Info {
    std::string userid;
    std::string nickname;
    std::string profile;
    int status = 0;
    int vip_status = 0;
    int friends_status = 0;
    std::string notename;

    FIELDS(userid, nickname, profile, status, vip_status, friends_status, notename)
};

/// A status post, a post in a space or one of its containers, a note or a piece of music.
struct new_content_info final : Object {
    struct image {
        int image_height = 0;
        int image_width = 0;
        std::string image_url;
        std::string extra;

        FIELDS(image_height, image_width, image_url, extra)
    };

    struct video {
        int image_height = 0;
        int image_width = 0;
        std::string cover_image_url;
        int video_height = 0;
        int video_width = 0;
        std::string video_url;

        FIELDS(image_height, image_width, cover_image_url, video_height, video_width, video_url)
    };

    int is_deleted = 0;
    // A value of 1.5 therefore counts as 1; comparing the float itself with 1 would miss it.
    float audit_status = 0;  ///< Its whole part: 1 shows it to its author alone, 2 to nobody.
    std::string content_id;
    std::string text;
    std::vector<image> images;
    // Optional, so that having no such image differs from an image whose fields are empty.
    std::optional<image> origin_image;
    std::vector<video> videos;
    std::vector<Music> music;
    // A Ref, since a struct cannot hold itself by value. If C reposts B, which reposts A, this is
    // B for C, while root_content is A.
    Ref<new_content_info> repost_content;
    std::string repost_content_id;  ///< Empty unless it is a repost.
    std::string root_content_id;    ///< Where a chain of reposts began.
    Ref<new_content_info> root_content;
    int comments_total = 0;
    int likes_total = 0;
    int liked = 0;
    std::vector<new_personal_state> pendent_list;
    // Needs 64 bits: present times in milliseconds are above 1.7 trillion, and a 32-bit integer
    // ends near 2.1 billion.
    std::int64_t created_time = 0;
    std::string userid;
    int feed_top = 0;
    // Starts as 0, which is none of the enumerators, so a content whose type was never set matches
    // no kind.
    ContentTypeEnum content_type{};
    int publish_scene = 0;
    std::optional<User_Info> user_info;
    std::string space_id;
    std::string container_id;
    std::string container_topic;
    std::string font;
    std::vector<audio_info> audios;
    std::optional<ip_info> ip;
    bool needShowBubble = true;
    std::string bg_color;
    int play_status = 0;
    // Belongs with current_music_play_offset, which is right for this moment only. While the music
    // plays on, the time passed since then comes on top of it.
    std::int64_t play_music_calculation_ts = 0;  ///< When the play offset was taken.
    Ref<new_content_info> current_music;
    int current_music_play_offset = 0;
    Ref<new_content_info> next_music;

    bool CheckContentTypeIncludePic() const {
        using enum ContentTypeEnum;
        // Goes by the kind alone and never looks at `images`, which may still be empty when this
        // is true. Video, RePost and Note give false, even if pictures are present.
        return content_type == PhotoAndText || content_type == Voice || content_type == MusicWall ||
               content_type == PropRemold;
    }

    FIELDS(is_deleted, audit_status, content_id, text, images, origin_image, videos, music,
           repost_content, repost_content_id, root_content_id, root_content, comments_total,
           likes_total, liked, pendent_list, created_time, userid, feed_top, content_type,
           publish_scene, user_info, space_id, container_id, container_topic, font, audios, ip,
           needShowBubble, bg_color, play_status, play_music_calculation_ts, current_music,
           current_music_play_offset, next_music)
};

using ContentList = std::vector<Ref<new_content_info>>;
using ContentMap = OrderedMap<std::string, Ref<new_content_info>>;

}  // namespace diorama
