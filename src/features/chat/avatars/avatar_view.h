#pragma once

#include <vector>

#include "base/connection.h"
#include "engine/scene/routine_runner.h"
#include "engine/tween/tween.h"
#include "entity/ability.h"

namespace diorama {

class Actor;
class AvatarPlayingAnimComponent;
class ChatIMAvatarSceneViewMgr;
class ChatIMAvatarSceneViewTrap;

/// Places one chat avatar on the scene's anchor points: on its side's `Init` trap once its actor
/// has loaded, walking to its `Default` trap when the chat starts, and beside a one-seat prop
/// while it plays one. It hides the avatar when the module's parameters say so.
class ChatIMAvatarViewComponent final : public CSOViewComponent {
public:
    /// Seconds of the walk-in.
    static constexpr float kMoveSeconds = 0.3f;

    /// The walk-in: shows the actor and moves the view along the world x axis to the `Default`
    /// trap, then puts it there and raises ChatIMAvatarMoveXDataComponent.
    void DoMoveX();
    /// Back on the `Default` trap; nothing without an actor.
    void SetAvatarPos();

    Ref<Actor> GetActor() const;
    bool IsMe() const { return isMe_; }

private:
    void OnStart() override;
    void OnActive(bool active) override;
    void OnRemove() override;

    void CreateComplele();
    void UpdateActorCollider();
    void AnimationLoadDone(const Ref<CSODirtyComponent<>>& component);
    void SetPropAvatarTR();
    void OnRefreshAvatarActive();
    void ApplyVisible();

    Weak<ChatIMAvatarSceneViewMgr> chatImAvatarSceneViewMgr_;
    Ref<ChatIMAvatarSceneViewTrap> chatImAvatarSceneViewTrapInit_;
    Ref<ChatIMAvatarSceneViewTrap> chatImAvatarSceneViewTrapDefault_;
    bool isMe_ = false;
    Ref<engine::Tween> move_;
    std::vector<Connection> subscriptions_;
};

/// Waits a replayed animation's `seconds`, held to 2 to 5 seconds of real time, then clears the
/// replay flag of `entity`, so that its live message comes back. `wait`, which `view` holds, is
/// the countdown; a new one replaces it.
void CountDownToLive(CSOViewComponent& view, const Ref<CObject>& entity, double seconds,
                     engine::RoutineHandle& wait);

/// Ends a replayed message on its avatar after its animation has played, 2 to 5 seconds of real
/// time; a live message plays on.
class ChatIMAvatarPlayEndRecoverViewComponent final : public CSOViewComponent {
public:
    static constexpr float kMinSeconds = 2;
    static constexpr float kMaxSeconds = 5;

    void StartCountDownBack(const AvatarPlayingAnimComponent& playing);
    void StopCountDown();

private:
    void OnRemove() override { StopCountDown(); }

    engine::RoutineHandle replayBack_;
};

}  // namespace diorama
