/*
 * Builds avatars ahead of time and holds them paused on an animation until a bake takes them. An
 * ActorData advances by callbacks: the constructor requests the actor, OnActorReady starts the
 * animation, and OnAnimationPlayed pauses its director and marks the avatar complete.
 * BakePreloader stores them by key and hands out complete ones, so callers poll until one is
 * ready. An avatar that was taken is its taker's to end with DestroyView, because UnPreload and
 * DestroyAll reach just those still pooled.
 */
#include "features/portraits/bake/bake_preloader.h"

#include "avatar/animation/animation_player.h"
#include "avatar/model/actor.h"
#include "avatar/model/actor_pool.h"
#include "engine/scene/waits.h"
#include "engine/timeline/director.h"
#include "kit/callback_wait.h"
#include "space/interaction/space_ui_avatar_view.h"

namespace diorama {
namespace {

constexpr std::string_view kBakeLayer = "UI3D";

}  // namespace

ActorData::ActorData(const Ref<asset_user_info>& user, std::string aniAssetId)
    : aniAssetId_(std::move(aniAssetId)) {
    actor = ActorPool::Instance()->GetActor(user, BusinessType::Global);
    view = New<SpaceUIAvatarView>(actor, nullptr);
    actor->Refresh();
    // Subscribing comes last because OnActorReady gives up without a view, and an actor that is
    // ready already might call back at once.
    actor->Wait()->AddCompleted({this, &ActorData::OnActorReady});
}

void ActorData::OnActorReady() {
    // DestroyView may have run while the actor was loading; the avatar then stays incomplete.
    if (!view || view->Destroyed) return;
    view->Init(kBakeLayer, nullptr);
    gameObject = actor->Root();
    if (gameObject) gameObject->SetActive(false);
    // The weak reference keeps a pending animation from holding on to an avatar that was dropped
    // meanwhile.
    view->PlayAnim(
        {aniAssetId_},
        [weak = Weak(this)](const auto&) {
            if (const auto self = weak.Lock()) self->OnAnimationPlayed();
        },
        0, true, false);
}

void ActorData::OnAnimationPlayed() {
    // A repeated callback changes nothing once the avatar is complete.
    if (isComplete_ || !view || view->Destroyed) return;
    Ref<engine::Director> found;
    // Inactive objects are searched too, since the director's node is switched on only further
    // down. If several entries have a director, the last one wins.
    for (const auto& entry : view->Animations()) {
        if (!entry.object) continue;
        if (auto director =
                entry.object->GetComponentInChildren<engine::Director>(engine::Inactive::Include))
            found = std::move(director);
    }
    // An animation without a director never completes, and its group waits for it.
    if (!found) return;
    director = found;
    if (const auto player = actor->AvatarAnimPlayer()) player->PauseAll();
    director->GetNode()->SetActive(true);
    // The pause follows the activation, so a director that starts when its node becomes active is
    // stopped as well.
    director->Pause();
    // Set last, so whoever sees a complete avatar also finds its director.
    isComplete_ = true;
}

void ActorData::DestroyView() {
    // The view gives the actor back to the pool.
    if (view) view->Destroy();
    // Clearing the view makes a second call do nothing and lets late callbacks return early.
    view = nullptr;
    director = nullptr;
    gameObject = nullptr;
}

// The pointer leads into pool_, so adding or removing an entry invalidates it.
std::vector<Ref<ActorData>>* BakePreloader::Find(const Key& key) {
    for (auto& [entryKey, actors] : pool_) {
        if (entryKey == key) return &actors;
    }
    return nullptr;
}

// Calls for one key add up: counts of 2 and 3 start five avatars. A count of 0 still creates the
// entry, after which GetActorData returns null instead of throwing.
void BakePreloader::Preload(const Ref<asset_user_info>& user, const std::string& aniAssetId,
                            const std::string& timeLineName, int count) {
    const Key key = KeyOf(user, aniAssetId, timeLineName);
    auto* actors = Find(key);
    if (!actors) actors = &pool_.emplace_back(key, std::vector<Ref<ActorData>>{}).second;
    for (int index = 0; index < count; ++index) actors->push_back(New<ActorData>(user, aniAssetId));
}

bool BakePreloader::HasActorData(const Key& key) const {
    for (const auto& [entryKey, actors] : pool_) {
        if (entryKey == key)
            return std::ranges::any_of(actors, [](const auto& data) { return data->IsComplete(); });
    }
    return false;
}

Ref<ActorData> BakePreloader::GetActorData(const Key& key) {
    auto* actors = Find(key);
    if (!actors) throw Error("未创建池异常");
    const auto complete =
        std::ranges::find_if(*actors, [](const auto& data) { return data->IsComplete(); });
    if (complete == actors->end()) return nullptr;
    Ref<ActorData> taken = *complete;
    // The key stays even when its last avatar is taken, so later calls return null until more are
    // preloaded.
    actors->erase(complete);
    return taken;
}

void BakePreloader::UnPreload(const Key& key) {
    const auto entry =
        std::ranges::find_if(pool_, [&](const auto& pair) { return pair.first == key; });
    if (entry == pool_.end()) return;
    // The entry leaves the pool before its views are destroyed, so nothing can take one of them
    // during the teardown.
    const auto actors = std::move(entry->second);
    pool_.erase(entry);
    for (const auto& data : actors) data->DestroyView();
}

void BakePreloader::DestroyAll() {
    const auto entries = std::move(pool_);
    pool_.clear();
    for (const auto& [key, actors] : entries) {
        for (const auto& data : actors) data->DestroyView();
    }
}

// The timeline name precedes the animation id here, the reverse of the other overload; both are
// strings, so the compiler accepts a swap. The wait has no time limit, and an avatar that stays
// incomplete keeps the caller waiting.
Task<Ref<ActorData>> BakePreloader::Preload(Ref<asset_user_info> user, std::string timeLineName,
                                            std::string aniAssetId) {
    (void)timeLineName;
    const auto data = New<ActorData>(user, std::move(aniAssetId));
    co_await engine::WaitUntil([data] { return data->IsComplete(); });
    co_return data;
}

}  // namespace diorama
