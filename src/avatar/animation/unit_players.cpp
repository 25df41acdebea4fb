/*
 * Gives avatars and props a pooled player that forwards calls to its animation unit. The avatar's
 * player hands out its unit's play event, while the prop's player raises its own after the unit
 * has played. Dispose takes the unit out of its manager before the player returns to the pool.
 */
#include "avatar/animation/unit_players.h"

#include "kit/object_pools.h"

namespace diorama {

template <class Unit>
void UnitPlayer<Unit>::Dispose() {
    // Removing the unit may drop the last other reference to this player.
    const Ref pin(this);
    // Taking the action out first makes a second Dispose return early, so the player enters the
    // pool once.
    const auto removeUnit = std::exchange(removeUnit_, nullptr);
    if (!removeUnit) return;
    unit_->Dispose();
    if (removeUnit.Orphaned()) return;  // The library is stopping.
    removeUnit(unit_->ID());
    ObjectPoolsFacade::ReleaseIns(pin);
}

template class UnitPlayer<AvatarAnimationUnit>;
template class UnitPlayer<PropAnimationUnit>;

bool AvatarAnimationPlayer::TryGetConflicAnims(const Animation& animationAsset,
                                               Animations& conflicAnims) {
    conflicAnims = Pinned()->GetConflicAnims(animationAsset);
    return !conflicAnims.empty();
}

IAnimationPlayer::Animations AvatarAnimationPlayer::GetInStateAnimations(engine::PlayState) const {
    throw NotImplementedError("an avatar's player does not list animations by state");
}

void PropAnimationPlayer::Play(const Animation& animationAsset, const Options&) {
    // A listener may dispose of the player during onPlay_.
    const Ref pin(this);
    Pinned()->Play(animationAsset);
    onPlay_(animationAsset, nullptr);
}

void PropAnimationPlayer::PlaySceneObject(const Ref<engine::Node>&, int, const Options&) {
    throw NotImplementedError("a prop's player only plays catalogue animations");
}

bool PropAnimationPlayer::TryGetConflicAnims(const Animation&, Animations&) {
    throw NotImplementedError("a prop's animations do not conflict");
}

void PropAnimationPlayer::Dispose() {
    // Listeners go before the release, so the pool's next user does not inherit them.
    onReplace_.Clear();
    onPlay_.Clear();
    UnitPlayer::Dispose();
}

}  // namespace diorama
