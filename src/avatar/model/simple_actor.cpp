/*
 * Copies a finished actor's node tree and finds the body and head again in the copy by the
 * original's node names, so that a separate animation player can drive it.
 */
#include "avatar/model/simple_actor.h"

#include "avatar/animation/animation_mgr.h"
#include "kit/lifecycle_monitor.h"

namespace diorama {

Task<Ref<SimpleActor>> SimpleActor::Create(Ref<Actor> actor, Ref<Node> parent) {
    co_await actor->WaitInit();
    // The actor may have been destroyed during the wait.
    if (actor->IsDestoryed()) co_return nullptr;
    const Ref<Node> copy = actor->Root()->Instantiate(parent);
    copy->ResetLocal();
    co_return New<SimpleActor>(actor, copy);
}

// The search for head_ starts from body_, so the order in which the fields are declared matters.
SimpleActor::SimpleActor(const Ref<Actor>& actor, const Ref<Node>& object)
    : originActor_(actor),
      root_(object),
      body_(object->FindDeep(actor->Holder()->Name())->FindDeep(actor->GetBody()->Name())),
      head_(body_->FindDeep(actor->GetHead()->Name())),
      animationPlayer_(OrmAnimationMgr::Instance()->CreateAvatarAnimationWrap(
          std::to_string(object->InstanceId()), this)) {
    // Captures the player and not this, so the handler does not depend on the SimpleActor still
    // being there.
    GetLifecycleMonitor(root_)->Destroyed += [player = animationPlayer_] { player->Dispose(); };
}

void SimpleActor::UpdateCollider(float) {
    throw NotImplementedError("a simple actor has no collider");
}

void SimpleActor::Dispose() {
    animationPlayer_->Dispose();
    root_->Destroy();
}

}  // namespace diorama
