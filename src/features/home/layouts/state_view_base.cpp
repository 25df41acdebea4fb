/*
 * Gives the layout views their common tools: finding the stage and the main view, making tweens,
 * waiting for them and cancelling the wait. A view calls EnsureInit first, checks Stage, takes a
 * token from NewMoveToken, builds its tweens with MoveYTo and ScaleTo and awaits UntilEnded with
 * that token. Cancelling the token ends only the wait; the derived views stop the tweens
 * themselves.
 */
#include "features/home/layouts/state_view_base.h"

#include <algorithm>

#include "engine/scene/waits.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween.h"
#include "features/home/layouts/main_view.h"
#include "features/home/stage/load_view.h"
#include "features/home/stage/match_conf.h"
#include "space/interaction/space_ui_avatar_view.h"

namespace diorama {

void HomeMatchStateViewBase::EnsureInit() {
    // The references are weak, so a view that has gone is looked up again.
    if (!homeMatchLoadView_.Lock()) homeMatchLoadView_ = cso->GetView<HomeMatchLoadView>();
    if (!homeMatchMainView_.Lock()) homeMatchMainView_ = cso->GetView<HomeMatchMainView>();
}

void HomeMatchStateViewBase::CancelTaskToken() {
    if (auto source = std::exchange(cancellationIconAniTokenSource_, std::nullopt)) {
        source->Cancel();
    }
    SetIsTweening(false);
}

const MatchConf& HomeMatchStateViewBase::Conf() const {
    // Callers must already have a live stage, since it is dereferenced here.
    return *Stage()->matchConf;
}

CancellationToken HomeMatchStateViewBase::NewMoveToken() {
    if (cancellationIconAniTokenSource_) cancellationIconAniTokenSource_->Cancel();
    return cancellationIconAniTokenSource_.emplace().Token();
}

Task<> HomeMatchStateViewBase::UntilEnded(std::vector<Ref<engine::Tween>> tweens,
                                          CancellationToken token) {
    co_await engine::WaitUntil(
        [tweens] {
            // Missing tweens count as ended, so a list of nulls, or an empty one, finishes the
            // wait.
            return std::ranges::none_of(
                tweens, [](const auto& tween) { return tween && tween->IsActive(); });
        },
        token);
}

Ref<engine::Tween> HomeMatchStateViewBase::ScaleTo(const Ref<engine::Node>& node, float scale,
                                                   float seconds, int ease) {
    if (!node) return nullptr;
    const auto tween = engine::TweenScale(node, Vector3(scale), seconds);
    // When the number maps to no ease, the tween keeps its default.
    if (const auto chosen = MatchConf::EaseOf(ease)) tween->SetEase(*chosen);
    return tween;
}

Ref<engine::Tween> HomeMatchStateViewBase::MoveYTo(const Ref<engine::Node>& node, float y,
                                                   float seconds, int ease) {
    if (!node) return nullptr;
    const auto tween = engine::TweenLocalMove(node, engine::Axis::Y, y, seconds);
    if (const auto chosen = MatchConf::EaseOf(ease)) tween->SetEase(*chosen);
    return tween;
}

Ref<engine::Node> HomeMatchStateViewBase::AvatarObject() const {
    const auto stage = Stage();
    return stage && stage->AvatarView ? stage->AvatarView->root() : nullptr;
}

void HomeMatchStateViewBase::StopAndResetScales() const {
    const auto stage = Stage();
    if (!stage) return;
    const auto avatar = AvatarObject();
    for (const auto& target :
         {stage->RootGobj, avatar, stage->ChairGobj, stage->ApronGobj, stage->IconGobj}) {
        // The tweens go first; one still running would overwrite the scale set below.
        if (target) engine::Tween::KillTarget(target);
    }
    for (const auto& scaled : {avatar, stage->ChairGobj, stage->ApronGobj, stage->IconGobj}) {
        if (scaled) scaled->SetLocalScale(Vector3(1));
    }
}

float HomeMatchStateViewBase::FoldedIconScale(const MatchConf& conf) {
    // A chair scale of 0.8 and an actor scale of 0.9, for example, give 0.72.
    return conf.ChairTweenUpScaleTo * conf.ActorTweenUpScaleTo;
}

}  // namespace diorama
