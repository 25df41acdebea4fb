/*
 * Finds worn items that claim the same slot and reports them in one tracking event. The ids come
 * from the user's record, each is turned into its slots through the asset tables, the pairs are
 * compared, and the clashing ones are joined into a text. Data passes only through arguments and
 * return values, with no state kept between calls.
 */
#include "features/dressup/conflicts/cloth_conflict.h"

#include "avatar/model/actor_tools.h"
#include "base/ordered_map.h"
#include "bridge/business_track_helper.h"
#include "catalog/pavra_schema.pb.h"
#include "catalog/schema.pb.h"
#include "engine/scene/scene.h"
#include "services/users/user_info.h"

namespace diorama::ClothConflict {

std::vector<std::string> GetAssetIds(const asset_user_info& record) {
    std::vector<std::string> ids;
    if (!record.userinfos || !record.userinfos->dress_data) return ids;
    const Equipments& data = *record.userinfos->dress_data;
    // Without a role state the facial and sticker ids are left out too, not only the clothes.
    if (data.dress.empty()) return ids;
    ids.insert(ids.end(), data.facial.begin(), data.facial.end());
    ids.insert(ids.end(), data.sticker.begin(), data.sticker.end());
    const auto* normal = data.dress.Find(kNormalDress);
    const auto* sleep = data.dress.Find(kSleepDress);
    if (normal && !normal->item.empty()) {
        ids.insert(ids.end(), normal->item.begin(), normal->item.end());
    } else if (sleep && !sleep->item.empty()) {
        ids.insert(ids.end(), sleep->item.begin(), sleep->item.end());
    }
    return ids;
}

std::optional<SlotBites> ConvertAssetIdToSlot(std::string_view assetId) {
    const cfg::SlotType* slotType = ActorTools::GetSlotConfigByAssetId(assetId);
    if (!slotType) return std::nullopt;
    return SlotBites::FromString(slotType->slotid());
}

std::string SpliceAssetId(std::string_view first, std::string_view second) {
    std::string text(first);
    text += '-';
    text += second;
    return text;
}

std::string SpliceConflictList(const std::vector<std::string>& conflicts) {
    std::string text;
    // The separator also follows the last entry: "a-b" and "c-d" give "a-b,c-d,".
    for (const std::string& conflict : conflicts) {
        text += conflict;
        text += ',';
    }
    return text;
}

std::vector<std::string> FindConflicts(const std::vector<std::string>& assetIds) {
    // Each distinct id is looked up once, and a missing result is remembered as well. The slots
    // list stays parallel to assetIds, so one index serves both.
    StringMap<std::optional<SlotBites>> known;
    std::vector<std::optional<SlotBites>> slots;
    slots.reserve(assetIds.size());
    for (const std::string& id : assetIds) {
        auto found = known.find(id);
        if (found == known.end()) found = known.emplace(id, ConvertAssetIdToSlot(id)).first;
        slots.push_back(found->second);
    }
    std::vector<std::string> conflicts;
    for (std::size_t i = 0; i < assetIds.size(); ++i) {
        if (!slots[i]) continue;
        // Starting after i reports a pair once and never compares a position with itself. With a,
        // b and c, where only a and c share a slot, the result is the single entry "a-c".
        for (std::size_t j = i + 1; j < assetIds.size(); ++j) {
            if (slots[j] && slots[i]->Conflict(*slots[j]))
                conflicts.push_back(SpliceAssetId(assetIds[i], assetIds[j]));
        }
    }
    return conflicts;
}

void CheckClothConflictAndRecord(const Ref<asset_user_info>& record) {
    if (!record) return;
    const std::vector<std::string> conflicts = FindConflicts(GetAssetIds(*record));
    if (conflicts.empty()) return;
    // Without an active scene the event still goes out, with an empty page name.
    const auto active = engine::Scene::Active();
    BusinessTrackHelper::CustomPerformanceEvent(
        BusinessTrackHelper::Builder()
            .SetParam("op_name", "dressConf")
            .SetParam("cp_status", "error")
            .SetParam("asset_id", SpliceConflictList(conflicts))
            .SetParam("previous_page", active ? active->Name() : std::string()),
        "opcp_dressConfCPend");
}

}  // namespace diorama::ClothConflict
