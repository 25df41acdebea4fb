#include "avatar/animation/animation_nodes.h"

#include "engine/platform/clock.h"

namespace diorama {

void AnimationNode::Play(const Ref<OrmAnimPlayOptions>& playOptions) {
    // At speed 0 the duration is infinite and the count may be NaN: it never ends.
    const float stretch = playOptions ? 1 / playOptions->Speed() : 1;
    playOptions_ = playOptions;
    animDuration_ = double{timeline_.GetDirector()->Duration()} * stretch;
    elapsedTime_ = playOptions ? playOptions->initialTime * stretch : 0;
    remainingLoopCount_ = totalLoopCount_;
    StartTimeline();
}

void AnimationNode::Reset() {
    elapsedTime_ = 0;
    StartTimeline();
}

void AnimationNode::StartTimeline() {
    isPlaying_ = true;
    timeline_.Play(Ref(playOptions_), LoopsForever());
}

void AnimationNode::Stop() {
    isPlaying_ = false;
    timeline_.Stop();
}

void AnimationNode::Pause() {
    isPlaying_ = false;
    timeline_.Pause();
    timeline_.SetActive(false);
}

void AnimationNode::Resume() {
    isPlaying_ = true;
    timeline_.Resume();
}

bool AnimationNode::Update() {
    if (!isPlaying_) return false;
    timeline_.SetActive(true);  // Another animation of the same instance may have deactivated it.
    if (LoopsForever()) return false;

    elapsedTime_ += engine::Time::Delta();
    if (!(animDuration_ <= elapsedTime_) || !CheckPlayableDirectorEnd()) return false;
    elapsedTime_ = 0;
    if (--remainingLoopCount_ > 0) {
        StartTimeline();
        return false;
    }

    // A jump costs the director this frame's step, in which one authored to loop would start over.
    const Ref<engine::Director>& director = timeline_.GetDirector();
    director->SetTime(director->Time());
    return true;
}

bool AnimationNode::IsInState(engine::PlayState state) const {
    return timeline_.GetDirector() && timeline_.GetDirector()->State() == state;
}

void AvatarAnimationNode::Bind(const IAvatarContentProvider& avatar,
                               const Ref<engine::BodyMask>& avatarMask, const TrackRecords& records,
                               const Ref<OrmAnimPlayOptions>& playOptions) {
    timeline_.UnBindTimeline();
    HumanTimeline::RefreshAvatarMask(avatar, static_cast<int>(records.body->layer), avatarMask);
    timeline_.BindTimeline(avatar, records, playOptions ? playOptions->animationParams : nullptr);
}

void AvatarAnimationNode::Stop() {
    timeline_.UnBindTimeline();
    AnimationNode::Stop();
}

void PropAnimationNode::Pause() {
    elapsedTime_ = timeline_.GetDirector()->Time();
    AnimationNode::Pause();
}

void PropAnimationNode::Resume() {
    AnimationNode::Resume();
    elapsedTime_ = timeline_.GetDirector()->Time();
}

bool PropAnimationNode::CheckPlayableDirectorEnd() const {
    const Ref<engine::Director>& director = timeline_.GetDirector();
    if (!director) return false;
    if (!director->GetNode()->ActiveInHierarchy()) return true;
    const bool loops = director->wrapMode == engine::EndMode::Loop;
    const float margin = loops ? 0.035f : 0.01f;
    if (director->Time() >= director->Duration() - margin) return true;
    // Near its start, a looping director has come round again and another has stopped at its
    // end. One that plays on there has not begun: it moves from its second frame, and after slow
    // frames the node's count can run out before that.
    return director->Time() < margin && (loops || director->State() != engine::PlayState::Playing);
}

}  // namespace diorama
