#pragma once

#include "entity/state.h"

namespace diorama {

/// The zone as a card inside a host page.
class PersonalZoneHomeState final : public CSOState {
    void OnEnter(const Args& args) override;
    void OnActive(bool active) override;
    void OnUpdate() override;
    void OnExit() override;

    bool isSkipTween_ = true;
};

}  // namespace diorama
