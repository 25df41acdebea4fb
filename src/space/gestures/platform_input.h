#pragma once

#include "space/gestures/player_input_gesture.h"

namespace diorama {

/// Feeds a dispatcher from the touch screen.
class PhoneInput final : public IPlatformInput {
public:
    explicit PhoneInput(PlayerInputGesture& dispatcher) : playerInputGesture_(&dispatcher) {}

    bool IsTwoChangeOne() const override { return isTwoChangeOne_; }
    void SetIsTwoChangeOne(bool value) override { isTwoChangeOne_ = value; }
    IInputGestureType* UpdateInput() override;

private:
    bool isTwoChangeOne_ = false;
    PlayerInputGesture* playerInputGesture_;
    IInputGestureType* currentInput_ = nullptr;
    bool isInputTwo_ = false;
    bool isInputOne_ = false;
};

/// Feeds a dispatcher from a mouse, through the engine's pointer: the left button is one finger,
/// and the right one two, whose spread grows by 0.2 % a pixel of horizontal motion.
class EditorInput final : public IPlatformInput {
public:
    explicit EditorInput(PlayerInputGesture& dispatcher) : playerInputGesture_(&dispatcher) {}

    bool IsTwoChangeOne() const override { return isTwoChangeOne_; }
    void SetIsTwoChangeOne(bool value) override { isTwoChangeOne_ = value; }
    IInputGestureType* UpdateInput() override;

    /// The buttons of this frame, as the engine's pointer has them for the left one.
    struct Buttons {
        bool leftPressed, leftHeld, leftReleased, rightPressed, rightHeld;
    };
    IInputGestureType* UpdateInput(const Vector2& mouse, const Buttons& buttons);

private:
    bool isTwoChangeOne_ = false;
    PlayerInputGesture* playerInputGesture_;
    Vector2 twoFingerPos1_{0};
    Vector2 twoFingerPos2_{0};
    bool isTwoFiger_ = false;
    IInputGestureType* currentInputType_ = nullptr;
};

}  // namespace diorama
