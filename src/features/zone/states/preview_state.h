#pragma once

#include "entity/state.h"

namespace diorama {

/// The zone full screen, as a visitor or its owner looks round it.
class PersonalZonePreviewState final : public CSOState {
    void OnEnter(const Args& args) override;
    void OnActive(bool active) override;
    void OnUpdate() override;
    void OnExit() override;

    bool offlineFlag_ = true;
};

}  // namespace diorama
