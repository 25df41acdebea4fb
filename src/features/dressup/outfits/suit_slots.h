#pragma once

#include <string_view>

#include "services/users/slot_bites.h"

namespace diorama {

/// The slots that an outfit is made of: what a suit takes off when it goes on, and the only items
/// that a saved outfit keeps.
namespace SuitSlots {

/// The make-up, face-sticker, hair, painted-moustache, 3D-moustache, ear and glasses slots, and
/// every slot of the body. Slot types without a row are left out.
SlotBites InitSuitSlotBites();

/// The slots of a cloth, sticker, facial or face ornament; zero for anything else, for an unknown
/// id and for a slot type without a row.
SlotBites GetSlotBites(std::string_view assetId);

}  // namespace SuitSlots
}  // namespace diorama
