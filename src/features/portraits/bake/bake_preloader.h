#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "base/task.h"
#include "engine/scene/node.h"
#include "engine/timeline/forward.h"
#include "kit/singleton.h"
#include "services/forward.h"

namespace diorama {

class Actor;
class SpaceUIAvatarView;

/// One offscreen avatar, dressed for a user and posed by one animation that it holds paused. It
/// is complete once the animation's director is found; an avatar or animation that never loads
/// leaves it incomplete for good.
class ActorData final : public Object {
public:
    ActorData(const Ref<asset_user_info>& user, std::string aniAssetId);

    bool IsComplete() const { return isComplete_; }

    /// Gives the avatar back to the actor pool and destroys what its view made.
    void DestroyView();

    Ref<Actor> actor;
    Ref<SpaceUIAvatarView> view;
    Ref<engine::Node> gameObject;
    Ref<engine::Director> director;

private:
    void OnActorReady();
    void OnAnimationPlayed();

    std::string aniAssetId_;
    bool isComplete_ = false;
};

/// Avatars made ahead for the baker, by user record (by identity), animation and timeline name.
class BakePreloader final : public Singleton<BakePreloader> {
public:
    using Key = std::tuple<const asset_user_info*, std::string, std::string>;

    static Ref<BakePreloader> Inst() { return Instance(); }

    static Key KeyOf(const Ref<asset_user_info>& user, const std::string& aniAssetId,
                     const std::string& timeLineName) {
        return {user.get(), aniAssetId, timeLineName};
    }

    /// Starts `count` new avatars for the key.
    void Preload(const Ref<asset_user_info>& user, const std::string& aniAssetId,
                 const std::string& timeLineName, int count);

    bool HasActorData(const Key& key) const;

    /// Takes the first complete avatar out of the pool; null if none is complete yet. Throws
    /// Error "未创建池异常" for a key that was never preloaded.
    Ref<ActorData> GetActorData(const Key& key);

    void UnPreload(const Key& key);
    void DestroyAll();

    /// One avatar of its own, once it is complete. It is never pooled.
    static Task<Ref<ActorData>> Preload(Ref<asset_user_info> user, std::string timeLineName,
                                        std::string aniAssetId);

private:
    std::vector<std::pair<Key, std::vector<Ref<ActorData>>>> pool_;  // In the order made.

    std::vector<Ref<ActorData>>* Find(const Key& key);
};

}  // namespace diorama
