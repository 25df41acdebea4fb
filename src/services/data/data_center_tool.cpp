/*
 * Turns a post into the record that a status bubble is drawn from. GetStatusInfo first asks
 * CheckContentCanShow, and a refused post is then treated like a missing one. Otherwise
 * CreateStatusConf copies the fields over and works out the type of the post, from which isDefault
 * and docType follow. Nothing is kept between calls; DataCenter is asked only whether the author
 * is the signed-in user.
 */
#include "services/data/data_center_tool.h"

#include "base/numbers.h"
#include "services/data/data_center.h"

namespace diorama {
namespace {

constexpr int kAuditAuthorOnly = 1;
constexpr int kAuditHidden = 2;

// The order decides: a repost with a video is a Repost, a video with pictures a Video. Two images
// make a Note, one a Photo, whether or not there is text.
StatusType TypeOfPost(const new_content_info& content) {
    if (!content.repost_content_id.empty()) return StatusType::Repost;
    if (!content.videos.empty()) return StatusType::Video;
    if (content.images.size() > 1) return StatusType::Note;
    if (!content.images.empty()) return StatusType::Photo;
    return content.text.empty() ? StatusType::Invalid : StatusType::Text;
}

void Describe(const new_content_info& content, StatusConf& conf) {
    conf.status = conf.docId = conf.id = content.content_id;
    conf.idea = content.text;
    conf.create_at = conf.update_at = content.created_time;
    conf.commentsTotal = content.comments_total;
    conf.likesTotal = content.likes_total;
    conf.fromStatus = content.repost_content;
    conf.state_type = TypeOfPost(content);

    if (!content.pendent_list.empty()) {
        const new_personal_state& pendant = content.pendent_list.front();
        conf.index = pendant.index;
        conf.name = pendant.state_name;
        conf.icon = pendant.square_state_image_url;
    }
    if (!content.images.empty()) conf.img_url = content.images.front().image_url;
    if (!content.videos.empty()) conf.video_url = content.videos.front().video_url;
    // Replaces the image set above with the cover. The type is Video only if there is a video, so
    // front() is valid; a repost keeps its first image.
    if (conf.state_type == StatusType::Video) conf.img_url = content.videos.front().cover_image_url;
}

}  // namespace

bool DataCenterTool::CheckContentCanShow(const Ref<new_content_info>& content) {
    if (!content || content->is_deleted == 1) return false;
    // A status other than these two shows to everyone.
    const int audit = TruncateToInt(content->audit_status);
    if (audit == kAuditHidden) return false;
    return audit != kAuditAuthorOnly || DataCenter::Instance()->IsMe(content->userid);
}

StatusConf DataCenterTool::CreateStatusConf(const Ref<new_content_info>& content) {
    StatusConf conf;
    if (content) Describe(*content, conf);
    conf.isDefault = conf.state_type == StatusType::Invalid ? 1 : 0;
    conf.docType = GetDocType(conf.state_type, conf);
    return conf;
}

std::string DataCenterTool::GetDocType(StatusType stateType, const StatusConf& conf) {
    // A photo with text is "mix_msg", without it "image_msg". Text posts are excepted because
    // their idea is the post itself.
    if (!conf.idea.empty() && conf.state_type != StatusType::Text) return "mix_msg";
    switch (stateType) {
        case StatusType::Text: return "text_msg";
        case StatusType::Photo: return "image_msg";
        case StatusType::Video: return "video_msg";
        case StatusType::Voice: return "audio_msg";
        default: return "others";
    }
}

StatusInfo DataCenterTool::GetStatusInfo(const Ref<new_content_info>& content) {
    if (!CheckContentCanShow(content)) return {.statusConf = CreateStatusConf(nullptr)};

    StatusInfo info{.statusConf = CreateStatusConf(content)};
    if (!content->pendent_list.empty()) {
        info.statusEquipmentInfo = {.assetId = content->pendent_list.front().asset_id,
                                    .isSupport = false};
    }
    return info;
}

}  // namespace diorama
