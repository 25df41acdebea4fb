#pragma once

#include <string>

#include "base/task.h"
#include "entity/ability.h"
#include "features/hive/records.h"

namespace diorama {

/// What the group service answered: the record and 0, or null and the host's error code (-1 for
/// a success whose result does not read as a group).
struct HiveGroupInfoReply {
    Ref<HiveGroupModel> model;
    int code = 0;
};

/// The host's group service, on the module's object and on the zone's.
class HiveModuleGetGroupInfoAbility final : public CSOAbilityComponent {
public:
    /// "GroupChatInfoService/getGroupInfo" {"groupid"}; the members come sorted by join time.
    Task<HiveGroupInfoReply> GetGroupInfo(std::string groupId);
    /// "GroupChatInfoService/inviteToMiniGroup" {"groupid"}: whether the host has done it. A
    /// refusal is meant to be ignored.
    Task<bool> ShareMiniGroup(std::string targetGroupId);
};

}  // namespace diorama
