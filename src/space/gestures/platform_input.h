#pragma once

#include "space/gestures/player_input_gesture.h"

namespace diorama {

/// Feeds a dispatcher from the touch screen.
class PhoneInput final : public IPlatformInput {
public:
    explicit PhoneInput(PlayerInputGesture& dispatcher) : playerInputGesture(&dispatcher) {}

    bool IsTwoChangeOne() const override { return _isTwoChangeOne; }
    void SetIsTwoChangeOne(bool value) override { _isTwoChangeOne = value; }
    IInputGestureType* UpdateInput() override;

private:
    bool _isTwoChangeOne = false;
    PlayerInputGesture* playerInputGesture;
    IInputGestureType* _currentInput = nullptr;
    bool isInputTwo = false;
    bool isInputOne = false;
};

/// Feeds a dispatcher from a mouse, through the engine's pointer: the left button is one finger,
/// and the right one two, whose spread grows by 0.2 % a pixel of horizontal motion.
class EditorInput final : public IPlatformInput {
public:
    explicit EditorInput(PlayerInputGesture& dispatcher) : playerInputGesture(&dispatcher) {}

    bool IsTwoChangeOne() const override { return _isTwoChangeOne; }
    void SetIsTwoChangeOne(bool value) override { _isTwoChangeOne = value; }
    IInputGestureType* UpdateInput() override;

    /// The buttons of this frame, as the engine's pointer has them for the left one.
    struct Buttons {
        bool leftPressed, leftHeld, leftReleased, rightPressed, rightHeld;
    };
    IInputGestureType* UpdateInput(const Vector2& mouse, const Buttons& buttons);

private:
    bool _isTwoChangeOne = false;
    PlayerInputGesture* playerInputGesture;
    Vector2 _twoFingerPos1{0};
    Vector2 _twoFingerPos2{0};
    bool isTwoFiger = false;
    IInputGestureType* _currentInputType = nullptr;
};

}  // namespace diorama
