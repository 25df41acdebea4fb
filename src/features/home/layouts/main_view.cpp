/*
 * Turns layout changes of the home object into calls on the view for that layout. A change on
 * HomeMatchStateComponent starts ToState, which waits for the stage to load, shows it if it is
 * still hidden, cancels the view that was in charge and enters the next. The current and previous
 * layouts are updated before that Enter, because the views read the previous one to choose their
 * move.
 */
#include "features/home/layouts/main_view.h"

#include "engine/scene/waits.h"
#include "features/home/components.h"
#include "features/home/layouts/fold_view.h"
#include "features/home/layouts/home_view.h"
#include "features/home/layouts/unfold_view.h"
#include "features/home/stage/load_view.h"

namespace diorama {

REGISTER_TYPE(HomeMatchMainView);

void HomeMatchMainView::OnStart() {
    cso->GetComp<HomeMatchStateComponent>()->OnDirty += {this, &HomeMatchMainView::OnChangeState};
    cancelTokenSource_.emplace();
}

void HomeMatchMainView::OnRemove() {
    CSOViewComponent::OnRemove();
    if (const auto layout = cso->GetComp<HomeMatchStateComponent>()) {
        layout->OnDirty -= {this, &HomeMatchMainView::OnChangeState};
    }
    // Ends any ToState still waiting for the stage, so it does not go on with a removed view.
    if (cancelTokenSource_) cancelTokenSource_->Cancel();
}

void HomeMatchMainView::OnChangeState(const Ref<CSODirtyComponent<>>& component) {
    const auto layout = component.As<HomeMatchStateComponent>();
    if (layout) ToState(layout->Value(), layout->WithAnimate);
}

Task<> HomeMatchMainView::ToState(MatchState toState, bool animate) {
    const CancellationToken token = cancelTokenSource_->Token();
    try {
        // Changes that arrive during loading each wait here in their own call, all under the same
        // token.
        co_await engine::WaitUntil(
            [this] {
                const auto stage = cso->GetView<HomeMatchLoadView>();
                return stage && stage->IsLoaded();
            },
            token);
    } catch (const OperationCanceled&) {
        co_return;
    }
    if (!Added() || token.IsCancellationRequested()) co_return;
    const auto stage = cso->GetView<HomeMatchLoadView>();
    // The first layout after loading shows the stage.
    if (stage->IsActorHiden()) {
        stage->SetStageVisible(true);
        stage->PlayActorIdleAnimation();
    }
    // A repeat of the current layout leaves a running move alone.
    if (toState == curMatchState_) co_return;
    if (const auto running = curMatchStateView_.Lock()) running->CancelTaskToken();
    // Going from Fold to Home, for example, leaves Fold as the previous layout and Home as the
    // current one.
    prevMatchState_ = std::exchange(curMatchState_, toState);

    Ref<HomeMatchStateViewBase> view;
    switch (toState) {
        case MatchState::Home: view = GetView<HomeMatchStateHomeView>(); break;
        case MatchState::Fold: view = GetView<HomeMatchStateFoldView>(); break;
        case MatchState::Unfold: view = GetView<HomeMatchStateUnfoldView>(); break;
        case MatchState::None: break;
    }
    curMatchStateView_ = view;
    // Not awaited, so a later change can come in and cancel the move.
    if (view) view->Enter(animate);
}

void HomeMatchMainView::SetLocalPosY(const Ref<engine::Node>& object, float y) {
    if (!object) return;
    Vector3 position = object->LocalPosition();
    position.y = y;
    object->SetLocalPosition(position);
}

void HomeMatchMainView::SetLocalPosXYZ(const Ref<engine::Node>& object, const Vector3& position) {
    if (object) object->SetLocalPosition(position);
}

}  // namespace diorama
