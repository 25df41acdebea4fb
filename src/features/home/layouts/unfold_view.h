#pragma once

#include "features/home/components.h"
#include "features/home/layouts/state_view_base.h"

namespace diorama {

/// The match's layout: the root and the apron sunk, the apron and the icons faded out, the
/// backdrop open. Its move runs from home only; from the fold it is laid out at once.
class HomeMatchStateUnfoldView final : public HomeMatchStateViewOf<HomeMatchStateUnFoldAbilty> {
public:
    void CancelTaskToken() override;
    Task<> Enter(bool withAnimate) override;
    Task<> HomeToUnfoldState();
};

}  // namespace diorama
