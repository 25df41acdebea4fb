#pragma once

#include <initializer_list>
#include <optional>

#include "base/task.h"
#include "engine/scene/node.h"
#include "entity/ability.h"
#include "features/home/forward.h"

namespace engine {
class Tween;
}

namespace diorama {

/// The base of the three views that lay the stage out for one layout each, at once or by a move
/// whose times, lengths, scales and eases come from MatchConf. A move ends normally, by
/// CancelTaskToken (which the main view calls before every switch), or with the view; a cancelled
/// move leaves the stage where its tweens stopped, for the next Enter to place anew.
class HomeMatchStateViewBase : public CSOViewComponent {
public:
    /// Whether the view's move is under way, as its flag ability on the home object keeps it.
    virtual bool IsTweening() const = 0;
    virtual void SetIsTweening(bool tweening) = 0;

    /// Stops the running move.
    virtual void CancelTaskToken();

    virtual Task<> Enter(bool withAnimate) = 0;

    /// Finds the stage and the main view of the same object.
    void EnsureInit();

protected:
    Ref<HomeMatchLoadView> Stage() const { return homeMatchLoadView_.Lock(); }
    Ref<HomeMatchMainView> Main() const { return homeMatchMainView_.Lock(); }
    const MatchConf& Conf() const;

    /// A new token for the move, in place of the last.
    CancellationToken NewMoveToken();
    /// Until none of them is active; throws OperationCanceled when `token` is.
    static Task<> UntilEnded(std::vector<Ref<engine::Tween>> tweens, CancellationToken token);
    /// The tweens on the stage's root, avatar, chair, apron and icon stop where they are, and all
    /// but the root take their own size again.
    void StopAndResetScales() const;

    /// The icon's size in Fold. Its badges float over the head of the avatar, who sits on the
    /// chair and shrinks with it, so they shrink about the chair's foot, which is their origin too,
    /// and stay just over her head; left at their own size they would hang far above it.
    static float FoldedIconScale(const MatchConf& conf);

    /// The tweens of a move, eased by one of MatchConf's ease numbers; none for a missing node.
    static Ref<engine::Tween> ScaleTo(const Ref<engine::Node>& node, float scale, float seconds,
                                      int ease);
    static Ref<engine::Tween> MoveYTo(const Ref<engine::Node>& node, float y, float seconds,
                                      int ease);

    /// The avatar's root, if there is one.
    Ref<engine::Node> AvatarObject() const;

private:
    Weak<HomeMatchLoadView> homeMatchLoadView_;
    Weak<HomeMatchMainView> homeMatchMainView_;
    std::optional<CancellationSource> cancellationIconAniTokenSource_;
};

/// A view's flag in the ability of its type on the home object; false without one.
template <class FlagAbility>
class HomeMatchStateViewOf : public HomeMatchStateViewBase {
public:
    bool IsTweening() const final {
        const auto flag = cso->GetAbility<FlagAbility>();
        return flag && flag->IsTweening;
    }
    void SetIsTweening(bool tweening) final {
        if (const auto flag = cso->GetAbility<FlagAbility>()) flag->IsTweening = tweening;
    }
};

}  // namespace diorama
