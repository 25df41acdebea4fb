#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "features/hive/records.h"

// The contents of the group's instant messages, which the host relays as JSON text in the
// envelope's "content". A null or missing member keeps its default.

namespace diorama {

/// "QX:GroupAdded": members invited into the group, who wait in their trial stay.
struct AddMemberMsg {
    /// The most invites that one message may carry: a group chat's members many times over. A
    /// longer message is refused whole.
    static constexpr std::size_t kMaxInvites = 500;

    /// A null entry is no invite.
    std::vector<std::optional<HiveGroupMemberModel>> AddMembers;
    std::string Type;  ///< Carried.

    FIELDS((AddMembers, "invites"), (Type, "group_type"))
};

/// "QX:GroupUpdateMember": a member's standing changed; "official" ends their trial.
struct HiveUpdateMemberMsg {
    std::string OperatorId;  ///< The member concerned.
    std::string Type;

    FIELDS((OperatorId, "operatorId"), (Type, "type"))
};

struct HiveRemoveMemberModel {
    std::string ExecuteeId;    ///< The member who left.
    std::string ExecuteeName;  ///< Carried.

    FIELDS((ExecuteeId, "executeeId"), (ExecuteeName, "executeeName"))
};

/// "QX:RemoveMember": members who quit ("quit"), were removed ("kickoff") or whose trial ran out
/// ("timeout").
struct HiveRemoveMemberMsg {
    std::vector<HiveRemoveMemberModel> RemoveMembers;
    std::string Type;

    FIELDS((RemoveMembers, "removeMembers"), (Type, "type"))
};

}  // namespace diorama
