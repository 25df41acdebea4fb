#pragma once

#include "engine/scene/routine_runner.h"
#include "space/gestures/player_input_gesture.h"

namespace diorama {

/// What the five recognisers share. Positions are kept with z = 0, as the distances count it.
class BaseInputGesture : public IInputGestureType {
public:
    explicit BaseInputGesture(PlayerInputGesture& owner) : PlayerInputGesture(&owner) {}

    bool IsExcute() const override { return isExcute_; }
    void SetIsExcute(bool value) override { isExcute_ = value; }
    void UnExecute() override {}
    void Dispose() override {}

    float PressCheckTime() const { return PlayerInputGesture->PressCheckTime; }

    float PressTime = 0;            ///< Seconds held, summed from the frames.
    float ClickCheckDistance = 40;  ///< Pixels a click or press may move, and a drag must.
    float DoubleCheckTime = 0.1f;   ///< Seconds: the double-click window, and a click's delay.
    Vector3 TouchPositionLast{0};   ///< Where the finger came down.
    Vector3 TouchPosition{0};       ///< Where it is now.
    diorama::PlayerInputGesture* PlayerInputGesture;
    int ClickCount = 0;
    float LastClickTime = 0;

protected:
    static Vector3 At(const Vector2& pos) { return {pos, 0}; }
    float Moved() const { return glm::distance(TouchPositionLast, TouchPosition); }
    /// Holds the click while the finger stays within the distance and short of a press.
    void HoldForClick(bool& isCanClick, const Vector2& pos);

    bool isExcute_ = false;
};

/// A finger that moves more than the click distance from its down point.
class InpuGestureTypeDrag final : public BaseInputGesture {
public:
    using BaseInputGesture::BaseInputGesture;

    IInputGestureType* MouseEnd() override;
    IInputGestureType* MouseDown(const Vector2& pos) override;
    IInputGestureType* MouseUp(const Vector2&) override { return this; }
    IInputGestureType* MouseButton(const Vector2& pos) override;
    IInputGestureType* TwoFinger(const Vector2&, const Vector2&) override;
    void Execute(const Vector2& pos1, const Vector2& pos2) override;

    bool excuteEnd = false;
};

/// A tap, reported at its down point a moment of real time after the release, unless a double
/// click or another gesture claims it first.
class InputGestureTypeClick final : public BaseInputGesture {
public:
    using BaseInputGesture::BaseInputGesture;
    ~InputGestureTypeClick() override { StopCountDown(); }

    IInputGestureType* MouseEnd() override;
    IInputGestureType* MouseDown(const Vector2& pos) override;
    IInputGestureType* MouseUp(const Vector2& pos) override;
    IInputGestureType* MouseButton(const Vector2& pos) override;
    IInputGestureType* TwoFinger(const Vector2&, const Vector2&) override;
    void Execute(const Vector2& pos1, const Vector2& pos2) override;
    void UnExecute() override { StopCountDown(); }
    void Dispose() override { StopCountDown(); }

    bool isCanClick = false;

private:
    void StopCountDown();
    void CountDownExcute();

    engine::RoutineHandle countDown_;
};

/// Two qualifying releases within the double-click window.
class InputGestureTypeDoubleClick final : public BaseInputGesture {
public:
    using BaseInputGesture::BaseInputGesture;

    IInputGestureType* MouseEnd() override;
    IInputGestureType* MouseDown(const Vector2& pos) override;
    IInputGestureType* MouseUp(const Vector2& pos) override;
    IInputGestureType* MouseButton(const Vector2& pos) override;
    IInputGestureType* TwoFinger(const Vector2&, const Vector2&) override;
    void Execute(const Vector2& pos1, const Vector2& pos2) override;
    void UnExecute() override { ClickCount = 0, LastClickTime = 0; }

    bool isCanClick = false;
};

/// A finger held still for the press time, which may then drag.
class InputGestureTypePressingAndDraging final : public BaseInputGesture {
public:
    using BaseInputGesture::BaseInputGesture;

    IInputGestureType* MouseEnd() override;
    IInputGestureType* MouseDown(const Vector2& pos) override;
    IInputGestureType* MouseUp(const Vector2&) override { return this; }
    IInputGestureType* MouseButton(const Vector2& pos) override;
    IInputGestureType* TwoFinger(const Vector2&, const Vector2&) override;
    void Execute(const Vector2& pos1, const Vector2& pos2) override;

    bool isDrag = false;
    bool pressingExcuted = false;
};

/// Two fingers: a start, then an update every frame, the first included.
class InputGestureTypeTwoFinger final : public BaseInputGesture {
public:
    using BaseInputGesture::BaseInputGesture;

    IInputGestureType* MouseEnd() override;
    IInputGestureType* MouseDown(const Vector2& pos) override;
    IInputGestureType* MouseUp(const Vector2& pos) override;
    IInputGestureType* MouseButton(const Vector2&) override { return this; }
    IInputGestureType* TwoFinger(const Vector2& pos1, const Vector2& pos2) override;
    void Execute(const Vector2& pos1, const Vector2& pos2) override;

    bool isFirst = false;
    bool excuteEnd = false;
};

}  // namespace diorama
