/*
 * Lays the stage out folded, either at once or by a move. Enter is the way in: the plain path
 * writes the end values straight away, while the animated path looks at the layout being left,
 * starts tweens towards the same positions and scales and waits for them. Both need a live stage,
 * whose MatchConf supplies the numbers. Leaving goes through CancelTaskToken, which stops the
 * tweens and gives the scaled parts their own size back.
 */
#include "features/home/layouts/fold_view.h"

#include "engine/tween/tween.h"
#include "features/home/layouts/main_view.h"
#include "features/home/stage/load_view.h"
#include "features/home/stage/match_conf.h"

namespace diorama {
namespace {

using Element = HomeMatchLoadView::ElementType;

}  // namespace

REGISTER_TYPE(HomeMatchStateFoldView);

void HomeMatchStateFoldView::CancelTaskToken() {
    HomeMatchStateViewBase::CancelTaskToken();
    // The scales go back to 1 here, so a view entered after the fold finds full-size parts and has
    // to shrink them itself if its move starts folded.
    StopAndResetScales();
}

Task<> HomeMatchStateFoldView::Enter(bool withAnimate) {
    EnsureInit();
    const auto stage = Stage();
    if (!stage) co_return;
    stage->SetFoldedVfx();
    const MatchConf& conf = Conf();
    if (!withAnimate) {
        // With a resting height of 1 and a length of 2, the root goes to y = 3.
        HomeMatchMainView::SetLocalPosY(stage->RootGobj,
                                        stage->OriginRootLocalPos + conf.RootTweenUpLength);
        if (const auto avatar = AvatarObject())
            avatar->SetLocalScale(Vector3(conf.ActorTweenUpScaleTo));
        if (stage->ChairGobj) stage->ChairGobj->SetLocalScale(Vector3(conf.ChairTweenUpScaleTo));
        if (stage->ApronGobj) stage->ApronGobj->SetLocalScale(Vector3(conf.ApronTweenUpScaleTo));
        if (stage->IconGobj) stage->IconGobj->SetLocalScale(Vector3(FoldedIconScale(conf)));
        stage->SetApronFadeTween(0, 0, 0, 0, nullptr);
        stage->SetIconFadeState(true);
        stage->SetIconFadeTween(0, 0, 0, 0, nullptr, false);
        stage->PlayAnimation(Element::Bg, 0, nullptr, false);
        co_return;
    }
    const auto main = Main();
    const MatchState previous = main ? main->PrevMatchState() : MatchState::None;
    // Out of the match's layout there is no move: the effects are off, and that is all.
    if (previous != MatchState::None && previous != MatchState::Home) co_return;
    // Comes before the flag is raised, because the cancel also clears the flag.
    CancelTaskToken();
    SetIsTweening(true);
    co_await HomeToFoldState();
    if (Added()) SetIsTweening(false);
}

Task<> HomeMatchStateFoldView::HomeToFoldState() {
    const CancellationToken token = NewMoveToken();
    const auto stage = Stage();
    if (!stage) co_return;
    const MatchConf& conf = Conf();
    std::vector<Ref<engine::Tween>> tweens;
    tweens.push_back(MoveYTo(stage->RootGobj, stage->OriginRootLocalPos + conf.RootTweenUpLength,
                             conf.RootTweenUpTime, conf.RootTweenUpEase));
    tweens.push_back(ScaleTo(AvatarObject(), conf.ActorTweenUpScaleTo, conf.ActorTweenUpScaleTime,
                             conf.ActorTweenUpScaleEase));
    tweens.push_back(ScaleTo(stage->ChairGobj, conf.ChairTweenUpScaleTo, conf.ChairTweenUpScaleTime,
                             conf.ChairTweenUpScaleEase));
    tweens.push_back(ScaleTo(stage->ApronGobj, conf.ApronTweenUpScaleTo, conf.ApronTweenUpScaleTime,
                             conf.ApronTweenUpScaleEase));
    // The badges go down with her head, in step with the chair that she sits on.
    tweens.push_back(ScaleTo(stage->IconGobj, FoldedIconScale(conf), conf.ChairTweenUpScaleTime,
                             conf.ChairTweenUpScaleEase));
    // The fades are not in the awaited list, so the move counts as over when the position and
    // scale tweens are.
    stage->SetApronFadeTween(1, 0, conf.ApronTweenUpTime, 0, nullptr);
    stage->SetIconFadeState(true);
    stage->SetIconFadeTween(0, 0, conf.IconTweenUpAlphaTime, conf.IconTweenUpAlphaEase, nullptr,
                            true);
    try {
        co_await UntilEnded(std::move(tweens), token);
    } catch (const OperationCanceled&) {
    }
}

}  // namespace diorama
