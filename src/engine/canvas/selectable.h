#pragma once

#include "base/event.h"
#include "engine/canvas/canvas_behaviour.h"
#include "engine/canvas/pointer_event.h"

namespace engine {

/// The base of controls. Its whole rectangle takes touches, and how it is drawn, with all below
/// it, shows whether it is pressed or switched off.
class Selectable : public CanvasBehaviour, public PressHandler, public SelectHandler {
public:
    /// If not, it ignores touches but still stops them.
    bool interactable = true;

    Color pressedTint{0.92f, 0.9f, 0.9f};
    float pressedScale = 1;  ///< Of what is drawn; the node's own scale is left alone.
    Color disabledTint{1, 1, 1, 0.45f};

    /// Whether it is enabled and interactable, and no canvas group forbids it.
    bool IsInteractable() const;
    bool IsPressed() const { return pointerDown_ && pointerInside_; }

    void OnPointerDown(PointerEvent&) override { pointerDown_ = IsInteractable(); }
    void OnPointerUp(PointerEvent&) override { pointerDown_ = false; }
    void OnPointerEnter(PointerEvent&) override { pointerInside_ = true; }
    void OnPointerExit(PointerEvent&) override { pointerInside_ = false; }

    void Affect(DrawState& state, const Rect& rect) const override;
    bool CatchesTouches() const override { return true; }

    FIELDS(interactable, pressedTint, pressedScale, disabledTint)

protected:
    /// An override calls this one.
    void OnDisable() override { pointerDown_ = pointerInside_ = false; }

private:
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace engine
