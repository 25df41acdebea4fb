/*
 * Holds the longer operations of the avatar's data components: the list of playing animation
 * objects, the map of motions, and the nodes of the loaded actor. The list and the map are not
 * linked here; each announces its own changes through the dirty mark, and adding a motion does not
 * by itself create an animation object. Position queries read the nodes live and give zero while a
 * needed one is missing.
 */
#include "space/interaction/avatar_components.h"

#include "avatar/model/actor.h"
#include "space/interaction/avatar_helper.h"
#include "space/tips/tips_heads.h"

namespace diorama {

void AvatarPlayingAnimComponent::SetValue(const ::Asset::Animation* animation,
                                          Ref<engine::Node> target, std::string assetId,
                                          int index) {
    // Copied before the next line moves the id away.
    LastPlayAssetId = assetId;
    Animations.push_back({animation, std::move(target), std::move(assetId), index});
    DirtyType = AvatarPlayingDirtyType::Set;
    ForceDirty();
}

bool AvatarPlayingAnimComponent::TryDestroyAnim(
    const ::Asset::Animation* animation, const Ref<engine::Node>& target,
    const std::function<void(const std::string&)>& beforeDestory) {
    // Searched from the back, so if the same row and object were added twice, the later entry goes
    // first.
    const auto match = std::ranges::find_if(
        Animations.rbegin(), Animations.rend(),
        [&](const auto& entry) { return entry.animation == animation && entry.target == target; });
    if (match == Animations.rend()) return false;
    // The callback may play again, which appends: keep the entry by value.
    Entry entry = *match;
    // A reverse iterator's base lies one past its element, hence the step. With three entries and
    // a match on the last, match.base() is index 3 and next(match).base() is index 2, the entry
    // itself. Erasing before the callback also means that the callback no longer finds the entry
    // in the list.
    Animations.erase(std::next(match).base());
    if (beforeDestory) beforeDestory(entry.assetId);
    if (entry.target) entry.target->DestroyNow();
    // Written after the callback, so Destroy stands even if the callback played something and left
    // the type at Set.
    DirtyType = AvatarPlayingDirtyType::Destroy;
    ForceDirty();
    return true;
}

bool AvatarPlayingAnimComponent::HasAssetId(std::string_view assetId) const {
    return std::ranges::any_of(Animations,
                               [&](const auto& entry) { return entry.assetId == assetId; });
}

Ref<engine::Node> AvatarPlayingAnimComponent::GetTarget(std::string_view assetId) const {
    for (auto entry = Animations.rbegin(); entry != Animations.rend(); ++entry) {
        if (entry->assetId == assetId) return entry->target;
    }
    return nullptr;
}

AvatarPlayingAnimComponent::Entry AvatarPlayingAnimComponent::GetAnim(
    const ::Asset::Animation* animation, const Ref<engine::Node>& target) const {
    for (const auto& entry : Animations) {
        if (entry.animation == animation && entry.target == target) return entry;
    }
    return {};
}

const std::vector<AvatarMotionComponent::CacheEntry>& AvatarMotionComponent::CacheList() {
    // Both branches refill the list, so its content is current after each call. With an equal
    // count the entries are overwritten in place; otherwise assign invalidates iterators into the
    // list. A walk over three motions that has removed one must therefore not call this again
    // before it ends.
    if (cacheList_.size() != motion_.size()) {
        cacheList_.assign(motion_.begin(), motion_.end());
        return cacheList_;
    }
    std::ranges::copy(motion_, cacheList_.begin());
    return cacheList_;
}

void AvatarMotionComponent::SetValue(std::optional<SpaceMotionMap> motion) {
    motion_ = std::move(motion).value_or(SpaceMotionMap());
    ForceDirty();
}

void AvatarMotionComponent::SetMotionInfo(const std::string& assetId, int animIndex,
                                          bool isRemoveConflic,
                                          Ref<OrmAnimPlayOptions> playOptions) {
    if (assetId.empty()) return;
    if (isRemoveConflic) {
        const auto* added = AvatarHelper::TryGetAnimation(assetId, animIndex, 0);
        // A snapshot of its own, as a nested call would reuse the shared one.
        const std::vector<CacheEntry> before(motion_.begin(), motion_.end());
        for (const auto& [id, model] : before) {
            // Each motion is looked up with its own variant, as variants of one asset may differ
            // in what they conflict with. If the added asset is already playing, it may be dropped
            // here too; the insertion below puts it back with the new variant.
            if (AvatarHelper::Conflicts(AvatarHelper::TryGetAnimation(id, model.AnimIndex, 0),
                                        added)) {
                motion_.erase(id);
            }
        }
    }
    motion_.insert_or_assign(assetId,
                             {.AnimIndex = animIndex, .playOptions = std::move(playOptions)});
    ForceDirty();
    // Removing or clearing motions leaves this id alone, so it names the last one set, which need
    // not be playing any more.
    assetId_ = assetId;
}

void AvatarMotionComponent::RemoveMotionId(std::string_view assetId) {
    if (!assetId.empty() && motion_.erase(assetId)) ForceDirty();
}

void AvatarMotionComponent::ClearMotion() {
    motion_.clear();
    ForceDirty();
}

void AvatarPosInfoComponent::SetActor(Ref<Actor> actor) {
    actor_ = std::move(actor);
    // Entered after the field is set, so the actor can already be read from the component there. A
    // null actor is stored without entering.
    if (actor_) TipsHeads::Enter(*this);
}

Vector3 AvatarPosInfoComponent::GetBodyPosition() const {
    return bodyTr_ ? bodyTr_->Position() : Vector3(0);
}

Vector3 AvatarPosInfoComponent::GetBodyFoward() const {
    return bodyTr_ ? bodyTr_->Forward() : Vector3(0);
}

Vector3 AvatarPosInfoComponent::GetHeadPoint() const {
    return headTr_ ? headTr_->Position() : Vector3(0);
}

Vector3 AvatarPosInfoComponent::GetDownPosition() const {
    // The root is only a condition; the point is derived from the body alone. A body at (2, 1, 0)
    // gives (2, 0.7, 0).
    if (!rootTr_ || !bodyTr_) return Vector3(0);
    return bodyTr_->Position() - Vector3(0, 0.3f, 0);
}

}  // namespace diorama
