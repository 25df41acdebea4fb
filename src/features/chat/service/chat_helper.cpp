/*
 * Sorts catalogue assets into the chat's kinds of action and answers small questions about assets
 * and messages. For an emotion the kind depends on two pid lists, taken from the chat's
 * configuration singleton if it has them and otherwise parsed from the tables on the spot. The
 * code keeps no state of its own; the results come from the catalogue, the configuration or the
 * arguments.
 */
#include "features/chat/service/chat_helper.h"

#include <algorithm>

#include "catalog/pavra_schema.pb.h"
#include "catalog/schema.pb.h"
#include "catalog/schema_tool.h"
#include "catalog/table_file.h"
#include "features/chat/actions/chat_conf.h"
#include "services/assets/service_asset_mgr.h"
#include "services/modules/base_module_entry.h"
#include "services/modules/module_mgr.h"
#include "space/elements/cso_furniture_helper.h"
#include "space/interaction/avatar_components.h"

namespace diorama {
namespace {

// Keeps the first occurrence of each pid, so rows 7, 3, 7 give {7, 3}. An Error from parsing is
// logged and yields an empty list, which callers can't tell from a table without rows.
template <class Table>
std::vector<std::int64_t> DistinctPIds(const TableBytes& bytes) {
    std::vector<std::int64_t> pids;
    try {
        const Table table = ParseTable<Table>(bytes);
        for (const auto& row : table.data_list()) {
            if (std::ranges::find(pids, row.p_id()) == pids.end()) pids.push_back(row.p_id());
        }
    } catch (const Error& error) {
        Log::Warning("The chat's table cannot be read: {}", error.what());
    }
    return pids;
}

bool Lists(const std::vector<std::int64_t>& pids, std::int64_t pid) {
    return std::ranges::find(pids, pid) != pids.end();
}

}  // namespace

std::vector<std::int64_t> ChatHelper::GetPassivePIdList() {
    return DistinctPIds<::cfg::TbPassiveAniData>(SchemaTool::GetPassiveAniData());
}

std::vector<std::int64_t> ChatHelper::GetUrgePIdList() {
    return DistinctPIds<::cfg::TbUrgeData>(SchemaTool::GetUrgeData());
}

ChatResType ChatHelper::GetActionType(std::string_view assetId) {
    const std::string_view asset = assetId == "pokeMessage" ? kPokeAssetId : assetId;
    ::Asset::AssetType type{};
    // The look-up returns the row and also writes the type. A posture is settled by type alone;
    // the later kinds need the row's class, and a null row fails both casts and ends as ErrorType.
    const auto* row = ServiceAssetMgr::Instance()->GetConf(asset, &type);
    if (type == ::Asset::AssetType_Posture) return ChatResType::Pose;
    if (const auto* emotion = dynamic_cast<const ::Asset::Emotion*>(row)) {
        // The tables are read once at start-up; before that, each look-up reads them.
        const auto& conf = *ChatIMChatConfMgr::Instance();
        const auto* passive = conf.PassivePIds();
        const auto* urge = conf.UrgePIds();
        // Passive is tested before urge, so a pid in both lists counts as Passive.
        if (Lists(passive ? *passive : GetPassivePIdList(), emotion->pid())) {
            return ChatResType::Passive;
        }
        if (Lists(urge ? *urge : GetUrgePIdList(), emotion->pid())) return ChatResType::Hurry;
        return ChatResType::Emotional;
    }
    if (const auto* prop = dynamic_cast<const ::Asset::Prop*>(row)) {
        // Only one or two seats give a kind; a prop with none, or with three, falls through to
        // ErrorType.
        if (prop->seat_list_size() == 1) return ChatResType::Pose;
        if (prop->seat_list_size() == 2) return ChatResType::Together;
    }
    return ChatResType::ErrorType;
}

bool ChatHelper::IsImBackground(const std::string& assetId) {
    ::Asset::AssetType type{};
    ServiceAssetMgr::Instance()->GetConf(assetId, &type);
    return type == ::Asset::AssetType_IMBackground;
}

// If several motions are sit props, the container's iteration order decides which is returned.
std::string ChatHelper::HasSit(const AvatarMotionComponent& motion) {
    for (const auto& [assetId, _] : motion.Motion()) {
        if (CSOFurnitureHelper::IsSitProp(assetId)) return assetId;
    }
    return {};
}

void ChatHelper::ShowResourceLoading(std::string_view itemId, bool isShow) {
    if (itemId.empty()) return;
    const auto module = ModuleMgr::Instance()->CurrentModule<BaseModuleEntry>();
    if (!module) return;
    module->SendUIMessage("updateLoadingStatus", Json{{"isShow", isShow}, {"item_id", itemId}});
}

// The comparison is exact and case-sensitive: "QX:TxtMsg" gives Type, but "QX:txtmsg" gives Free.
ChatInputState CastActionType2InputState(std::string_view actionType) {
    if (actionType == "QX:TxtMsg") return ChatInputState::Type;
    if (actionType == "QX:VcMsg") return ChatInputState::Voice;
    if (actionType == "QX:PhotoMsg") return ChatInputState::Photo;
    if (actionType == "QX:ImgMsg") return ChatInputState::Image;
    return ChatInputState::Free;  // "QX:End", and anything else.
}

}  // namespace diorama
