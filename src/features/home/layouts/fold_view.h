#pragma once

#include "features/home/components.h"
#include "features/home/layouts/state_view_base.h"

namespace diorama {

/// The fold: the root risen, the avatar and the chair scaled, the apron small and faded, the icons
/// and the backdrop's effects out. Its move runs from home (or from no layout) only.
class HomeMatchStateFoldView final : public HomeMatchStateViewOf<HomeMatchStateFoldAbilty> {
public:
    void CancelTaskToken() override;
    Task<> Enter(bool withAnimate) override;
    Task<> HomeToFoldState();
};

}  // namespace diorama
