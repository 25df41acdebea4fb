#pragma once

#include "services/users/status_info.h"

namespace diorama {

/// Turns a user's status post into what their bubble shows. The content may be empty throughout.
class DataCenterTool {
public:
    /// Whether the signed-in user may see it: one that is under review shows to its author alone.
    static bool CheckContentCanShow(const Ref<new_content_info>& content);

    static StatusConf CreateStatusConf(const Ref<new_content_info>& content);

    /// The kind of post, as analytics name it.
    static std::string GetDocType(StatusType stateType, const StatusConf& conf);

    /// The default bubble for a content that may not be shown.
    static StatusInfo GetStatusInfo(const Ref<new_content_info>& content);
};

}  // namespace diorama
