#pragma once

#include "entity/state.h"

namespace diorama {

/// The owner decorates: the room as it was is kept to go back to, visitors, gifts and notes leave
/// the room, and the decoration panel opens.
class PersonalZoneEditState final : public CSOState {
    void OnEnter(const Args& args) override;
    void OnActive(bool active) override;
    void OnUpdate() override;
    void OnExit() override;
};

}  // namespace diorama
