#pragma once

#include <vector>

#include "base/event.h"
#include "entity/ability.h"
#include "space/document/kind_markers.h"
#include "space/gestures/space_selection_ability.h"

namespace diorama {

/// Added by the zone's builder; nothing calls them.
class PersonalZoneSaveAbility final : public CSOAbilityComponent {};
class PersonalZoneResetAbility final : public CSOAbilityComponent {};

}  // namespace diorama
