/*
 * Plays the fire's states one after another on a scene node. A new state goes into a queue, with a
 * transition before it where one exists, and is stored locally at that moment. The late update
 * starts the next queued state once nothing plays, or repeats the last one reached while the queue
 * is empty. A state ends through the player's completion signal, or through a wait in frames when
 * there is nothing to play, and both ways meet in `Finish`. `Init` has to come first, and again
 * after `ClearAll`, before the queue moves.
 */
#include "features/chat/background/fire_mono.h"

#include "avatar/animation/animation_mgr.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/platform/clock.h"
#include "engine/scene/waits.h"
#include "entity/component.h"
#include "kit/local_storage.h"
#include "services/root/fire_info.h"

namespace diorama {

REGISTER_TYPE(FireMono);

// A null status and any unlisted one both give `no_fire`. The match is exact: "2" gives
// `normal_fire`, "02" does not.
ChatFireAniState FireStateOf(const std::string* fireStatus) {
    if (!fireStatus) return ChatFireAniState::no_fire;
    if (*fireStatus == "2") return ChatFireAniState::normal_fire;
    if (*fireStatus == "3") return ChatFireAniState::interrupt_fire;
    if (*fireStatus == "4") return ChatFireAniState::rekindle_fire;
    if (*fireStatus == "999") return ChatFireAniState::unawake_fire;
    return ChatFireAniState::no_fire;
}

void FireMono::Wake() {
    propAnimPlayer_ = OrmAnimationMgr::Instance()->CreatePropAnimationWrap(
        std::to_string(GetNode()->InstanceId()));
    propAnimPlayer_->OnComplete() += {this, &FireMono::OnAnimationComplete};
    cancellationToken_.emplace();
}

void FireMono::OnDestroy() {
    // The player is stopped while it is still held, and its handlers are cleared before it is
    // disposed, so that no completion reaches a node being destroyed.
    ClearAll();
    if (const auto player = std::exchange(propAnimPlayer_, nullptr)) {
        player->OnComplete().Clear();
        player->Dispose();
    }
}

void FireMono::Init(const Ref<engine::Node>& target,
                    const ::Asset::CommonAnimation* commonAnimation, std::string userId,
                    ChatIMBackgroundFireViewComponent* /*view*/) {
    currFireGobj_ = target;
    currFireHandlesGobj_ = target ? target->Find("Handles") : nullptr;
    currFireStaticsGobj_ = target ? target->Find("Statics") : nullptr;
    currFireConf_ = commonAnimation;
    currUserId_ = std::move(userId);
    cleared_ = false;
    // The table is filled once and keeps pointers into `commonAnimation`, which must therefore
    // outlive its use here. Of two animations with one id the later wins, and a map entry with an
    // unknown state or id is left out.
    if (!animationsDic_.empty() || !commonAnimation) return;
    OrderedMap<std::string, const ::Asset::Animation*> byId;
    for (const auto& animation : commonAnimation->animations()) {
        byId.insert_or_assign(animation.animation_id(), &animation);
    }
    for (const auto& [key, animationId] : commonAnimation->animation_map()) {
        const auto state = ParseEnum<ChatFireAniState>(key);
        const auto* const* found = byId.Find(animationId);
        if (state && found) animationsDic_.insert_or_assign(*state, *found);
    }
}

// On the first call the new state is compared with the stored one: stored `no_fire` and new
// `normal_fire` queue the transition and then the fire, while stored `normal_fire` queues the fire
// alone. Later calls compare with the state that will show last, so behind a queue ending in
// `normal_fire` another `normal_fire` adds nothing.
void FireMono::ChangeToState(ChatFireAniState toState, const Ref<FireInfoModel>& record,
                             bool isInited) {
    if (!isInited) {
        auto from = static_cast<ChatFireAniState>(LoadLocalState());
        if (from == ChatFireAniState::None) from = ChatFireAniState::no_fire;
        if (toState == from) {
            AddToQueue(toState, record);
        } else {
            DoChangeToState(from, toState, record);
        }
    } else {
        // What shows last once the queue has played: the last queued state, or the one playing.
        ChatFireAniState from = currState_;
        if (!targetStateQueue_.empty()) {
            from = targetStateQueue_.back().first;
        } else if (isPlaying_) {
            from = playingState_;
        }
        if (from == ChatFireAniState::None) {
            AddToQueue(toState, record);
        } else if (toState != from) {
            DoChangeToState(from, toState, record);
        }
    }
    CheckQueue();
}

void FireMono::DoChangeToState(ChatFireAniState from, ChatFireAniState to,
                               const Ref<FireInfoModel>& record) {
    if (from == ChatFireAniState::no_fire && to == ChatFireAniState::normal_fire) {
        AddToQueue(ChatFireAniState::none_fire_to_normal_fire, record);
    }
    AddToQueue(to, record);
}

void FireMono::AddToQueue(ChatFireAniState state, const Ref<FireInfoModel>& record) {
    targetStateQueue_.emplace_back(state, record);
    // The state is stored when queued, not when played, so a chat left in mid-queue has already
    // noted where it was heading.
    SaveLocalState(state);
}

int FireMono::LoadLocalState() {
    if (localState_ >= 0) return localState_;
    localState_ = LocalStorage::GetInt(PreferenceKey(currUserId_), 0);
    return localState_;
}

void FireMono::SaveLocalState(ChatFireAniState state) {
    const int value = static_cast<int>(state);
    if (value == localState_) return;
    LocalStorage::SetInt(PreferenceKey(currUserId_), value);
    localState_ = value;
}

void FireMono::LateUpdate() {
    CheckQueue();
}

void FireMono::CheckQueue() {
    if (cleared_ || !currFireGobj_.Lock()) return;
    if (isPlaying_) {
        isPlayFireIdle_ = playingState_ == ChatFireAniState::normal_fire;
        // The sum grows across repeats of `normal_fire` and falls to 0 when another state plays.
        idleTimeSum_ = isPlayFireIdle_ ? idleTimeSum_ + engine::Time::Delta() : 0;
        return;
    }
    if (targetStateQueue_.empty()) {
        PlayAnimation(currState_, false);
        return;
    }
    const ChatFireAniState next = targetStateQueue_.front().first;
    targetStateQueue_.pop_front();
    PlayAnimation(next, true);
}

void FireMono::PlayAnimation(ChatFireAniState state, bool advance) {
    propAnimPlayer_->StopAll();
    propAnimPlayer_->RemoveAll();
    finishAnimActions_.reset();
    isPlaying_ = true;
    playingState_ = state;
    // The new number makes a wait begun for an earlier state end without effect, since
    // `WaitNoFire` finishes only if the number is still its own.
    const int version = ++playVersion_;
    const bool burning = state != ChatFireAniState::no_fire;
    if (currFireHandlesGobj_ && currFireStaticsGobj_) {
        currFireHandlesGobj_->SetActive(burning);
        currFireStaticsGobj_->SetActive(burning);
    }
    const auto* const* animation = burning ? animationsDic_.Find(state) : nullptr;
    const auto target = currFireGobj_.Lock();
    if (animation && target) {
        finishAnimActions_ = FinishAnimAction{*animation, state, advance};
        propAnimPlayer_->Add(**animation, target, nullptr);
        return;
    }
    // No fire, or a state that the fire has no animation for.
    WaitNoFire(state, advance, version);
}

Task<> FireMono::WaitNoFire(ChatFireAniState state, bool advance, int version) {
    const CancellationToken token = cancellationToken_->Token();
    co_await UntilCanceled(engine::DelayFrames(kNoFireFrames, token), token);
    if (version == playVersion_) Finish(state, advance);
}

void FireMono::OnAnimationComplete(const ::Asset::Animation& animation,
                                   const Ref<engine::Node>& /*obj*/) {
    if (!finishAnimActions_ ||
        finishAnimActions_->animation->animation_id() != animation.animation_id()) {
        return;
    }
    // The action is taken out before finishing, so a second signal for the same animation is
    // ignored.
    const FinishAnimAction action = *std::exchange(finishAnimActions_, std::nullopt);
    Finish(action.state, action.advance);
}

void FireMono::Finish(ChatFireAniState state, bool advance) {
    isPlaying_ = false;
    playingState_ = ChatFireAniState::None;
    if (advance) currState_ = state;
}

void FireMono::ClearAll() {
    if (propAnimPlayer_) propAnimPlayer_->StopAll();
    finishAnimActions_.reset();
    targetStateQueue_.clear();
    if (cancellationToken_) cancellationToken_->Cancel();
    // A cancelled source cannot serve again, so a new one is made for the waits that follow the
    // next `Init`. The raised version below also turns away a wait that resumes after the cancel.
    cancellationToken_.emplace();
    isPlaying_ = false;
    ++playVersion_;
    cleared_ = true;
}

}  // namespace diorama
