#pragma once

#include "entity/state.h"

namespace diorama {

/// A moderator's read-only look at a zone, with one way back.
class PersonalZoneReviewModeState final : public CSOState {
    void OnActive(bool active) override;
    void OnExit() override;
};

}  // namespace diorama
