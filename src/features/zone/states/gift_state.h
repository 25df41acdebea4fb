#pragma once

#include "entity/state.h"

namespace diorama {

/// The tab that the gift shop opens on.
enum class PersonalZoneGiftStateMenu { Effect = 0, Diy = 1 };

/// A visitor chooses a gift for the zone's owner: the gift shop opens over the room, under the
/// gift camera. The shop itself leaves the state, through `enterPreviewState` or the module.
class PersonalZoneGiftState final : public CSOState {
    void OnEnter(const Args& args) override;
    void OnActive(bool active) override;
    void OnUpdate() override;
    void OnExit() override;

    PersonalZoneGiftStateMenu defaultMenu_ = PersonalZoneGiftStateMenu::Effect;
};

}  // namespace diorama
