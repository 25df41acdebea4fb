/*
 * Brings the stage back to its resting layout. Enter either writes the resting positions and fades
 * at once, or asks the main view which layout came before and runs the matching move, from the
 * fold or from the match's layout. Each move first puts the stage into the pose it starts from,
 * then tweens to rest under a token that CancelTaskToken can cancel.
 */
#include "features/home/layouts/home_view.h"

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

REGISTER_TYPE(HomeMatchStateHomeView);

void HomeMatchStateHomeView::CancelTaskToken() {
    HomeMatchStateViewBase::CancelTaskToken();
    StopAndResetScales();
}

Task<> HomeMatchStateHomeView::Enter(bool withAnimate) {
    EnsureInit();
    const auto stage = Stage();
    if (!stage) co_return;
    stage->SetVfxActived(true);
    if (withAnimate) {
        // This clears the flag and cancels the old token, so it has to run before the flag is
        // raised and the new token is made.
        CancelTaskToken();
        SetIsTweening(true);
        const CancellationToken token = NewMoveToken();
        const auto main = Main();
        // The main view has already recorded the switch, so this is the layout being left; when it
        // is None, no move runs.
        const MatchState previous = main ? main->PrevMatchState() : MatchState::None;
        if (previous == MatchState::Fold) {
            co_await FoldToHomeState(token);
        } else if (previous == MatchState::Unfold) {
            co_await UnfoldToHomeState(token);
        }
        if (Added()) SetIsTweening(false);
        co_return;
    }
    // At once; the scales stay as they are.
    HomeMatchMainView::SetLocalPosXYZ(stage->ApronGobj, HomeMatchLoadView::OriginApronXYZ);
    HomeMatchMainView::SetLocalPosY(stage->RootGobj, stage->OriginRootLocalPos);
    stage->SetApronFadeTween(1, 1, 0, 0, nullptr);
    stage->SetIconFadeState(false);
    stage->SetIconFadeTween(1, 1, 0, 0, nullptr, false);
    stage->PlayAnimation(Element::Bg, 0, nullptr, false);
}

Task<> HomeMatchStateHomeView::FoldToHomeState(CancellationToken token) {
    const auto stage = Stage();
    if (!stage) co_return;
    const MatchConf& conf = Conf();
    const float home = stage->OriginRootLocalPos;
    // Cancelling the fold has set the scales to 1, so the folded pose is written again as the
    // start. A fold stopped halfway therefore jumps to its full height and scales before it comes
    // down.
    HomeMatchMainView::SetLocalPosY(stage->RootGobj, home + conf.RootTweenUpLength);
    const auto avatar = AvatarObject();
    if (avatar) avatar->SetLocalScale(Vector3(conf.ActorTweenUpScaleTo));
    if (stage->ChairGobj) stage->ChairGobj->SetLocalScale(Vector3(conf.ChairTweenUpScaleTo));
    if (stage->ApronGobj) stage->ApronGobj->SetLocalScale(Vector3(conf.ApronTweenUpScaleTo));
    if (stage->IconGobj) stage->IconGobj->SetLocalScale(Vector3(FoldedIconScale(conf)));
    std::vector<Ref<engine::Tween>> tweens{
        MoveYTo(stage->RootGobj, home, conf.RootTweenUpTime, conf.RootTweenUpEase),
        ScaleTo(avatar, 1, conf.ActorTweenUpScaleTime, conf.ActorTweenUpScaleEase),
        ScaleTo(stage->ChairGobj, 1, conf.ChairTweenUpScaleTime, conf.ChairTweenUpScaleEase),
        ScaleTo(stage->ApronGobj, 1, conf.ApronTweenUpScaleTime, conf.ApronTweenUpScaleEase),
        ScaleTo(stage->IconGobj, 1, conf.ChairTweenUpScaleTime, conf.ChairTweenUpScaleEase)};
    stage->SetApronFadeTween(0, 1, conf.ApronTweenUpTime, 0, nullptr);
    try {
        co_await UntilEnded(std::move(tweens), token);
    } catch (const OperationCanceled&) {
        // A cancelled move does not bring the icons back; the next layout sets their fade.
        co_return;
    }
    if (!Added() || token.IsCancellationRequested()) co_return;
    // The icons come back only once the stage has settled.
    stage->SetIconFadeState(false);
    // Nothing waits for this fade, so the tweening flag can drop while the icons are still coming
    // in.
    stage->SetIconFadeTween(0, 1, conf.IconTweenUpAlphaTime, conf.IconTweenUpAlphaEase, nullptr,
                            false);
}

Task<> HomeMatchStateHomeView::UnfoldToHomeState(CancellationToken token) {
    const auto stage = Stage();
    if (!stage) co_return;
    const MatchConf& conf = Conf();
    const float home = stage->OriginRootLocalPos;
    const float apronHome = HomeMatchLoadView::OriginApronXYZ.y;
    // The start is the sunk pose: with a root home of 1 and a length of 3, the root begins at y =
    // -2.
    HomeMatchMainView::SetLocalPosY(stage->RootGobj, home - conf.RootTweenDownLength);
    HomeMatchMainView::SetLocalPosY(stage->ApronGobj, apronHome - conf.ApronTweenDownLength);
    std::vector<Ref<engine::Tween>> tweens{
        MoveYTo(stage->RootGobj, home, conf.RootTweenDownTime, conf.RootTweenDownEase),
        MoveYTo(stage->ApronGobj, apronHome, conf.ApronTweenDownTime, conf.ApronTweenDownEase)};
    stage->SetApronFadeTween(0, 1, conf.ApronTweenDownTime, 0, nullptr);
    stage->SetIconFadeState(false);
    stage->SetIconFadeTween(0, 1, conf.ApronTweenDownTime, conf.IconTweenDownAlphaEase, nullptr,
                            true);
    // The callback shares ownership of the flag, since it can outlive this coroutine when the move
    // is cancelled.
    const auto finished = std::make_shared<bool>(false);
    stage->PlayAnimation(Element::Bg, 3, [finished] { *finished = true; }, false);
    try {
        co_await UntilEnded(std::move(tweens), token);
        // Tweens and backdrop run side by side; the move ends with the later of the two, and only
        // then is the resting backdrop set.
        co_await engine::WaitUntil([finished] { return *finished; }, token);
    } catch (const OperationCanceled&) {
        co_return;
    }
    stage->PlayAnimation(Element::Bg, 0, nullptr, false);
}

}  // namespace diorama
