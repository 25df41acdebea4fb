#pragma once

#include "avatar/model/actor.h"
#include "kit/singleton_behaviour.h"

namespace diorama {

/// Keeps a few finished actors far from every scene, in the default look, and dresses one of them
/// for the next user instead of building another.
class ActorPool final : public SingletonBehaviour<ActorPool> {
public:
    static constexpr int PoolSize = 3;
    static constexpr int WarmupSize = 3;

    /// An idle actor if there is one, else a new one. Either way, await its `WaitInit`.
    Ref<Actor> GetActor(const Ref<asset_user_info>& data, BusinessType business);
    Ref<Actor> GetActor(const Ref<asset_user_info>& data, BusinessType business,
                        std::string_view status, int layer, const Ref<engine::Node>& parent);

    /// Empty unless one is idle.
    Ref<Actor> RequestActor(const Ref<asset_user_info>& data, BusinessType business);

    /// Parks the actor, or destroys it if the pool is full. It is idle when the task ends.
    Task<> Release(Ref<Actor> actor);

    /// Fills the pool, one actor a frame.
    Task<> Warmup();

    int IdleCount() const;

    /// Stops the actor's animations and holds it in the default pose. A call that comes while
    /// another is loading only waits for that one.
    Task<> LoadDefaultAnimAndPlay(Ref<Actor> actor);

private:
    void InitInstance() override;
    Task<> ResetActor(Ref<Actor> actor);
    void DropDestroyed();
    Task<> PlayDefault(Ref<Actor> actor);

    OrderedMap<Ref<Actor>, bool> pool_;  // Whether each is idle, or still being reset.
    Ref<asset_user_info> defaultInfo_;
    Task<> defaultPoseLoad_;
};

}  // namespace diorama
