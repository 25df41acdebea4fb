#include "features/hive/records.h"

#include <algorithm>
#include <iterator>

namespace diorama {

void HiveGroupModel::SortMembers() {
    // An insertion sort keeps members of one join time in the host's order; groups are small.
    for (auto it = GroupMembers.begin(); it != GroupMembers.end(); ++it) {
        const auto at =
            std::upper_bound(GroupMembers.begin(), it, *it,
                             [](const HiveGroupMemberModel& a, const HiveGroupMemberModel& b) {
                                 return a.JoinTime < b.JoinTime;
                             });
        std::rotate(at, it, std::next(it));
    }
}

}  // namespace diorama
