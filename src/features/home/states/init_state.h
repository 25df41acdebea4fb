#pragma once

#include "base/task.h"
#include "entity/state.h"

namespace diorama {

/// The home object's first state: it waits for the stage to load, then lays it out at once, folded
/// if the page was folded when the module went, else at home; and only then takes host messages.
class HomeInitState final : public CSOState {
    void OnEnter(const Args& args) override;

    Task<> LoadMatchView(Weak<CObject> home);
};

}  // namespace diorama
