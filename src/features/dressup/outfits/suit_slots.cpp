/*
 * Builds slot masks from the config tables: one joins all the slots an outfit covers, the other
 * gives those of a single asset. Both read the tables anew on each call and keep no state.
 */
#include "features/dressup/outfits/suit_slots.h"

#include <array>

#include "avatar/model/actor_tools.h"
#include "catalog/schema.pb.h"
#include "catalog/schema_tool.h"

namespace diorama::SuitSlots {
namespace {

constexpr std::array kSuitSlotTypes{1009, 1010, 1017, 1011, 2026, 1021, 1022, 1023, 1024, 2006};
constexpr int kBodyMainType = 2;

}  // namespace

SlotBites InitSuitSlotBites() {
    SlotBites slots;
    for (const int id : kSuitSlotTypes) {
        if (const auto* row = SchemaTool::GetTableItem<cfg::TbSlotType, int>(id))
            slots |= SlotBites::FromString(row->slotid());
    }
    // May meet rows that the list above already added; setting the same bits twice changes
    // nothing.
    for (const auto& [id, row] : SchemaTool::GetTable<cfg::TbSlotType, int>()) {
        if (row && row->maintype() == kBodyMainType) slots |= SlotBites::FromString(row->slotid());
    }
    return slots;
}

SlotBites GetSlotBites(std::string_view assetId) {
    const cfg::SlotType* slotType = ActorTools::GetSlotConfigByAssetId(assetId);
    return slotType ? SlotBites::FromString(slotType->slotid()) : SlotBites::Zero;
}

}  // namespace diorama::SuitSlots
