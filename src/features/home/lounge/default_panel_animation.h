#pragma once

#include "base/task.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// On the lounge panel's Root: fades its default header, its fold header and its default match
/// button in and out. A show runs the group's alpha from 0 to 1 and a hide from 1 to 0; a hidden
/// group ends inactive. Without animation the group is shown or hidden at once and the fade still
/// runs a frame later, out of sight or into the alpha it ends at.
class HomeDefaultPanelAnimation final : public engine::Behaviour {
public:
    /// Seconds of each fade; at 0 or less the alpha jumps to its end.
    float fadeDuration = 0.1f;

    /// Set by the panel's view when it starts.
    Ref<engine::CanvasGroup> defaultHeaderCanvasGroup;
    Ref<engine::CanvasGroup> foldHeaderCanvasGroup;
    Ref<engine::CanvasGroup> defaultMatchButtonCanvasGroup;

    Task<> ShowDefaultHeader(bool animated) {
        return Fade(defaultHeaderCanvasGroup, 0, 1, animated);
    }
    Task<> HideDefaultHeader(bool animated) {
        return Fade(defaultHeaderCanvasGroup, 1, 0, animated);
    }
    Task<> ShowFoldHeader(bool animated) { return Fade(foldHeaderCanvasGroup, 0, 1, animated); }
    Task<> HideFoldHeader(bool animated) { return Fade(foldHeaderCanvasGroup, 1, 0, animated); }
    Task<> ShowDefaultMatchButton(bool animated) {
        return Fade(defaultMatchButtonCanvasGroup, 0, 1, animated);
    }
    Task<> HideDefaultMatchButton(bool animated) {
        return Fade(defaultMatchButtonCanvasGroup, 1, 0, animated);
    }

    FIELDS((fadeDuration, "_fadeDuration"))

private:
    /// Ends silently when the group is gone, before or during the fade.
    Task<> Fade(Weak<engine::CanvasGroup> group, float start, float end, bool animated);
};

}  // namespace diorama
