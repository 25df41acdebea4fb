#pragma once

#include "entity/state.h"

namespace diorama {

/// The stage at home, under the lounge panel. Argument 0, when given, is true to lay it out at
/// once.
class HomeDefaultState final : public CSOState {
    void OnEnter(const Args& args) override;
};

}  // namespace diorama
