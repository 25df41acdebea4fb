/*
 * Answers questions about the group's members, edits the group record in place, and keeps track of
 * the room in focus. Queries read through one accessor that stands in an empty list for a missing
 * record, so they need no null checks of their own. Edits change the record behind its reference
 * and must announce that themselves. A change of the focused room is passed on to the current hive
 * module.
 */
#include "features/hive/components.h"

#include <algorithm>
#include <utility>

#include "features/hive/hive_module.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"

namespace diorama {

const std::vector<HiveGroupMemberModel>& HiveGroupDataComponent::Members() const {
    // Static, so that the returned reference stays valid after the call.
    static const std::vector<HiveGroupMemberModel> kNone;
    return Value() ? Value()->GroupMembers : kNone;
}

std::vector<std::string> HiveGroupDataComponent::GetUserIdArray() const {
    std::vector<std::string> ids;
    for (const auto& member : Members()) ids.push_back(member.UserId);
    return ids;
}

std::string HiveGroupDataComponent::GetUserIdStrings() const {
    std::string joined;
    const char* separator = "";
    for (const auto& member : Members()) {
        // The exchange yields "" the first time and "," from then on, so ids "a" and "b" give
        // "a,b" and no members give an empty string.
        joined += std::exchange(separator, ",");
        joined += member.UserId;
    }
    return joined;
}

std::vector<std::string> HiveGroupDataComponent::GetWaitingUserIdList() const {
    std::vector<std::string> ids;
    for (const auto& member : Members()) {
        if (member.IsWaiting()) ids.push_back(member.UserId);
    }
    return ids;
}

std::int64_t HiveGroupDataComponent::GetWaitingUserTime(std::string_view userId) const {
    // Both calls of Members() return the same vector, which makes the iterators comparable.
    const auto found = std::ranges::find(Members(), userId, &HiveGroupMemberModel::UserId);
    // The member's type is not checked, so an id that is no longer waiting still gives its join
    // time.
    return found == Members().end() ? 0 : found->JoinTime;
}

std::vector<HiveGroupMemberModel> HiveGroupDataComponent::GetGroupMember(
    std::string_view userId) const {
    // The matches are copies: changing them leaves the record as it was.
    std::vector<HiveGroupMemberModel> found;
    for (const auto& member : Members()) {
        if (member.UserId == userId) found.push_back(member);
    }
    return found;
}

bool HiveGroupDataComponent::IsUserInGroup(std::string_view userId) const {
    return std::ranges::find(Members(), userId, &HiveGroupMemberModel::UserId) != Members().end();
}

bool HiveGroupDataComponent::IsMeInGroup() const {
    return IsUserInGroup(DataCenter::Instance()->MyUserId);
}

bool HiveGroupDataComponent::IsMeInWaitingList() const {
    const auto waiting = GetWaitingUserIdList();
    return std::ranges::find(waiting, DataCenter::Instance()->MyUserId) != waiting.end();
}

std::vector<std::string> HiveGroupDataComponent::GetAllUserOfficialTags() const {
    std::vector<std::string> tags;
    if (!Value() || !Value()->UserOfficialTags) return tags;
    for (const auto& [userId, ofUser] : *Value()->UserOfficialTags) {
        // Tags are not merged: one that two users carry appears twice.
        tags.insert(tags.end(), ofUser.begin(), ofUser.end());
    }
    return tags;
}

bool HiveGroupDataComponent::IsGroupFull() const {
    // Waiting members count as well. With a ceiling of 50, 50 members are full and 49 are not.
    return Value() && Value()->Ceiling == static_cast<int>(Value()->GroupMembers.size());
}

void HiveGroupDataComponent::RemoveGroupMember(std::string_view userId) {
    if (!Value()) return;
    std::erase_if(Value()->GroupMembers,
                  [&](const HiveGroupMemberModel& member) { return member.UserId == userId; });
    // The list was edited behind an unchanged reference, so the change has to be announced by
    // hand. This happens even when no member matched, but not without a record.
    ForceDirty();
}

void HiveGroupDataComponent::RefreshOfficialMember(std::string_view userId) {
    if (Value()) {
        // Searches the record's own list, as Members() is const and the member found is to be
        // changed.
        const auto found =
            std::ranges::find(Value()->GroupMembers, userId, &HiveGroupMemberModel::UserId);
        // Only a waiting member is promoted; other user types stay as they are.
        if (found != Value()->GroupMembers.end() && found->IsWaiting()) {
            found->UserType = kHiveOfficialUserType;
        }
    }
    ForceDirty();
}

void HiveZoneCommonDataComponent::SetCommonData(const Ref<SpaceCommonModel>& common) {
    // Null keeps the climate and lights set before.
    if (!common) return;
    ClimateModel = common->ClimateModel;
    LightModel = common->LightModel;
}

namespace {

/// Hands the room in focus to the hive module, if that is the current one.
void SetMuduleEntryNearInfo(const std::string& spaceId) {
    if (const auto module = ModuleMgr::Instance()->CurrentModule<HiveModuleEntry>()) {
        module->SetNearInfo(spaceId);
    }
}

}  // namespace

void HiveZoneCurrentSpaceDataComponent::SetSpaceId(std::string spaceId) {
    spaceId_ = std::move(spaceId);
    // The parameter has been moved from by now, so the stored id is passed on.
    SetMuduleEntryNearInfo(spaceId_);
}

void HiveZoneCurrentSpaceDataComponent::SetSpaceInfor(std::string spaceId,
                                                      const Ref<CObject>& cobject) {
    // The object is set before the id, so both already match when the module hears of the change.
    spaceCObject_ = cobject;
    SetSpaceId(std::move(spaceId));
}

}  // namespace diorama
