#pragma once

#include "entity/state.h"

namespace diorama {

/// Registered for the zone pool's sake; the zone itself never enters them.
class PersonalZoneDestroyState final : public CSOState {};
class PersonalZoneBackToPoolState final : public CSOState {};

}  // namespace diorama
