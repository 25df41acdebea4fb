#pragma once

#include "entity/state.h"

namespace diorama {

/// The stage under the host's folded page. Argument 0 is true to lay it out at once. It leaves the
/// match panel and a running match alone.
class HomeFoldState final : public CSOState {
    void OnEnter(const Args& args) override;
};

}  // namespace diorama
