/*
 * Presses count only while the pointer is also inside, and being disabled takes precedence over
 * the pressed look.
 */
#include "engine/canvas/selectable.h"

#include "engine/canvas/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetNode());
}

void Selectable::Affect(DrawState& state, const Rect& rect) const {
    if (!interactable) {
        state.tint = state.tint * disabledTint;
    } else if (IsPressed()) {
        state.tint = state.tint * pressedTint;
        if (state.forHitTest) return;
        // The shift keeps the centre in place: at centre 50 and scale 0.9 it is 5, and 5 + 45 =
        // 50.
        const Vector3 shift(rect.Center() * (1 - pressedScale), 0);
        state.toCanvas *= ComposeMatrix(shift, Quaternion(), Vector3(pressedScale));
    }
}

}  // namespace engine
