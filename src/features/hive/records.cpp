#include "features/hive/records.h"

#include <algorithm>

namespace diorama {

void HiveGroupModel::SortMembers() {
    std::ranges::stable_sort(GroupMembers, {}, &HiveGroupMemberModel::JoinTime);
}

}  // namespace diorama
