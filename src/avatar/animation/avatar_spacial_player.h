#pragma once

#include "avatar/animation/human_timeline.h"

namespace diorama {

/// Loops one timeline of any object on an avatar's layer 0, with no catalogue row and outside the
/// unit's layers.
class AvatarSpacialPlayer {
public:
    /// Plays the child of "Timelines" at `index`; does nothing if there is none.
    void PlaySceneObject(const IAvatarContentProvider& avatar, const Ref<engine::Node>& animObj,
                         int index, const Ref<OrmAnimPlayOptions>& playOptions);
    void Stop();

private:
    // Shared, since a listener of the timeline may stop it while it starts.
    std::shared_ptr<HumanTimeline> spacialTimeline_;
};

}  // namespace diorama
