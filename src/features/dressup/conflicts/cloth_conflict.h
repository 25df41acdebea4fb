#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "services/users/slot_bites.h"

namespace diorama {

struct asset_user_info;

/// The check of a saved dress for items that claim one slot, which the editor reports when it
/// opens. It only reports: neither the record nor the avatar changes.
namespace ClothConflict {

/// The facial ids, the sticker ids, then the "normal" items, or the "sleep" ones when "normal" has
/// none. Empty without dress data or role states. Duplicates are kept.
std::vector<std::string> GetAssetIds(const asset_user_info& record);

/// The slots of an asset, or none when its rows are missing.
std::optional<SlotBites> ConvertAssetIdToSlot(std::string_view assetId);

/// "first-second".
std::string SpliceAssetId(std::string_view first, std::string_view second);

/// Each conflict followed by ",".
std::string SpliceConflictList(const std::vector<std::string>& conflicts);

/// Every pair of positions whose items share a slot, in order; ids without slots take no part.
std::vector<std::string> FindConflicts(const std::vector<std::string>& assetIds);

/// Sends "opcp_dressConfCPend" when the record's dress has conflicts.
void CheckClothConflictAndRecord(const Ref<asset_user_info>& record);

}  // namespace ClothConflict
}  // namespace diorama
