#pragma once

#include "catalog/forward.h"
#include "engine/scene/node.h"
#include "kit/callback_wait.h"
#include "services/users/slot_bites.h"

// The sides of an avatar that the animation layer and the scenes see.

namespace diorama {

class IAnimationPlayer;

/// What an animation is bound to. Each part is empty until it has loaded.
class IAvatarContentProvider {
public:
    virtual ~IAvatarContentProvider() = default;

    virtual Ref<IAnimationPlayer> AvatarAnimPlayer() const = 0;
    virtual Ref<engine::Node> GetBody() const = 0;
    virtual Ref<engine::Node> GetHead() const = 0;

    /// The root.
    virtual Ref<engine::Node> GetAvatarObj() const = 0;

    /// Gives the body a capsule of that radius, or of 1 if it is not above 0.
    virtual void UpdateCollider(float radius) = 0;
};

class IDressUpController {
public:
    virtual ~IDressUpController() = default;

    /// Items on these slots stay in the record, but are not shown.
    virtual void SetHideSlots(SlotBites slots) = 0;
};

/// An avatar for a view that only plays animations on it.
class IActorPlayer : public IDressUpController {
public:
    virtual Ref<IAnimationPlayer> AvatarAnimPlayer() const = 0;
    virtual Ref<engine::Node> RootSceneObject() const = 0;
    virtual SlotBites HideSlots() const = 0;

    /// Whether something worn lies on a slot of the animation, or all of those are hidden already.
    virtual bool IsAnimConflicDressup(const ::Asset::Animation& animation) const = 0;

    virtual void Dispose() = 0;
};

/// Adding a callback for a stage that has been reached runs all of that stage's, old ones too.
class IAvatarLifeCycleProvider {
public:
    virtual ~IAvatarLifeCycleProvider() = default;

    /// The body and the head have loaded.
    virtual bool IsReady() const = 0;
    virtual void AddOnReady(Action<> action) = 0;
    virtual void RemoveOnReady(const Action<>& action) = 0;

    /// The first dress change for the present user has ended.
    virtual bool IsCompleted() const = 0;
    virtual void AddOnCompleted(Action<> action) = 0;
    virtual void RemoveOnCompleted(const Action<>& action) = 0;

    /// Done once the avatar shows what was last refreshed. If it is destroyed first, the wait never
    /// ends and its waiters are dropped.
    virtual Ref<ICallbackWait> Wait() const = 0;
};

}  // namespace diorama
