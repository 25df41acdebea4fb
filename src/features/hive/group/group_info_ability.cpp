/*
 * Asks the host's group service for a group record or an invitation and turns the reply into a
 * plain result. Failures come back as values, not exceptions: the host's own code when the call
 * fails, -1 when its answer cannot be read.
 */
#include "features/hive/group/group_info_ability.h"

#include "bridge/host_names.h"
#include "bridge/native_manager.h"

namespace diorama {

Task<HiveGroupInfoReply> HiveModuleGetGroupInfoAbility::GetGroupInfo(std::string groupId) {
    const auto reply = co_await NativeManager::SendNativeService(
        HostApi::GroupChatInfoService::kGetGroupInfo, Json{{"groupid", groupId}});
    if (!reply->IsValid()) co_return HiveGroupInfoReply{nullptr, reply->Error().code};
    // A result that is no object is no group: reading it leniently would give an empty one.
    const auto record = reply->TryResultAs<Json>();
    if (!record || !record->is_object()) co_return HiveGroupInfoReply{nullptr, -1};
    Ref<HiveGroupModel> model;
    try {
        // An object can still fail to convert, for instance through a field of the wrong type; the
        // catch turns that into -1 so that it does not escape the coroutine.
        model = FromJson<Ref<HiveGroupModel>>(*record);
    } catch (const JsonError&) {
        co_return HiveGroupInfoReply{nullptr, -1};
    }
    // Sorted before the record is handed out, so that callers can rely on the order.
    model->SortMembers();
    co_return HiveGroupInfoReply{std::move(model), 0};
}

Task<bool> HiveModuleGetGroupInfoAbility::ShareMiniGroup(std::string targetGroupId) {
    const auto reply = co_await NativeManager::SendNativeService(
        HostApi::GroupChatInfoService::kInviteToMiniGroup, Json{{"groupid", targetGroupId}});
    co_return reply->IsValid();
}

}  // namespace diorama
