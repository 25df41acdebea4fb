#pragma once

#include <optional>
#include <string>
#include <vector>

#include "entity/ability.h"
#include "entity/dirty_component.h"
#include "entity/state.h"

namespace diorama {

/// A moderator's read-only look at a zone, with one way back.
class PersonalZoneReviewModeState final : public CSOState {
    void OnActive(bool active) override;
    void OnExit() override;
};

}  // namespace diorama
