/*
 * Lays the stage out for the match, with the root and the apron lowered and the backdrop open.
 * Enter writes that layout at once or runs a move in two stages: first the tweens sink the root
 * and the apron, then the opening of the backdrop plays. One token covers both stages, so
 * CancelTaskToken ends whichever is being awaited.
 */
#include "features/home/layouts/unfold_view.h"

#include <memory>

#include "engine/scene/waits.h"
#include "engine/tween/tween.h"
#include "features/home/layouts/main_view.h"
#include "features/home/stage/load_view.h"
#include "features/home/stage/match_conf.h"

namespace diorama {
namespace {

using Element = HomeMatchLoadView::ElementType;

}  // namespace

REGISTER_TYPE(HomeMatchStateUnfoldView);

void HomeMatchStateUnfoldView::CancelTaskToken() {
    HomeMatchStateViewBase::CancelTaskToken();
    if (const auto stage = Stage()) {
        // The move tweens only these two nodes, and only their height, so no scale needs
        // resetting.
        for (const auto& target : {stage->RootGobj, stage->ApronGobj}) {
            if (target) engine::Tween::KillTarget(target);
        }
    }
}

Task<> HomeMatchStateUnfoldView::Enter(bool withAnimate) {
    EnsureInit();
    const auto stage = Stage();
    if (!stage) co_return;
    stage->SetVfxActived(true);
    const MatchConf& conf = Conf();
    if (withAnimate) {
        const auto main = Main();
        if (main && main->PrevMatchState() == MatchState::Fold) co_return;
        // Clears the flag as well, so it comes before the flag is raised.
        CancelTaskToken();
        SetIsTweening(true);
        co_await HomeToUnfoldState();
        if (Added()) SetIsTweening(false);
        co_return;
    }
    HomeMatchMainView::SetLocalPosY(stage->RootGobj,
                                    stage->OriginRootLocalPos - conf.RootTweenDownLength);
    // An apron home of 0.5 and a length of 2 put the apron at y = -1.5.
    HomeMatchMainView::SetLocalPosY(
        stage->ApronGobj, HomeMatchLoadView::OriginApronXYZ.y - conf.ApronTweenDownLength);
    // This layout differs from home in height, not in size.
    for (const auto& scaled :
         {AvatarObject(), stage->ChairGobj, stage->ApronGobj, stage->IconGobj}) {
        if (scaled) scaled->SetLocalScale(Vector3(1));
    }
    stage->SetApronFadeTween(0, 0, 0, 0, nullptr);
    stage->SetIconFadeState(true);
    stage->SetIconFadeTween(0, 0, 0, conf.IconTweenDownAlphaEase, nullptr, false);
    stage->PlayAnimation(Element::Bg, 1, nullptr, false);
}

Task<> HomeMatchStateUnfoldView::HomeToUnfoldState() {
    const CancellationToken token = NewMoveToken();
    const auto stage = Stage();
    if (!stage) co_return;
    const MatchConf& conf = Conf();
    std::vector<Ref<engine::Tween>> tweens{
        MoveYTo(stage->RootGobj, stage->OriginRootLocalPos - conf.RootTweenDownLength,
                conf.RootTweenDownTime, conf.RootTweenDownEase),
        MoveYTo(stage->ApronGobj, HomeMatchLoadView::OriginApronXYZ.y - conf.ApronTweenDownLength,
                conf.ApronTweenDownTime, conf.ApronTweenDownEase)};
    stage->SetApronFadeTween(1, 0, conf.ApronTweenDownTime, 0, nullptr);
    stage->SetIconFadeState(true);
    stage->SetIconFadeTween(0, 0, conf.ApronTweenDownTime, conf.IconTweenDownAlphaEase, nullptr,
                            true);
    try {
        co_await UntilEnded(std::move(tweens), token);
        // The view may have gone or been cancelled just as the wait ended, and the backdrop must
        // not start opening then.
        if (!Added() || token.IsCancellationRequested()) co_return;
        // Shared with the callback, which may run after this coroutine has ended.
        const auto finished = std::make_shared<bool>(false);
        stage->PlayAnimation(Element::Bg, 2, [finished] { *finished = true; }, false);
        co_await engine::WaitUntil([finished] { return *finished; }, token);
    } catch (const OperationCanceled&) {
        co_return;
    }
    if (Added() && !token.IsCancellationRequested()) {
        // The opening gives way to the backdrop's resting open state, the same one that the
        // immediate layout sets.
        stage->PlayAnimation(Element::Bg, 1, nullptr, false);
    }
}

}  // namespace diorama
