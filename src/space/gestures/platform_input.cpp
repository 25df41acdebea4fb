/*
 * Turns raw touches or mouse buttons into the dispatcher's down, held, up, two-finger and end
 * calls, one frame at a time. Both inputs remember the last recogniser that executed, because the
 * end is sent only if there was one. An end therefore comes from a later frame with nothing
 * pressed, not from the release itself. The touch input also tracks whether one or two fingers
 * were in use, so that a change of count closes the old gesture first.
 */
#include "space/gestures/platform_input.h"

#include "engine/input/input.h"

namespace diorama {

using engine::TouchPhase;

IInputGestureType* PhoneInput::UpdateInput() {
    const auto touches = engine::Input::Touches();
    PlayerInputGesture& dispatcher = *playerInputGesture_;
    if (touches.empty()) {
        if (currentInput_) {
            dispatcher.TriggerAllEnd();
            currentInput_ = nullptr;
            isInputTwo_ = isInputOne_ = false;
        }
        // A pinch released finger by finger leaves no recogniser current; the flag would then
        // swallow every later tap.
        isTwoChangeOne_ = false;
        return nullptr;
    }

    if (touches.size() == 1) {
        const engine::Touch& touch = touches.front();
        // One finger of a two-finger gesture has lifted. The gesture is ended here, since the
        // frame without touches that normally ends it has not come.
        if (isInputTwo_) {
            isInputTwo_ = false;
            if (currentInput_) currentInput_->MouseEnd();
            currentInput_ = nullptr;
            if (!dispatcher.IsTwoEndTriggerOne()) {
                isTwoChangeOne_ = true;
                return nullptr;
            }
            // The remaining finger counts as newly down although its phase is not Began. If no
            // recogniser claims it at once, the code goes on to the switch, so the same frame also
            // delivers its real phase.
            dispatcher.ProcessClickDown(touch.position);
            if (IInputGestureType* result = dispatcher.TriggerMouseDown(touch.position)) {
                currentInput_ = result;
                isInputOne_ = true;
                return result;
            }
        }
        IInputGestureType* result = nullptr;
        switch (touch.phase) {
            case TouchPhase::Began:
                dispatcher.ProcessClickDown(touch.position);
                result = dispatcher.TriggerMouseDown(touch.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                result = dispatcher.TriggerMouseButton(touch.position);
                break;
            case TouchPhase::Ended: result = dispatcher.TriggerMouseUp(touch.position); break;
            // The current recogniser is kept, so that the next frame without touches still ends
            // it.
            case TouchPhase::Canceled: return nullptr;
        }
        if (result) {
            currentInput_ = result;
            isInputOne_ = true;
        }
        return result;
    }

    const engine::Touch& first = touches[0];
    const engine::Touch& second = touches[1];
    isTwoChangeOne_ = false;
    // A second finger has joined a running one-finger gesture, which must end first: while it
    // executes, the dispatcher gives it every position and no other recogniser could claim the
    // pair.
    if (isInputOne_) {
        if (currentInput_) currentInput_->MouseEnd();
        currentInput_ = nullptr;
        dispatcher.ProcessClickDown(first.position);
        isInputOne_ = false;
    }
    if (first.phase == TouchPhase::Began || second.phase == TouchPhase::Began) {
        dispatcher.ProcessClickDown(first.position);
    }
    IInputGestureType* result = dispatcher.TriggerTwoFinger(first.position, second.position);
    if (result) {
        currentInput_ = result;
        isInputTwo_ = true;
    }
    return result;
}

IInputGestureType* EditorInput::UpdateInput() {
    const bool held = engine::Input::PointerHeld();
    // The press frame is taken out of held, so the two flags are never both set.
    return UpdateInput(engine::Input::PointerPosition(),
                       {engine::Input::PointerPressed(), held && !engine::Input::PointerPressed(),
                        engine::Input::PointerReleased(), false, false});
}

IInputGestureType* EditorInput::UpdateInput(const Vector2& mouse, const Buttons& buttons) {
    PlayerInputGesture& dispatcher = *playerInputGesture_;
    // A null result leaves the earlier recogniser current, so the idle frame below still knows
    // that there is something to end.
    const auto becomeCurrent = [&](IInputGestureType* result) {
        if (result) currentInputType_ = result;
        return result;
    };
    if (buttons.leftPressed) {
        if (isTwoFiger_) return nullptr;
        dispatcher.ProcessClickDown(mouse);
        return becomeCurrent(dispatcher.TriggerMouseDown(mouse));
    }
    if (buttons.leftHeld) {
        if (isTwoFiger_) return nullptr;
        return becomeCurrent(dispatcher.TriggerMouseButton(mouse));
    }
    if (buttons.leftReleased) {
        if (isTwoFiger_) return nullptr;
        return becomeCurrent(dispatcher.TriggerMouseUp(mouse));
    }
    if (buttons.rightPressed) {
        twoFingerPos1_ = mouse;
        // The made-up second finger starts one pixel to the right. The spread is only ever
        // multiplied, so from zero it could never grow.
        twoFingerPos2_ = mouse + Vector2(1, 0);
        isTwoFiger_ = true;
        dispatcher.ProcessClickDown(mouse);
        return nullptr;
    }
    if (buttons.rightHeld) {
        const Vector2 old1 = twoFingerPos1_;
        const Vector2 old2 = twoFingerPos2_;
        twoFingerPos1_ = mouse;
        // The old spread is scaled by this frame's horizontal motion: a spread of 1 moved 10
        // pixels right becomes 1.02, and moved 50 pixels left 0.9.
        twoFingerPos2_ = {mouse.x + (old2.x - old1.x) * (1 + 0.002f * (mouse.x - old1.x)), mouse.y};
        return becomeCurrent(dispatcher.TriggerTwoFinger(twoFingerPos1_, twoFingerPos2_));
    }
    // Reached only when no button flag is set, so a left release is delivered as an up in its own
    // frame and the end follows in the next idle one.
    if (currentInputType_) {
        dispatcher.TriggerAllEnd();
        currentInputType_ = nullptr;
        isTwoFiger_ = false;
    }
    return nullptr;
}

}  // namespace diorama
