/*
 * Turns a pointer click into onClick while the button is interactable.
 */
#include "engine/canvas/button.h"

namespace engine {

REGISTER_TYPE(Button);

void Button::OnPointerClick(PointerEvent&) {
    if (IsInteractable()) onClick();
}

}  // namespace engine
