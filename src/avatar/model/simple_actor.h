#pragma once

#include "avatar/model/actor.h"

namespace diorama {

/// A frozen copy of an actor's look, with a player of its own and no dress logic.
class SimpleActor final : public Object, public IAvatarContentProvider, public IActorPlayer {
public:
    using Node = engine::Node;

    /// Waits until the actor is completed; empty if it is destroyed first. `parent` may be empty.
    static Task<Ref<SimpleActor>> Create(Ref<Actor> actor, Ref<Node> parent);

    /// `object` is a copy of the actor's root.
    SimpleActor(const Ref<Actor>& actor, const Ref<Node>& object);

    Ref<IAnimationPlayer> AvatarAnimPlayer() const override { return animationPlayer_; }
    Ref<Node> RootSceneObject() const override { return root_; }
    Ref<Node> GetAvatarObj() const override { return root_; }
    Ref<Node> GetBody() const override { return body_; }
    Ref<Node> GetHead() const override { return head_; }

    // The dress is the original's, and cannot be changed from here.
    SlotBites HideSlots() const override { return originActor_->HideSlots(); }
    void SetHideSlots(SlotBites) override {}
    bool IsAnimConflicDressup(const ::Asset::Animation& animation) const override {
        return originActor_->IsAnimConflicDressup(animation);
    }

    /// Throws NotImplementedError.
    void UpdateCollider(float radius) override;

    /// Destroys the copy. Its player goes with the root, however that is destroyed.
    void Dispose() override;

private:
    Ref<Actor> originActor_;
    Ref<Node> root_;
    Ref<Node> body_;
    Ref<Node> head_;
    Ref<IAnimationPlayer> animationPlayer_;
};

}  // namespace diorama
