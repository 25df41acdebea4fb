#pragma once

#include "features/home/components.h"
#include "features/home/layouts/state_view_base.h"

namespace diorama {

/// Home, the stage at rest: the root and the apron in their places, the apron and the icons shown,
/// the backdrop's effects on. Its moves come back from the fold, where the icons return only once
/// the stage has settled, and from the match's layout.
class HomeMatchStateHomeView final : public HomeMatchStateViewOf<HomeMatchStateHomeAbilty> {
public:
    void CancelTaskToken() override;
    Task<> Enter(bool withAnimate) override;
    Task<> FoldToHomeState(CancellationToken token);
    Task<> UnfoldToHomeState(CancellationToken token);
};

}  // namespace diorama
