/*
 * Binds one timeline of an object to an avatar and loops it, holding at most one at a time.
 */
#include "avatar/animation/avatar_spacial_player.h"

namespace diorama {

void AvatarSpacialPlayer::PlaySceneObject(const IAvatarContentProvider& avatar,
                                          const Ref<engine::Node>& animObj, int index,
                                          const Ref<OrmAnimPlayOptions>& playOptions) {
    const Ref<engine::Node> timelines = animObj ? animObj->FindDeep("Timelines") : nullptr;
    // Returns before Stop, so a bad index leaves the current timeline playing.
    if (!timelines || index < 0 || index >= timelines->ChildCount()) return;

    Stop();
    const auto timeline =
        std::make_shared<HumanTimeline>(timelines->Child(index)->GetComponent<engine::Director>());
    // Stored before it is bound and started, so that a Stop from a listener finds it.
    spacialTimeline_ = timeline;
    HumanTimeline::RefreshAvatarMask(avatar, 0, nullptr);
    timeline->BindTimeline(avatar, TrackRecords::ForPlay(0, playOptions), nullptr);
    timeline->Play(playOptions, /*isLoop=*/true);
}

void AvatarSpacialPlayer::Stop() {
    // The member is cleared first, so a nested Stop does nothing.
    if (const auto timeline = std::exchange(spacialTimeline_, nullptr)) {
        timeline->UnBindTimeline();
        timeline->Stop();
    }
}

}  // namespace diorama
