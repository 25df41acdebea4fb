/*
 * Steps a canvas group's alpha frame by frame for the show and hide calls, looking the group up
 * again after each wait so that a vanished one ends the fade.
 */
#include "features/home/lounge/default_panel_animation.h"

#include <algorithm>

#include "engine/platform/clock.h"
#include "engine/scene/waits.h"

namespace diorama {

REGISTER_TYPE(HomeDefaultPanelAnimation);

Task<> HomeDefaultPanelAnimation::Fade(Weak<engine::CanvasGroup> group, float start, float end,
                                       bool animated) {
    Ref<engine::CanvasGroup> target = group.Lock();
    if (!target) co_return;
    const bool showing = start < 0.1f;
    if (!animated) {
        target->GetNode()->SetActive(showing);
        co_await engine::NextFrame();
        if (!(target = group.Lock())) co_return;
    }
    if (showing) target->GetNode()->SetActive(true);
    // With 0.1 seconds and frames of 0.04 a show passes 0.4, 0.8 and 1; a duration of 0 skips the
    // loop and its division.
    for (float elapsed = 0; elapsed < fadeDuration;) {
        elapsed += engine::Time::Delta();
        target->alpha = start + (end - start) * std::clamp(elapsed / fadeDuration, 0.0f, 1.0f);
        co_await engine::NextFrame();
        if (!(target = group.Lock())) co_return;
    }
    target->alpha = end;
    if (!showing) target->GetNode()->SetActive(false);
}

}  // namespace diorama
