#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

// The records of the hive: the module's parameters and the group record of the host's group
// service. JSON keys are as the host writes them; a null or missing member keeps its default.

namespace diorama {

/// The module's parameters. The module and its zone share one instance, so a change of `state`
/// made in the zone is seen by the next zone too.
struct HiveModuleParams : Object {
    std::string previousPage;  ///< Carried.
    std::string groupId;       ///< The group whose apartment is shown.
    int isOpen = 0;            ///< Carried.
    int state = 0;             ///< 2 asks for the group's join page at once; set back to 0 after.
    int applySource = 0;       ///< Passed on to the host's group pages as "applySource".

    FIELDS(previousPage, groupId, isOpen, state, applySource)
};

/// A member still in the trial stay, not yet official.
inline constexpr int kHiveWaitingUserType = 3;
inline constexpr int kHiveOfficialUserType = 2;
/// The group's "status" once it has been dissolved.
inline constexpr int kHiveGroupDissolved = 21;

struct HiveGroupMemberModel {
    std::string UserId;  ///< Also the id of the member's room.
    std::string NickName;
    int Sex = 0;
    int UserType = 0;           ///< 3 waiting, 2 official; others are kept as they came.
    std::int64_t JoinTime = 0;  ///< In ms; for a waiting member, when the wait began.
    int IsOnDuty = 0;

    FIELDS((UserId, "userid"), (NickName, "nickname"), (Sex, "sex"), (UserType, "user_type"),
           (JoinTime, "join_time"), (IsOnDuty, "is_on_duty"))

    bool IsWaiting() const { return UserType == kHiveWaitingUserType; }
};

/// A group as the host's group service describes it. Its members are kept sorted by join time,
/// earliest first.
struct HiveGroupModel : Object {
    int DistributionStatus = 0;  ///< Non-zero: always six room slots.
    std::string GroupId;
    std::string GroupName;
    std::string GroupDesc;
    std::string OwnerUserId;
    int ForbiddenType = 0;
    std::vector<HiveGroupMemberModel> GroupMembers;
    int Status = 0;  ///< 21: dissolved.
    /// Tags by user id, in key order; absent in many records.
    std::optional<std::map<std::string, std::vector<std::string>>> UserOfficialTags;
    int Ceiling = 0;  ///< The most members the group can hold.

    FIELDS((DistributionStatus, "distribution_status"), (GroupId, "group_id"),
           (GroupName, "group_name"), (GroupDesc, "group_desc"), (OwnerUserId, "owner_userid"),
           (ForbiddenType, "forbidden_type"), (GroupMembers, "group_members"), (Status, "status"),
           (UserOfficialTags, "user_official_tags"), (Ceiling, "ceiling"))

    /// Orders the members by join time; those who joined at the same time keep their order.
    void SortMembers();
};

}  // namespace diorama
