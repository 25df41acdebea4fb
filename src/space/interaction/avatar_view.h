#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "avatar/forward.h"
#include "base/connection.h"
#include "catalog/forward.h"
#include "engine/scene/node.h"
#include "entity/ability.h"
#include "space/camera/avatar_anchors.h"
#include "space/interaction/avatar_helper.h"

namespace diorama {

class AvatarMotionComponent;
class AvatarPlayingAnimComponent;

/// Shows an avatar of a space: takes an actor from the pool once the avatar's load flag is raised,
/// waits until it is dressed, hangs it under the entity with colliders tagged with the avatar's
/// key, and plays animation assets on it. An asset that brings a scene object of its own is
/// instantiated, and the actor sits at its first seat. When the last such object has finished, the
/// default posture plays again. The entity is complete once the load has ended, with or without an
/// actor.
///
/// A play is prepared against `Version()`; every play attempt advances it, so of several plays
/// prepared against one version only the first runs, and a play that waited for an asset is dropped
/// if another one came meanwhile.
class AvatarViewComponent : public CSOViewComponent {
public:
    /// The animation row and its object, if any; and whether the play was not refused.
    using Complete = std::function<void(const ::Asset::Animation*, const Ref<engine::Node>&, bool)>;
    using Options = Ref<OrmAnimPlayOptions>;

    /// The posture that the avatar returns to once the last animation object has ended.
    static constexpr const char* defaultAvatarPostureAssetId = AvatarHelper::kDefaultPosture;
    static constexpr int defaultAvatarPostureIndex = AvatarHelper::kDefaultPostureIndex;
    static constexpr char bornPath[] =
        "Assets/LocalShare/ExportBundle/ab_effect/ab_effect_zone/default/prefab/"
        "vfx_activity_onstage_002.prefab";
    /// The born animation's tweens, each in seconds.
    static constexpr float kBornStep = 0.2f;

    int Version() const { return version_; }
    const Ref<Actor>& GetActor() const { return actor_; }
    /// The actor's node, or null.
    Ref<engine::Node> root() const;
    bool ViewLoadComplete() const { return viewLoadComplete_; }

    void SetVisible(bool visible) const;

    /// Where the camera and the tips aim at the avatar: none until its actor is assigned. What
    /// AvatarAnchors::Of answers.
    static std::optional<AvatarAnchors> Anchors(const Ref<CObject>& avatar);

    /// Plays the variant `animIndex` of an asset now; with `obj` on that object of the caller's,
    /// else on an instance of the asset's own. Throws Error "资源不可用，请升级客户端" if the asset
    /// cannot be had. `complete` is called once.
    void Play(const std::string& assetId, int animIndex, int version, Ref<engine::Node> obj,
              const Complete& complete, Options playOptions);
    /// The same, once the asset has loaded, with the version of the call.
    Task<> PlayAnimAsync(std::string assetId, int animIndex, Ref<engine::Node> obj,
                         Complete complete, Options playOptions);
    /// Plays each motion now, in order.
    void PlayMotionAsync(AvatarMotionComponent& motion);
    Task<> PlayDefaultPosture(int index);

    /// The gate of every play: false, and nothing plays, if `version` is stale. Hides the dress
    /// slots of the animation and of those that keep playing beside it.
    bool HideAndPlay(const ::Asset::Animation& animation, const Ref<engine::Node>& obj, int version,
                     Options playOptions);

    /// Starts the idle timelines of a prop's seats but the first, which is the avatar's.
    static void PlaySeatDefaultAnim(const ::Asset::Prop& conf, const Ref<engine::Node>& obj);
    /// Seats the actor at the node of that name under `obj`.
    void SetSeatPos(const Ref<engine::Node>& obj, std::string_view seatName) const;
    /// Takes the actor back if it sits under `obj`.
    void LeaveSeatPos(const Ref<engine::Node>& obj) const;
    /// Takes the actor back, unless an object that it plays holds it.
    void ResetActorParent() const;
    /// Hides the low-detail parts of an animation object.
    static void SetAnimationAssetLOD(const Ref<engine::Node>& obj);

    /// Pops the actor up from the floor, with the born effect. Not awaited.
    Task<> PlayBornAnim();

private:
    void OnStart() override;
    void OnRemove() override;
    void OnActive(bool active) override;
    void OnShowView() override;
    void OnHideView() override;
    void OnDestroyView() override { Destroy(); }

    void StartLoadNotify();
    void OnRefreshActor();
    Task<> LoadView();
    void Show(const Ref<Actor>& actor);
    void TrackLoad(bool start, bool success, std::string_view remark) const;
    void RoomUpdateCollider() const;
    void RemoveCollider() const;
    void AvatarAnimInit();
    void DestroyAnim(const ::Asset::Animation& animation, const Ref<engine::Node>& obj);
    void OnAnimComplete(const ::Asset::Animation& animation, const Ref<engine::Node>& obj);
    bool TryDestroyPlaying(const ::Asset::Animation& animation, const Ref<engine::Node>& obj);
    void SetComplete(bool complete) const;
    /// Hands the actor back to the pool, once.
    void ReleaseActor();
    void Destroy();

    Ref<AvatarPlayingAnimComponent> playingAnimations_;
    int version_ = 0;
    Ref<Actor> actor_;
    bool viewLoadComplete_ = false;
    bool viewLoading_ = false;
    std::vector<Connection> subscriptions_;
    std::vector<Connection> playerHooks_;
};

}  // namespace diorama
