/*
 * Recycles actors, so that the next user can be dressed without a new avatar being built. A
 * released actor enters the pool marked busy, loses what scenes have added to it, is dressed from
 * one shared default record, and is marked idle once that is done. A request takes the first idle
 * entry out of the map, so an actor that has been handed out is no longer tracked until it is
 * released again. Destroyed actors are swept out at the next request or release.
 */
#include "avatar/model/actor_pool.h"

#include <algorithm>

#include "avatar/animation/animation_lookup.h"
#include "avatar/animation/animation_player.h"
#include "avatar/animation/play_options.h"
#include "avatar/model/avatar.h"
#include "base/snapshot.h"
#include "engine/packages/asset_handle.h"
#include "engine/scene/waits.h"
#include "engine/timeline/animation_mixer.h"
#include "kit/layer_utility.h"
#include "kit/lifecycle_monitor.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {
namespace {

using engine::Node;

constexpr Vector3 kFarAway{999, 999, 999};
constexpr char kDefaultPose[] = "203894894882910209";

// Goes through a copy of the list, because DestroyNow changes the node's own list during the loop.
// A component stays if its type is, or derives from, one of `Kept`.
template <class... Kept>
void RemoveComponentsExcept(const Node& node) {
    for (const auto& component : Snapshot(node.Components())) {
        if (!(component->Type().IsA(TypeOf<Kept>()) || ...)) component->DestroyNow();
    }
}

/// Those that scenes have added.
void RemoveAllComponentsImmediate(const Actor& actor) {
    // Avatar hangs its Update, LateUpdate and Destroyed handlers on the root's monitor, so a
    // reused actor would stop being updated without it.
    RemoveComponentsExcept<LifecycleMonitor>(*actor.Root());
    for (const Ref<Node>& part : {actor.GetBody(), actor.GetHead()}) {
        if (!part) continue;
        part->SetActive(true);
        if (const auto mixer = part->GetComponent<engine::AnimationMixer>()) {
            mixer->Stop();  // A face, or a held pose, outlasts its animation.
            mixer->speed = 1;
        }
        RemoveComponentsExcept<engine::AnimationMixer, engine::HandleTracker>(*part);
    }
}

}  // namespace

void ActorPool::InitInstance() {
    // Parked actors become children of this node with their local transform reset, which puts them
    // here too.
    GetNode()->SetPosition(kFarAway);
    defaultInfo_ = asset_user_info::CreateDefaultInfo();
    defaultInfo_->EnsureDressData();
    defaultInfo_->userinfos->userid = "Empty";
}

Ref<Actor> ActorPool::GetActor(const Ref<asset_user_info>& data, BusinessType business) {
    const Ref<Actor> actor = RequestActor(data, business);
    return actor ? actor : New<Actor>(data, business);
}

Ref<Actor> ActorPool::GetActor(const Ref<asset_user_info>& data, BusinessType business,
                               std::string_view status, int layer, const Ref<Node>& parent) {
    const Ref<Actor> actor = RequestActor(data, business);
    if (!actor) return New<Actor>(data, business, status, layer, parent);

    // A new actor takes these through its constructor, while a reused one gets them here, with the
    // refresh last. Without a parent it stays at the scene root, where RequestActor has put it.
    actor->SetStatus(status);
    actor->ResetLayer(layer);
    if (parent) actor->Root()->SetParent(parent);
    actor->Refresh();
    return actor;
}

Ref<Actor> ActorPool::RequestActor(const Ref<asset_user_info>& data, BusinessType business) {
    DropDestroyed();
    const auto idle = std::ranges::find_if(pool_, [](const auto& entry) { return entry.second; });
    if (idle == pool_.end()) return nullptr;

    const Ref<Actor> actor = idle->first;
    pool_.erase(idle);
    actor->isCompleted_ = false;  // Whatever has refreshed it while it was parked.
    actor->SetAssetUserInfo(data);
    actor->Module = business;
    actor->Root()->SetParent(nullptr);
    actor->Root()->ResetLocal();
    return actor;
}

Task<> ActorPool::Release(Ref<Actor> actor) {
    if (!actor || actor->IsDestoryed() || pool_.contains(actor)) co_return;
    DropDestroyed();
    // Entries that are still being reset count as well: with two idle and one busy, a fourth actor
    // is destroyed.
    if (std::ssize(pool_) >= PoolSize) co_return actor->Destroy();

    // Entered before the reset starts, so that RequestActor passes over it and a second Release of
    // the same actor returns early.
    pool_[actor] = false;
    co_await ResetActor(actor);
    // A destroyed actor must not be written back, since DropDestroyed may have removed its entry
    // during the wait.
    if (!actor->IsDestoryed()) pool_[actor] = true;
}

Task<> ActorPool::ResetActor(Ref<Actor> actor) {
    if (const auto player = actor->AvatarAnimPlayer()) player->RemoveAll();
    actor->SetDefaultShape();
    actor->SetStatus(kNormalDress);
    actor->data_.HideSlots = SlotBites::Zero;
    actor->Reset(defaultInfo_, false);

    const Ref<Node> root = actor->Root();
    root->SetParent(GetNode());
    root->ResetLocal();
    root->SetActive(true);
    RemoveAllComponentsImmediate(*actor);

    if (!co_await actor->RefreshAndWait()) co_return;

    // The default shape has undone the work of the items that both users wear.
    Avatar& avatar = *actor->GetAvatar();
    // ChangeDressup calls OnPutOn only for items that a change adds, so it is repeated here for
    // everything worn.
    avatar.PutOn(avatar.WornAssetIds());
    avatar.Body().RemoveUpdateTip();
    LayerUtility::SetLayer(root, LayerUtility::DefaultLayer());
    // The change to the default look has completed the actor, and the next user's first change has
    // to count as the first again.
    actor->isCompleted_ = false;
}

Task<> ActorPool::Warmup() {
    for (int count = 0; count < WarmupSize && !Destroyed(); ++count) {
        // Not awaited, so the loop goes on in the next frame even if this actor is still being
        // reset.
        Release(New<Actor>(asset_user_info::CreateDefaultInfo(), BusinessType::None));
        co_await engine::NextFrame();
    }
}

int ActorPool::IdleCount() const {
    return static_cast<int>(std::ranges::count_if(
        pool_, [](const auto& entry) { return entry.second && !entry.first->IsDestoryed(); }));
}

Task<> ActorPool::LoadDefaultAnimAndPlay(Ref<Actor> actor) {
    if (defaultPoseLoad_.IsDone()) defaultPoseLoad_ = PlayDefault(std::move(actor));
    return defaultPoseLoad_;
}

Task<> ActorPool::PlayDefault(Ref<Actor> actor) {
    const auto asset = co_await ServiceAssetMgr::Instance()->GetAssetAndConfAsync(kDefaultPose);
    // Read after the load, because the avatar can replace or drop its player in the meantime.
    const auto player = actor->AvatarAnimPlayer();
    if (!asset || !player || Destroyed()) co_return;
    const auto* animation = AvatarHelper::GetAnimation(kDefaultPose, 0, 0);
    const Ref<Node> pose = animation ? asset->GetDefaultInstance(GetNode()) : nullptr;
    if (!pose) co_return;
    pose->ResetLocal();

    const auto options = New<OrmAnimPlayOptions>();
    options->loopCount = 1;
    options->muted = true;
    options->poseFrame = 1;
    player->StopAll();
    player->Add(*animation, pose, options);

    // Comparing nodes leaves this pose alone when some other animation ends. The weak reference
    // keeps the handler from holding the pose alive.
    const auto discard = [own = Weak(pose)](const ::Asset::Animation&, const Ref<Node>& ended) {
        if (own == ended) ended->Destroy();
    };
    player->OnRemove() += {pose, discard};
    player->OnReplace() += {pose, discard};
}

void ActorPool::DropDestroyed() {
    pool_.EraseIf([](const auto& entry) { return entry.first->IsDestoryed(); });
}

}  // namespace diorama
